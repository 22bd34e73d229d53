#include "platform/render/ImageCache.h"

#include <cairo.h>

#include <algorithm>

namespace render {

ImageCache& ImageCache::shared() {
  static ImageCache* instance = new ImageCache();
  return *instance;
}

cairo_surface_t* ImageCache::surface(const ui::Image& image) {
  if (image.path().empty()) return nullptr;
  auto it = surfaces_.find(image.path());
  if (it != surfaces_.end()) return it->second;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(image.path().c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    surface = nullptr;
  }
  surfaces_[image.path()] = surface;
  return surface;
}

ui::Size ImageCache::pointSize(const ui::Image& image) {
  ui::Size size = image.size();
  if (size.width > 0 && size.height > 0) return size;
  if (cairo_surface_t* s = surface(image)) {
    const double scale = image.scale() > 0 ? image.scale() : 1;
    return {cairo_image_surface_get_width(s) / scale, cairo_image_surface_get_height(s) / scale};
  }
  return size;
}

void ImageCache::draw(cairo_t* cr, const ui::Image& image, const ui::Rect& rect,
                      ui::ContentMode mode, double alpha) {
  if (rect.isEmpty()) return;
  cairo_surface_t* pixels = surface(image);
  ui::Size size = pointSize(image);
  if (size.width <= 0 || size.height <= 0) size = rect.size();

  // Where the picture lands and how large, in points.
  double width = size.width, height = size.height;
  switch (mode) {
    case ui::ContentMode::ScaleToFill:
    case ui::ContentMode::Redraw:
      width = rect.width;
      height = rect.height;
      break;
    case ui::ContentMode::ScaleAspectFit:
    case ui::ContentMode::ScaleAspectFill: {
      const double sx = rect.width / size.width, sy = rect.height / size.height;
      const double s =
          mode == ui::ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      width = size.width * s;
      height = size.height * s;
      break;
    }
    default:
      break;
  }
  double x = rect.x + (rect.width - width) / 2;
  double y = rect.y + (rect.height - height) / 2;
  if (mode == ui::ContentMode::Top) y = rect.y;
  if (mode == ui::ContentMode::Bottom) y = rect.maxY() - height;
  if (mode == ui::ContentMode::Left) x = rect.x;
  if (mode == ui::ContentMode::Right) x = rect.maxX() - width;

  cairo_save(cr);
  cairo_rectangle(cr, x, y, width, height);
  if (!pixels) {
    // A picture the app names but the bundle lacks, or one made in code: a quiet placeholder.
    cairo_set_source_rgba(cr, 0.85, 0.85, 0.85, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    return;
  }
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, width / cairo_image_surface_get_width(pixels),
              height / cairo_image_surface_get_height(pixels));
  cairo_set_source_surface(cr, pixels, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  if (alpha >= 1) {
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

}  // namespace render
