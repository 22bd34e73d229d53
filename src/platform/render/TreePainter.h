#pragma once

typedef struct _cairo cairo_t;

namespace ui {
class View;
}

namespace render {

// Draws a view and its subtree the way the phone composes layers: the view's transform about its
// centre, its alpha over the whole subtree, the background (with rounded corners), what the view
// kind shows, what its drawRect records, the subviews moved by the bounds' origin (clipped to the
// rounded bounds when the view clips), and the border on top. Hidden and transparent views, with
// their subtrees, leave no pixels.
class TreePainter {
 public:
  // `cr` is in the coordinates of the view's superview, one unit a point.
  static void draw(cairo_t* cr, ui::View& view);
  // The same for a part a view keeps outside its subviews (a button's title, a field's left
  // view), placed at `origin` of its owner instead of at its own frame's origin.
  static void drawAt(cairo_t* cr, ui::View& view, double x, double y);
};

}  // namespace render
