/*
 * Small cairo steps the painters share. setColor makes a solid colour, or a tiled picture sized in
 * points, the current source. The shape helpers set the source, build a path and fill or stroke
 * it, which consumes the path. isInClip lets a painter skip work outside the area left by the
 * clip.
 */
#include "platform/render/Drawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/ImageCache.h"
#include "platform/ui/Image.h"

namespace render {

void setColor(cairo_t* cr, const ui::Color& color) {
  if (color.isPattern()) {
    // A pattern colour whose picture cannot be decoded falls through to the solid colour below.
    if (cairo_surface_t* tile = ImageCache::shared().surface(*color.pattern())) {
      const ui::Size size = ImageCache::shared().pointSize(*color.pattern());
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
      cairo_matrix_t matrix;
      // The pattern matrix maps user space to pixel space: a 40x40-pixel tile of 20x20 points
      // gives a scale of 2, so it repeats every 20 points.
      cairo_matrix_init_scale(&matrix, cairo_image_surface_get_width(tile) / size.width,
                              cairo_image_surface_get_height(tile) / size.height);
      cairo_pattern_set_matrix(pattern, &matrix);
      cairo_set_source(cr, pattern);
      // cairo_set_source takes its own reference, so this one can be dropped.
      cairo_pattern_destroy(pattern);
      return;
    }
  }
  cairo_set_source_rgba(cr, color.redComponent(), color.greenComponent(), color.blueComponent(),
                        color.alpha());
}

void addRoundedRect(cairo_t* cr, const ui::Rect& r, double radius) {
  // The radius is capped at half the shorter side: a 10x6 rectangle asked for 8 gets 3.
  radius = std::min({radius, r.width / 2, r.height / 2});
  if (radius <= 0) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    return;
  }
  // A new sub-path keeps the first arc from being joined by a line to the current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.maxX() - radius, r.y + radius, radius, -std::numbers::pi / 2, 0);
  cairo_arc(cr, r.maxX() - radius, r.maxY() - radius, radius, 0, std::numbers::pi / 2);
  cairo_arc(cr, r.x + radius, r.maxY() - radius, radius, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, r.x + radius, r.y + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

void fillRect(cairo_t* cr, const ui::Rect& rect, const ui::Color& color) {
  setColor(cr, color);
  cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  cairo_fill(cr);
}

void strokeLine(cairo_t* cr, ui::Point from, ui::Point to, const ui::Color& color, double width) {
  setColor(cr, color);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, from.x, from.y);
  cairo_line_to(cr, to.x, to.y);
  cairo_stroke(cr);
}

void fillCircle(cairo_t* cr, ui::Point centre, double radius, const ui::Color& color) {
  setColor(cr, color);
  cairo_new_sub_path(cr);
  // The same new sub-path step keeps the circle from joining an open path.
  cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
}

bool isInClip(cairo_t* cr, const ui::Rect& rect) {
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  // The comparisons are strict: a rectangle that only touches the clip's edge counts as outside.
  // Clip extents are in user space, like `rect`.
  return rect.x < x2 && rect.maxX() > x1 && rect.y < y2 && rect.maxY() > y1;
}

}  // namespace render
