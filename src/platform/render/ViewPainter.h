#pragma once

typedef struct _cairo cairo_t;

namespace ui {
class View;
}

namespace render {

// What each kind of view of the platform shows besides its background and subviews: texts,
// pictures, button parts, fields, cell selection and accessories, table separators, the bars,
// page dots, progress overlays and loaded documents.
class ViewPainter {
 public:
  // Under the subviews, in the view's own coordinates (bounds at the origin).
  static void drawContent(cairo_t* cr, const ui::View& view);
  // Over the subviews, in the coordinates the subviews are in.
  static void drawAbove(cairo_t* cr, const ui::View& view);
  // The corners of the view's background (its layer's, or the kind's own).
  static double backgroundRadius(const ui::View& view);
  // Whether the view's background colour shows where the view stands.
  static bool drawsBackground(const ui::View& view);
};

}  // namespace render
