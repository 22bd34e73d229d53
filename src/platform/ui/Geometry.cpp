/*
 * Rectangle overlap, 2D affine transforms and compact number text for dumps. A transform maps a
 * point to (a*x + c*y + tx, b*x + d*y + ty), and transforms compare equal within 1e-9 per
 * component, so isIdentity also accepts results that floating-point error has nudged off identity.
 * formatNumber rounds to two decimals and trims trailing zeros, and each toString builds on it.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Settings.h"

namespace ui {

bool Rect::intersects(const Rect& other) const {
  return !intersection(other).isEmpty();
}

// Overlap of (0,0,10,10) and (5,5,10,10) is (5,5,5,5); rects that only share an edge get right ==
// left and so the empty Rect().
Rect Rect::intersection(const Rect& other) const {
  double left = std::max(x, other.x);
  double top = std::max(y, other.y);
  double right = std::min(maxX(), other.maxX());
  double bottom = std::min(maxY(), other.maxY());
  if (right <= left || bottom <= top) return Rect();
  return {left, top, right - left, bottom - top};
}

// With y growing downwards, rotation by pi/2 sends (1,0) to (0,1), a turn that looks clockwise on
// screen.
AffineTransform AffineTransform::rotation(double radians) {
  double c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::scale(double sx, double sy) {
  return {sx, 0, 0, sy, 0, 0};
}

AffineTransform AffineTransform::translation(double dx, double dy) {
  return {1, 0, 0, 1, dx, dy};
}

bool AffineTransform::isIdentity() const {
  return *this == identity();
}

double AffineTransform::rotationAngle() const {
  return std::atan2(b, a);
}

Point AffineTransform::apply(Point p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

bool AffineTransform::operator==(const AffineTransform& o) const {
  auto eq = [](double l, double r) { return std::fabs(l - r) < 1e-9; };
  return eq(a, o.a) && eq(b, o.b) && eq(c, o.c) && eq(d, o.d) && eq(tx, o.tx) && eq(ty, o.ty);
}

Rect mainScreenBounds() {
  const auto& settings = foundation::Settings::current();
  return {0, 0, settings.screenWidth, settings.screenHeight};
}

std::string formatNumber(double value) {
  // 137.456 rounds to 137.46; -0.001 rounds to -0, which is reset to 0 so the text becomes "0",
  // not "-0".
  double rounded = std::round(value * 100) / 100;
  if (rounded == 0) rounded = 0;  // no "-0"
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // "50.00" loses its zeros to "50." and then the dot to "50"; zero stripping stops at the dot, so
  // integer digits are never removed.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string toString(Point p) {
  return "(" + formatNumber(p.x) + "," + formatNumber(p.y) + ")";
}

std::string toString(Size s) {
  return "(" + formatNumber(s.width) + "," + formatNumber(s.height) + ")";
}

std::string toString(const Rect& r) {
  return "(" + formatNumber(r.x) + "," + formatNumber(r.y) + "," + formatNumber(r.width) + "," +
         formatNumber(r.height) + ")";
}

std::string toString(const EdgeInsets& i) {
  return "{" + formatNumber(i.top) + "," + formatNumber(i.left) + "," + formatNumber(i.bottom) +
         "," + formatNumber(i.right) + "}";
}

}  // namespace ui
