/*
 * Renders a window, or a single view, into a pixel canvas at a fixed points-to-pixels scale. The
 * view tree is drawn first, then alerts and sheets over it. The one `FrameTime::Scope` of a call
 * supplies the time for every modal animation fraction in that frame and reports when the picture
 * next changes.
 */
#include "platform/render/Renderer.h"

#include <cairo.h>

#include <cmath>

#include "platform/render/FrameTime.h"
#include "platform/render/ModalLayout.h"
#include "platform/render/Snapshot.h"
#include "platform/render/TreePainter.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/Window.h"

namespace render {
namespace {

int pixels(double points, double scale) {
  // Example: 320 points at scale 2 is 640 pixels. A fraction of a point still gets 1 pixel, so
  // Cairo never gets a zero-sized surface.
  return std::max(1, static_cast<int>(std::lround(points * scale)));
}

}  // namespace

// A scale that is not positive, NaN included, falls back to the default.
Renderer::Renderer(double scale) : scale_(scale > 0 ? scale : kDefaultScale) {}

Canvas Renderer::renderWindow(ui::Window& window) const {
  Canvas canvas;
  renderWindow(window, canvas);
  return canvas;
}

void Renderer::renderWindow(ui::Window& window, Canvas& canvas, Frame* frame) const {
  // Layout runs before the bounds are read, so the canvas size and the drawing use the final
  // frames.
  window.layoutTree();
  const FrameTime::Scope scope;
  const ui::Rect bounds = window.bounds();
  const int width = pixels(bounds.width, scale_), height = pixels(bounds.height, scale_);
  // A canvas of the same size is reused. A new one is created only when the window's pixel size
  // changes.
  if (canvas.width() != width || canvas.height() != height) canvas = Canvas(width, height);
  cairo_t* cr = cairo_create(canvas.surface());
  cairo_scale(cr, scale_, scale_);
  // What no view covers is the phone's black.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  TreePainter::drawAt(cr, window, 0, 0);
  // Alerts and sheets on their way out, then the front sheet, then the front alert over
  // everything.
  for (const auto& leaving : ui::Presentation::leavingModals(scope.now())) {
    // A leaving entry may carry a sheet, an alert or both. The sheet is drawn first, so the alert
    // lands on top.
    if (leaving.sheet) ModalLayout::forSheet(*leaving.sheet, bounds).draw(cr, leaving.shown);
    if (leaving.alert) ModalLayout::forAlert(*leaving.alert, bounds).draw(cr, leaving.shown);
  }
  if (!window.actionSheets().empty()) {
    const auto& sheet = window.actionSheets().back();
    ModalLayout::forSheet(*sheet, bounds)
        .draw(cr, ui::Presentation::modalShownFraction(sheet.get(), scope.now()));
  }
  if (!window.alerts().empty()) {
    const auto& alert = window.alerts().back();
    ModalLayout::forAlert(*alert, bounds)
        .draw(cr, ui::Presentation::modalShownFraction(alert.get(), scope.now()));
  }
  // Cairo's context is destroyed before mark_dirty, so its drawing is finished before the surface
  // is treated as changed.
  cairo_destroy(cr);
  cairo_surface_mark_dirty(canvas.surface());
  if (frame) {
    frame->animating = ui::Presentation::isAnimatingIn(window, scope.now());
    frame->nextChange = scope.nextChange();
  }
}

void Renderer::keepPicturesOfLeavingScreens(double scale) {
  ui::Presentation::setSnapshotter([scale](ui::View& view) {
    // The leaving view is rendered with a new Renderer at the given scale. The Snapshot keeps that
    // scale to draw the pixels back in points.
    return std::make_shared<const Snapshot>(Renderer(scale).renderView(view), scale);
  });
}

Canvas Renderer::renderView(ui::View& view) const {
  const FrameTime::Scope scope;
  Canvas canvas(pixels(view.frame().width, scale_), pixels(view.frame().height, scale_));
  cairo_t* cr = cairo_create(canvas.surface());
  cairo_scale(cr, scale_, scale_);
  TreePainter::drawAt(cr, view, 0, 0);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(canvas.surface());
  return canvas;
}

void Snapshot::draw(cairo_t* cr, ui::Point origin) const {
  if (canvas_.isEmpty()) return;
  cairo_save(cr);
  cairo_translate(cr, origin.x, origin.y);
  // Dividing by the scale maps the canvas's pixels back onto the points it was rendered from.
  cairo_scale(cr, 1 / scale_, 1 / scale_);
  cairo_set_source_surface(cr, canvas_.surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

bool Renderer::writeScreenshot(ui::Window& window, const std::string& path,
                               std::string* error) const {
  return renderWindow(window).writePng(path, error);
}

}  // namespace render
