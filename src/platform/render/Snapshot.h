#pragma once

#include "platform/render/Canvas.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Presentation.h"

typedef struct _cairo cairo_t;

namespace render {

// The last picture of a view that has gone (a popped screen sliding out), drawn at its size in
// points.
class Snapshot : public ui::Presentation::Snapshot {
 public:
  Snapshot(Canvas canvas, double scale) : canvas_(std::move(canvas)), scale_(scale) {}
  void draw(cairo_t* cr, ui::Point origin) const;

 private:
  Canvas canvas_;
  double scale_;
};

}  // namespace render
