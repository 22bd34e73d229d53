#include "platform/render/TreePainter.h"

#include <cairo.h>

#include "platform/render/Drawing.h"
#include "platform/render/MapPainter.h"
#include "platform/render/ViewPainter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

namespace render {
namespace {

// What drawRect recorded, in the view's own coordinates.
void replay(cairo_t* cr, const ui::GraphicsContext& context) {
  using Kind = ui::GraphicsContext::Operation::Kind;
  for (const auto& op : context.operations()) {
    switch (op.kind) {
      case Kind::FillRect:
        fillRect(cr, op.rect, op.color);
        break;
      case Kind::ClearRect:
        // Lets what lies under the view show through (the camera under the scan frame).
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, op.rect.x, op.rect.y, op.rect.width, op.rect.height);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
      case Kind::StrokeRect:
        setColor(cr, op.color);
        cairo_set_line_width(cr, op.lineWidth);
        cairo_rectangle(cr, op.rect.x, op.rect.y, op.rect.width, op.rect.height);
        cairo_stroke(cr);
        break;
      case Kind::StrokePath:
        setColor(cr, op.color);
        cairo_set_line_width(cr, op.lineWidth);
        for (const auto& [from, to] : op.segments) {
          cairo_move_to(cr, from.x, from.y);
          cairo_line_to(cr, to.x, to.y);
        }
        cairo_stroke(cr);
        break;
    }
  }
}

bool hasClear(const ui::GraphicsContext& context) {
  for (const auto& op : context.operations()) {
    if (op.kind == ui::GraphicsContext::Operation::Kind::ClearRect) return true;
  }
  return false;
}

void drawLayer(cairo_t* cr, ui::View& view) {
  const ui::Rect bounds{0, 0, view.frame().width, view.frame().height};
  const double radius = view.layer().cornerRadius();
  const bool clips = view.clipsToBounds();
  const bool shown = isInClip(cr, bounds);

  if (clips && !shown) return;
  if (clips) {
    cairo_save(cr);
    addRoundedRect(cr, bounds, radius);
    cairo_clip(cr);
  }
  if (shown) {
    ui::GraphicsContext recorded;
    view.drawRect(recorded, view.bounds());
    const bool group = hasClear(recorded);
    if (group) cairo_push_group(cr);
    if (!view.backgroundColor().isClear()) {
      setColor(cr, view.backgroundColor());
      addRoundedRect(cr, bounds, radius);
      cairo_fill(cr);
    }
    if (!MapPainter::drawContent(cr, view)) ViewPainter::drawContent(cr, view);
    replay(cr, recorded);
    if (group) {
      cairo_pop_group_to_source(cr);
      cairo_paint(cr);
    }
  }

  const ui::Rect b = view.bounds();
  cairo_save(cr);
  cairo_translate(cr, -b.x, -b.y);
  for (const auto& child : view.subviews()) TreePainter::draw(cr, *child);
  if (shown) {
    ViewPainter::drawAbove(cr, view);
    MapPainter::drawAbove(cr, view);
  }
  cairo_restore(cr);
  if (clips) cairo_restore(cr);

  const double border = view.layer().borderWidth();
  if (border > 0 && shown) {
    setColor(cr, view.layer().borderColor());
    cairo_set_line_width(cr, border);
    addRoundedRect(cr, bounds.insetBy(border / 2, border / 2), std::max(0.0, radius - border / 2));
    cairo_stroke(cr);
  }
}

}  // namespace

void TreePainter::draw(cairo_t* cr, ui::View& view) {
  drawAt(cr, view, view.frame().x, view.frame().y);
}

void TreePainter::drawAt(cairo_t* cr, ui::View& view, double x, double y) {
  if (view.isEffectivelyHidden() || view.alpha() < 0.01) return;
  const ui::Rect frame = view.frame();
  if (frame.width < 0 || frame.height < 0) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  const ui::AffineTransform& t = view.transform();
  if (!t.isIdentity()) {
    // The phone turns and scales a view about its centre.
    cairo_translate(cr, frame.width / 2, frame.height / 2);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &matrix);
    cairo_translate(cr, -frame.width / 2, -frame.height / 2);
  }
  const bool translucent = view.alpha() < 1;
  if (translucent) cairo_push_group(cr);
  drawLayer(cr, view);
  if (translucent) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, view.alpha());
  }
  cairo_restore(cr);
}

}  // namespace render
