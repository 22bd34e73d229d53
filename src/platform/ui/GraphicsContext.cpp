/*
 * Records drawing calls as Operation values instead of rendering them; each one captures the
 * colour and line width current at the call, so later setters never change earlier records. Path
 * calls collect segments in path_ until strokePath turns them into one operation and clears the
 * path.
 */
#include "platform/ui/GraphicsContext.h"

namespace ui {

void GraphicsContext::fillRect(const Rect& rect) {
  operations_.push_back({Operation::Kind::FillRect, rect, {}, fillColor_, lineWidth_});
}

void GraphicsContext::clearRect(const Rect& rect) {
  // The fill colour is ignored: a clear always records Color::clear().
  operations_.push_back({Operation::Kind::ClearRect, rect, {}, Color::clear(), lineWidth_});
}

void GraphicsContext::strokeRect(const Rect& rect) {
  operations_.push_back({Operation::Kind::StrokeRect, rect, {}, strokeColor_, lineWidth_});
}

void GraphicsContext::moveTo(Point p) {
  current_ = p;
  hasCurrent_ = true;
}

void GraphicsContext::addLineTo(Point p) {
  // Without a current point (the first call, or right after strokePath) this only sets the start;
  // no segment is added.
  if (hasCurrent_) path_.emplace_back(current_, p);
  current_ = p;
  hasCurrent_ = true;
}

// For {A, B, C} this gives segments A-B and B-C; an empty list adds nothing.
void GraphicsContext::addLines(const std::vector<Point>& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0) {
      moveTo(points[i]);
    } else {
      addLineTo(points[i]);
    }
  }
}

// An empty path still records a "path" operation with no segments.
void GraphicsContext::strokePath() {
  operations_.push_back({Operation::Kind::StrokePath, {}, path_, strokeColor_, lineWidth_});
  path_.clear();
  hasCurrent_ = false;
}

std::string GraphicsContext::description() const {
  std::string out;
  for (const auto& op : operations_) {
    switch (op.kind) {
      case Operation::Kind::FillRect:
        out += "fill " + toString(op.rect) + " " + op.color.description();
        break;
      case Operation::Kind::ClearRect:
        out += "clear " + toString(op.rect);
        break;
      case Operation::Kind::StrokeRect:
        out += "stroke " + toString(op.rect) + " " + op.color.description() + " width " +
               formatNumber(op.lineWidth);
        break;
      case Operation::Kind::StrokePath:
        out += "path";
        for (const auto& [from, to] : op.segments) out += " " + toString(from) + "-" + toString(to);
        out += " " + op.color.description() + " width " + formatNumber(op.lineWidth);
        break;
    }
    out += "\n";
  }
  return out;
}

}  // namespace ui
