#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace ui {

// A picture from the bundle (resources/images/ under foundation::Settings::current().resourcesDir).
// Nothing is decoded: an image knows its name, file and size in points (the PNG header's pixel
// size divided by the "@2x"/"@3x" scale in its name).
class Image {
 public:
  // Looks for the name as given, then with ".png"; a name without a scale is looked for in its
  // "@2x" form first ("交流" finds "交流@2x.png"), as the phone's screen of two pixels a point
  // does. A missing file gives null and a log line.
  static std::shared_ptr<const Image> named(const std::string& name);
  // Frames base0, base1, ... up to the first missing one, shown in turn over `duration` seconds.
  // No frame at all gives null and a log line.
  static std::shared_ptr<const Image> animatedNamed(const std::string& base, double duration);
  // An image not from the bundle (a downloaded picture, a test double).
  static std::shared_ptr<const Image> make(const std::string& name, Size size, double scale = 1);

  // Forgets the cache of loaded images (tests switching resource folders).
  static void clearCache();

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }  // empty when not from a file
  Size size() const { return size_; }
  double scale() const { return scale_; }

  // Animated images: their frames and the duration of one cycle; empty and 0 otherwise.
  const std::vector<std::shared_ptr<const Image>>& images() const { return frames_; }
  double duration() const { return duration_; }
  bool isAnimated() const { return !frames_.empty(); }

  Image(std::string name, std::string path, Size size, double scale);

 private:
  std::string name_;
  std::string path_;
  Size size_;
  double scale_ = 1;
  std::vector<std::shared_ptr<const Image>> frames_;
  double duration_ = 0;
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace ui
