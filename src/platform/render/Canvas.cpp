/*
 * Wraps one cairo ARGB32 image surface, which the canvas owns. surface_ is either null (an empty
 * canvas of size 0x0) or a surface whose status was success. The destructor and move assignment
 * release the canvas's reference. A moved-from canvas is left empty. Pixels come out through raw
 * rows or one straight-alpha Pixel at a time, and PNG files are read and written through cairo.
 */
#include "platform/render/Canvas.h"

#include <cairo.h>

#include <utility>

namespace render {

// A failed create, for a negative size for instance, yields a cairo error surface, which the
// private constructor destroys, leaving an empty canvas.
Canvas::Canvas(int width, int height)
    : Canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

// Takes over the caller's reference; a surface in an error state is destroyed here.
Canvas::Canvas(cairo_surface_t* surface) {
  if (!surface) return;
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return;
  }
  surface_ = surface;
  width_ = cairo_image_surface_get_width(surface);
  height_ = cairo_image_surface_get_height(surface);
}

Canvas::~Canvas() {
  if (surface_) cairo_surface_destroy(surface_);
}

// exchange leaves `other` empty, so its destructor does not destroy the surface now owned here.
Canvas::Canvas(Canvas&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
  // Without the self-check, a self-move would destroy the surface and then keep the dangling
  // pointer.
  if (this != &other) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

Canvas Canvas::readPng(const std::string& path, std::string* error) {
  // cairo reports a failed read as an error surface, so the status is checked and that surface
  // destroyed.
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  cairo_status_t status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot read " + path + ": " + cairo_status_to_string(status);
    cairo_surface_destroy(surface);
    return Canvas();
  }
  return Canvas(surface);
}

const unsigned char* Canvas::data() const {
  if (!surface_) return nullptr;
  // Flushing makes pending drawing reach memory before the bytes are read directly.
  cairo_surface_flush(surface_);
  return cairo_image_surface_get_data(surface_);
}

int Canvas::stride() const {
  return surface_ ? cairo_image_surface_get_stride(surface_) : 0;
}

Pixel Canvas::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // Rows are `stride` bytes apart, which can be more than 4 * width; the ptrdiff_t cast keeps y *
  // stride from overflowing int.
  const unsigned char* row = data() + static_cast<std::ptrdiff_t>(y) * stride();
  std::uint32_t word = reinterpret_cast<const std::uint32_t*>(row)[x];
  std::uint8_t a = static_cast<std::uint8_t>(word >> 24);
  auto straight = [a](std::uint32_t premultiplied) {
    if (a == 0) return std::uint8_t{0};
    // Undoes premultiplication with rounding: for alpha 128 and a stored 64, (64*255 + 64) / 128 =
    // 128.
    return static_cast<std::uint8_t>((premultiplied * 255 + a / 2) / a);
  };
  return {straight((word >> 16) & 0xff), straight((word >> 8) & 0xff), straight(word & 0xff), a};
}

bool Canvas::writePng(const std::string& path, std::string* error) const {
  if (!surface_) {
    if (error) *error = "nothing drawn";
    return false;
  }
  cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error) *error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace render
