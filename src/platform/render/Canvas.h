#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace render {

// One pixel, straight (not premultiplied) 0-255 components.
struct Pixel {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;
  bool operator==(const Pixel& other) const = default;
};

// A picture in memory that the renderer draws into: 32-bit pixels, width x height.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // A PNG from disk; an empty canvas (and `error`) when it cannot be read.
  static Canvas readPng(const std::string& path, std::string* error = nullptr);

  int width() const { return width_; }
  int height() const { return height_; }
  bool isEmpty() const { return !surface_; }
  // Rows of premultiplied native-endian ARGB words (what SDL calls ARGB8888).
  const unsigned char* data() const;
  int stride() const;

  // A pixel; transparent black outside the canvas.
  Pixel pixel(int x, int y) const;

  // Writes a PNG; false with `error` set when the file cannot be written.
  bool writePng(const std::string& path, std::string* error = nullptr) const;

  cairo_surface_t* surface() const { return surface_; }

 private:
  explicit Canvas(cairo_surface_t* surface);
  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace render
