#pragma once

typedef struct _cairo cairo_t;

namespace ui {
class View;
}

namespace render {

// What the SDK stand-ins show: the map's ground (streets, parks and water that move and scale
// with the camera), a dot for every pin of its grid in view (under the pin views), the scale bar,
// standard pins, the user's blue dot, the callout of a selected pin, and the camera's picture
// under the scan frame.
class MapPainter {
 public:
  // Under the subviews; false when `view` is none of the SDK's views.
  static bool drawContent(cairo_t* cr, const ui::View& view);
  // Over the subviews (the scale bar, callouts).
  static void drawAbove(cairo_t* cr, const ui::View& view);
};

}  // namespace render
