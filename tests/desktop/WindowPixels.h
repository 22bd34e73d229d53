#pragma once

#include <cstdint>
#include <vector>

// The pixels that window `window` of the X display (DISPLAY) shows in its top left `width` x
// `height`, row by row, each as 0xRRGGBB; empty when they cannot be read. Kept apart from the
// tests, as the X headers define names (None, Bool) that clash with GoogleTest's.
std::vector<std::uint32_t> windowPixels(unsigned long window, int width, int height);
