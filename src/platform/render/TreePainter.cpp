/*
 * Paints a view tree into a Cairo context by recursion. draw and drawAt take the view's presented
 * values at the current frame time and pass them to drawWith, which applies the offset, the
 * transform about the centre and group opacity. drawLayer then paints the background, the view
 * kind's content, the recorded drawRect operations, the subviews and the border. drawSubviews
 * walks the children in order. While a navigation slide runs, it paints the outgoing screen, live
 * or as a snapshot, under or over the incoming one with a shade between them. Every level saves
 * and restores the context, so transforms and clips stay within their own subtree.
 */
#include "platform/render/TreePainter.h"

#include <cairo.h>

#include "platform/render/Drawing.h"
#include "platform/render/FrameTime.h"
#include "platform/render/MapPainter.h"
#include "platform/render/Snapshot.h"
#include "platform/render/ViewPainter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/View.h"

namespace render {
namespace {

// What drawRect recorded, in the view's own coordinates.
void replay(cairo_t* cr, const ui::GraphicsContext& context) {
  using Kind = ui::GraphicsContext::Operation::Kind;
  // Operations replay onto the current context in the order they were recorded, so later ones
  // cover earlier ones.
  for (const auto& op : context.operations()) {
    switch (op.kind) {
      case Kind::FillRect:
        fillRect(cr, op.rect, op.color);
        break;
      case Kind::ClearRect:
        // Lets what lies under the view show through (the camera under the scan frame).
        cairo_save(cr);
        // drawLayer paints into a group whenever a clear is recorded. The clear therefore erases
        // only this view's own pixels, and the views beneath show through when the group is
        // painted over them.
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
        // Each segment is its own subpath: all of them are stroked in one pass but are not joined
        // to each other.
        for (const auto& [from, to] : op.segments) {
          cairo_move_to(cr, from.x, from.y);
          cairo_line_to(cr, to.x, to.y);
        }
        cairo_stroke(cr);
        break;
    }
  }
}

// Tells drawLayer whether it must paint into a group.
bool hasClear(const ui::GraphicsContext& context) {
  for (const auto& op : context.operations()) {
    if (op.kind == ui::GraphicsContext::Operation::Kind::ClearRect) return true;
  }
  return false;
}

// Declared ahead because drawOutgoing and drawSubviews, defined before it, recurse into it.
void drawWith(cairo_t* cr, ui::View& view, const ui::AnimatableValues& shown, double x, double y);

// The screen leaving a navigation stack's container while the next one slides in: the live view
// while it lives, else its last picture.
void drawOutgoing(cairo_t* cr, const ui::Presentation::Slide& slide, const ui::Rect& area) {
  // A live outgoing view keeps its presented frame, shifted by outgoingX. A snapshot has no frame,
  // so it is placed at the area's origin, shifted the same way.
  if (slide.outgoing) {
    const ui::AnimatableValues shown =
        ui::Presentation::presented(*slide.outgoing, FrameTime::now());
    drawWith(cr, *slide.outgoing, shown, shown.frame.x + slide.outgoingX, shown.frame.y);
  } else if (slide.snapshot) {
    static_cast<const Snapshot&>(*slide.snapshot).draw(cr, {area.x + slide.outgoingX, area.y});
  }
}

void drawSubviews(cairo_t* cr, ui::View& view, const ui::Rect& area) {
  // With no slide running at this moment, every child is drawn normally.
  const auto slide = ui::Presentation::slideIn(view, FrameTime::now());
  for (const auto& child : view.subviews()) {
    if (!slide || child.get() != slide->incoming) {
      TreePainter::draw(cr, *child);
      continue;
    }
    // Without outgoingOnTop, the outgoing screen goes first, then a black fill at the slide's
    // shade alpha, then the incoming child over both. With it, the incoming child goes first and
    // the fill and outgoing screen go on top.
    if (!slide->outgoingOnTop) {
      drawOutgoing(cr, *slide, area);
      fillRect(cr, area, ui::Color::white(0, slide->shade));
    }
    const ui::AnimatableValues shown = ui::Presentation::presented(*child, FrameTime::now());
    drawWith(cr, *child, shown, shown.frame.x + slide->incomingX, shown.frame.y);
    if (slide->outgoingOnTop) {
      fillRect(cr, area, ui::Color::white(0, slide->shade));
      drawOutgoing(cr, *slide, area);
    }
  }
}

void drawLayer(cairo_t* cr, ui::View& view, const ui::AnimatableValues& shown) {
  // drawWith has already moved the origin to the frame's top left, so the bounds start at zero.
  const ui::Rect bounds{0, 0, shown.frame.width, shown.frame.height};
  const double radius = ViewPainter::backgroundRadius(view);
  const bool clips = view.clipsToBounds();
  // A clipping view that lies wholly outside the clip is skipped along with its subtree. A
  // non-clipping view skips only its own pixels and still draws its subviews, which may reach into
  // the clip.
  const bool visible = isInClip(cr, bounds);

  if (clips && !visible) return;
  if (clips) {
    cairo_save(cr);
    addRoundedRect(cr, bounds, radius);
    cairo_clip(cr);
  }
  if (visible) {
    // drawRect records into a fresh context, so its operations can be checked for clears before
    // anything is painted.
    ui::GraphicsContext recorded;
    view.drawRect(recorded, view.bounds());
    const bool group = hasClear(recorded);
    if (group) cairo_push_group(cr);
    if (!shown.backgroundColor.isClear() && ViewPainter::drawsBackground(view)) {
      setColor(cr, shown.backgroundColor);
      addRoundedRect(cr, bounds, radius);
      cairo_fill(cr);
    }
    // MapPainter reports whether the view was one of its kinds; any other view goes to
    // ViewPainter. Either way, the content sits between the background and the recorded
    // operations.
    if (!MapPainter::drawContent(cr, view)) ViewPainter::drawContent(cr, view);
    replay(cr, recorded);
    if (group) {
      cairo_pop_group_to_source(cr);
      cairo_paint(cr);
    }
  }

  // Subviews are placed relative to the bounds origin. With a bounds origin of (0, 200), a child
  // at y 300 is drawn at y 100.
  cairo_save(cr);
  cairo_translate(cr, -shown.boundsOrigin.x, -shown.boundsOrigin.y);
  drawSubviews(cr, view, {shown.boundsOrigin, bounds.size()});
  if (visible) {
    ViewPainter::drawAbove(cr, view);
    MapPainter::drawAbove(cr, view);
  }
  cairo_restore(cr);
  // The border goes on after the clip is released, over the subviews. Insetting by half its width
  // keeps the whole stroke inside the bounds: width 2 on a 100-point box strokes from 1 to 99,
  // with the corner radius reduced by 1.
  if (clips) cairo_restore(cr);

  const double border = view.layer().borderWidth();
  if (border > 0 && visible) {
    setColor(cr, view.layer().borderColor());
    cairo_set_line_width(cr, border);
    addRoundedRect(cr, bounds.insetBy(border / 2, border / 2), std::max(0.0, radius - border / 2));
    cairo_stroke(cr);
  }
}

void drawWith(cairo_t* cr, ui::View& view, const ui::AnimatableValues& shown, double x, double y) {
  // Views below 1% alpha are skipped together with their subtrees, as are frames with a negative
  // size.
  if (view.isEffectivelyHidden() || shown.alpha < 0.01) return;
  const ui::Rect frame = shown.frame;
  if (frame.width < 0 || frame.height < 0) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  const ui::AffineTransform& t = shown.transform;
  // Putting the matrix between two translations turns and scales the view about its centre. For a
  // 100 x 40 frame, a scale of 2 leaves the point (50, 20) where it is.
  if (!t.isIdentity()) {
    // The phone turns and scales a view about its centre.
    cairo_translate(cr, frame.width / 2, frame.height / 2);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &matrix);
    cairo_translate(cr, -frame.width / 2, -frame.height / 2);
  }
  // Opacity applies to the subtree as a whole. Painting into a group and then painting the group
  // with alpha stops overlapping children from showing through each other.
  const bool translucent = shown.alpha < 1;
  if (translucent) cairo_push_group(cr);
  drawLayer(cr, view, shown);
  if (translucent) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, shown.alpha);
  }
  cairo_restore(cr);
}

}  // namespace

// Places the view at its presented frame's origin, in the superview's coordinates.
void TreePainter::draw(cairo_t* cr, ui::View& view) {
  if (view.isEffectivelyHidden()) return;
  const ui::AnimatableValues shown = ui::Presentation::presented(view, FrameTime::now());
  drawWith(cr, view, shown, shown.frame.x, shown.frame.y);
}

// Takes the presented values but ignores the frame's origin, putting the view's top left at (x,
// y).
void TreePainter::drawAt(cairo_t* cr, ui::View& view, double x, double y) {
  if (view.isEffectivelyHidden()) return;
  drawWith(cr, view, ui::Presentation::presented(view, FrameTime::now()), x, y);
}

}  // namespace render
