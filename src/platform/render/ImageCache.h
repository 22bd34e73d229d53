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
  // placeholder). `alpha` multiplies the picture's own. Stretched to fill, a picture with cap
  // insets (slicing.txt beside the pictures, written by the image maker) keeps its edges as they
  // are and stretches only its middle, as the phone's resizable pictures do.
  void draw(cairo_t* cr, const ui::Image& image, const ui::Rect& rect, ui::ContentMode mode,
            double alpha = 1);

  // The image's size in points (from its pixels when the image does not know it).
  ui::Size pointSize(const ui::Image& image);

  // The pixels at each edge of the picture's file that stay unstretched; none when it has none.
  ui::EdgeInsets capInsets(const ui::Image& image);

 private:
  ImageCache() = default;
  void drawSliced(cairo_t* cr, cairo_surface_t* pixels, const ui::EdgeInsets& caps, double scale,
                  const ui::Rect& rect, double alpha);

  std::unordered_map<std::string, cairo_surface_t*> surfaces_;
  // Per folder of pictures: file name -> cap insets in pixels.
  std::unordered_map<std::string, std::unordered_map<std::string, ui::EdgeInsets>> slicings_;
};

}  // namespace render
