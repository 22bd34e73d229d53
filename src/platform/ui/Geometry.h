#pragma once

#include <string>

namespace ui {

// Points on the screen, origin at the top left, y growing downwards.
struct Point {
  double x = 0;
  double y = 0;

  bool operator==(const Point& other) const = default;
};

struct Size {
  double width = 0;
  double height = 0;

  bool operator==(const Size& other) const = default;
};

// (x, y, width, height) in points.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  Rect() = default;
  Rect(double x, double y, double width, double height)
      : x(x), y(y), width(width), height(height) {}
  Rect(Point origin, Size size)
      : x(origin.x), y(origin.y), width(size.width), height(size.height) {}

  Point origin() const { return {x, y}; }
  Size size() const { return {width, height}; }
  double minX() const { return x; }
  double minY() const { return y; }
  double maxX() const { return x + width; }
  double maxY() const { return y + height; }
  double midX() const { return x + width / 2; }
  double midY() const { return y + height / 2; }
  Point center() const { return {midX(), midY()}; }
  bool isEmpty() const { return width <= 0 || height <= 0; }

  // Half-open: the right and bottom edges are outside.
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < maxX() && p.y < maxY(); }
  bool intersects(const Rect& other) const;
  Rect intersection(const Rect& other) const;  // empty Rect() when apart
  Rect offsetBy(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
  Rect insetBy(double dx, double dy) const {
    return {x + dx, y + dy, width - 2 * dx, height - 2 * dy};
  }

  bool operator==(const Rect& other) const = default;
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;

  bool operator==(const EdgeInsets& other) const = default;
};

// A 2D affine transform (the rotation of an arrow, a scale).
struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineTransform identity() { return {}; }
  static AffineTransform rotation(double radians);
  static AffineTransform scale(double sx, double sy);
  static AffineTransform translation(double dx, double dy);

  bool isIdentity() const;
  // The angle of a rotation, in radians in (-pi, pi].
  double rotationAngle() const;
  Point apply(Point p) const;
  // Equal within 1e-9 per component.
  bool operator==(const AffineTransform& other) const;
};

// The main screen's bounds, (0, 0, W, H) from foundation::Settings::current().
Rect mainScreenBounds();

// Compact texts used by the view-tree dump and test messages: numbers without a trailing ".0",
// at most two decimals ("(50,90,137.5,30)").
std::string formatNumber(double value);
std::string toString(Point p);
std::string toString(Size s);
std::string toString(const Rect& r);
std::string toString(const EdgeInsets& insets);

}  // namespace ui
