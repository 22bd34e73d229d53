#pragma once

#include <string>
#include <unordered_map>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace render {

// The decoded pixels of the bundle's pictures, read once per file, and how a picture is drawn
// into a rectangle.
class ImageCache {
 public:
  static ImageCache& shared();

  // The decoded picture of `image`; null when it has no file or the file is not a readable PNG.
  cairo_surface_t* surface(const ui::Image& image);

  // Draws `image` into `rect` the way `mode` places it (a picture without pixels is a grey
  // placeholder). `alpha` multiplies the picture's own.
  void draw(cairo_t* cr, const ui::Image& image, const ui::Rect& rect, ui::ContentMode mode,
            double alpha = 1);

  // The image's size in points (from its pixels when the image does not know it).
  ui::Size pointSize(const ui::Image& image);

 private:
  ImageCache() = default;
  std::unordered_map<std::string, cairo_surface_t*> surfaces_;
};

}  // namespace render
