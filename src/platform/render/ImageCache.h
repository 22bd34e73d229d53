#pragma once

#include <string>
#include <unordered_map>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace render {

// The decoded pixels of the bundle's pictures and their cap insets, read once per file, and how a
// picture is drawn into a rectangle.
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

 private:
  // A picture's file as read: its pixels (null when unreadable) and, in pixels, what stays
  // unstretched at each edge (none when nothing does).
  struct Decoded {
    cairo_surface_t* pixels = nullptr;
    ui::EdgeInsets caps;
  };

  ImageCache() = default;
  const Decoded& decoded(const ui::Image& image);
  ui::EdgeInsets readCapInsets(const std::string& path);
  void drawSliced(cairo_t* cr, cairo_surface_t* pixels, const ui::EdgeInsets& caps, double scale,
                  const ui::Rect& rect, double alpha);

  std::unordered_map<std::string, Decoded> files_;
  // Per folder of pictures: file name -> cap insets in pixels.
  std::unordered_map<std::string, std::unordered_map<std::string, ui::EdgeInsets>> slicings_;
};

}  // namespace render
