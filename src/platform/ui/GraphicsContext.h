#pragma once

#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {

// A drawing context that records what a view's drawRect does, in order, for tests and the
// renderer.
class GraphicsContext {
 public:
  struct Operation {
    enum class Kind { FillRect, ClearRect, StrokeRect, StrokePath };
    Kind kind;
    Rect rect;                                      // FillRect, ClearRect, StrokeRect
    std::vector<std::pair<Point, Point>> segments;  // StrokePath
    Color color;                                    // fill colour (FillRect) or stroke colour
    double lineWidth = 1;
  };

  // State.
  void setFillColor(const Color& color) { fillColor_ = color; }
  void setStrokeColor(const Color& color) { strokeColor_ = color; }
  void setLineWidth(double width) { lineWidth_ = width; }
  const Color& fillColor() const { return fillColor_; }
  const Color& strokeColor() const { return strokeColor_; }
  double lineWidth() const { return lineWidth_; }

  // Drawing.
  void fillRect(const Rect& rect);
  void clearRect(const Rect& rect);
  void strokeRect(const Rect& rect);
  // A path of line segments: moveTo starts a new leg, addLineTo extends it, strokePath draws all
  // the legs added since the last stroke with the current stroke colour and width.
  void moveTo(Point p);
  void addLineTo(Point p);
  void addLines(const std::vector<Point>& points);  // moveTo the first, addLineTo the rest
  void strokePath();

  const std::vector<Operation>& operations() const { return operations_; }
  // One line per operation ("fill (0,0,375,667) rgba(40,40,40,0.5)").
  std::string description() const;

 private:
  Color fillColor_ = Color::black();
  Color strokeColor_ = Color::black();
  double lineWidth_ = 1;
  Point current_;
  bool hasCurrent_ = false;
  std::vector<std::pair<Point, Point>> path_;
  std::vector<Operation> operations_;
};

}  // namespace ui
