#pragma once

#include <memory>
#include <string>

namespace ui {

class Image;

// A colour as the phone gives it: red, green, blue and alpha in 0...1 (built from 0-255 values or
// a white level), or a pattern tiled from an image.
class Color {
 public:
  Color() = default;  // clear
  // 0-255 components, alpha 0...1.
  static Color rgb(double red, double green, double blue, double alpha = 1.0);
  // 0...1 components.
  static Color fromComponents(double red, double green, double blue, double alpha = 1.0);
  static Color white(double level, double alpha = 1.0);
  static Color patternImage(std::shared_ptr<const Image> image);

  // Named colours of the platform.
  static Color white() { return white(1.0); }
  static Color black() { return white(0.0); }
  static Color clear() { return Color(); }
  static Color lightGray();  // RGB(170,170,170)
  static Color gray();       // white 0.5
  static Color darkGray();   // white 1/3
  static Color red();
  static Color green();
  static Color blue();
  static Color orange();  // (1, 0.5, 0)
  static Color yellow();
  static Color groupTableViewBackground();

  // Components in 0...1.
  double redComponent() const { return r_; }
  double greenComponent() const { return g_; }
  double blueComponent() const { return b_; }
  double alpha() const { return a_; }
  bool isPattern() const { return pattern_ != nullptr; }
  const std::shared_ptr<const Image>& pattern() const { return pattern_; }
  bool isClear() const { return !pattern_ && a_ <= 0; }

  Color withAlpha(double alpha) const;

  // "rgb(143,188,39)", "rgba(0,0,0,0.3)", "clear", "pattern(绿色背景@2x)".
  std::string description() const;

  // Components compared within half a 0-255 step; patterns by image name.
  bool operator==(const Color& other) const;

 private:
  double r_ = 0, g_ = 0, b_ = 0, a_ = 0;
  std::shared_ptr<const Image> pattern_;
};

}  // namespace ui
