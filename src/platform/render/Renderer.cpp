#include "platform/render/Renderer.h"

#include <cairo.h>

#include <cmath>

#include "platform/render/ModalLayout.h"
#include "platform/render/TreePainter.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

namespace render {
namespace {

int pixels(double points, double scale) {
  return std::max(1, static_cast<int>(std::lround(points * scale)));
}

}  // namespace

Renderer::Renderer(double scale) : scale_(scale > 0 ? scale : kDefaultScale) {}

Canvas Renderer::renderWindow(ui::Window& window) const {
  Canvas canvas;
  renderWindow(window, canvas);
  return canvas;
}

void Renderer::renderWindow(ui::Window& window, Canvas& canvas) const {
  window.layoutTree();
  const ui::Rect bounds = window.bounds();
  const int width = pixels(bounds.width, scale_), height = pixels(bounds.height, scale_);
  if (canvas.width() != width || canvas.height() != height) canvas = Canvas(width, height);
  cairo_t* cr = cairo_create(canvas.surface());
  cairo_scale(cr, scale_, scale_);
  // What no view covers is the phone's black.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  TreePainter::drawAt(cr, window, 0, 0);
  // The front sheet, then the front alert over everything.
  if (!window.actionSheets().empty()) {
    ModalLayout::forSheet(*window.actionSheets().back(), bounds).draw(cr);
  }
  if (!window.alerts().empty()) ModalLayout::forAlert(*window.alerts().back(), bounds).draw(cr);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(canvas.surface());
}

Canvas Renderer::renderView(ui::View& view) const {
  Canvas canvas(pixels(view.frame().width, scale_), pixels(view.frame().height, scale_));
  cairo_t* cr = cairo_create(canvas.surface());
  cairo_scale(cr, scale_, scale_);
  TreePainter::drawAt(cr, view, 0, 0);
  cairo_destroy(cr);
  cairo_surface_mark_dirty(canvas.surface());
  return canvas;
}

bool Renderer::writeScreenshot(ui::Window& window, const std::string& path,
                               std::string* error) const {
  return renderWindow(window).writePng(path, error);
}

}  // namespace render
