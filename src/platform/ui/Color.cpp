/*
 * Builds colours from 0-255 values, 0...1 components or a white level, all stored as 0...1
 * components plus alpha, and pattern colours that carry an image; it also formats them for output
 * and compares them loosely.
 */
#include "platform/ui/Color.h"

#include <cmath>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace ui {

Color Color::rgb(double red, double green, double blue, double alpha) {
  return fromComponents(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

Color Color::fromComponents(double red, double green, double blue, double alpha) {
  Color c;
  c.r_ = red;
  c.g_ = green;
  c.b_ = blue;
  c.a_ = alpha;
  return c;
}

Color Color::white(double level, double alpha) {
  return fromComponents(level, level, level, alpha);
}

Color Color::patternImage(std::shared_ptr<const Image> image) {
  // The components are opaque white, but description and equality of a pattern look only at its
  // image name.
  Color c = white(1.0);
  c.pattern_ = std::move(image);
  return c;
}

Color Color::lightGray() {
  return rgb(170, 170, 170);
}
Color Color::gray() {
  return white(0.5);
}
Color Color::darkGray() {
  return white(1.0 / 3.0);
}
Color Color::red() {
  return fromComponents(1, 0, 0);
}
Color Color::green() {
  return fromComponents(0, 1, 0);
}
Color Color::blue() {
  return fromComponents(0, 0, 1);
}
Color Color::orange() {
  return fromComponents(1, 0.5, 0);
}
Color Color::yellow() {
  return fromComponents(1, 1, 0);
}
Color Color::groupTableViewBackground() {
  return rgb(239, 239, 244);
}

Color Color::withAlpha(double alpha) const {
  Color c = *this;
  c.a_ = alpha;
  return c;
}

std::string Color::description() const {
  if (pattern_) return "pattern(" + pattern_->name() + ")";
  if (isClear()) return "clear";
  // Components print as 0-255 values rounded to two decimals: 0.5 gives 127.5.
  auto byte = [](double v) { return formatNumber(std::round(v * 255 * 100) / 100); };
  std::string rgbText = byte(r_) + "," + byte(g_) + "," + byte(b_);
  // Alpha at or above 1 drops the alpha field; lower alpha is printed as given.
  if (a_ >= 1) return "rgb(" + rgbText + ")";
  return "rgba(" + rgbText + "," + formatNumber(a_) + ")";
}

bool Color::operator==(const Color& other) const {
  if (pattern_ || other.pattern_) {
    if (!pattern_ || !other.pattern_) return false;
    return pattern_->name() == other.pattern_->name();
  }
  // Any two clear colours are equal whatever their components.
  if (isClear() && other.isClear()) return true;
  // Within half a 0-255 step: 0.5 and 0.501 differ by 0.255 of a step and match.
  auto near = [](double l, double r) { return std::fabs(l - r) * 255 < 0.5; };
  return near(r_, other.r_) && near(g_, other.g_) && near(b_, other.b_) &&
         std::fabs(a_ - other.a_) < 0.002;
}

}  // namespace ui
