/*
 * Copies a window's top-left area out of the X server into a row-by-row vector. It opens its own
 * display connection for this one read and closes it before returning.
 */
#include "WindowPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::vector<std::uint32_t> windowPixels(unsigned long window, int width, int height) {
  std::vector<std::uint32_t> pixels;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return pixels;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image) {
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The mask keeps the low 24 bits, the 0xRRGGBB colour the header promises, and drops
        // whatever the image stores above them.
        pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xffffff));
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return pixels;
}
