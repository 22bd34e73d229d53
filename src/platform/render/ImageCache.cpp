/*
 * Decodes each PNG path once and keeps it, failures included, together with nine-slice cap insets
 * read from a "slicing.txt" beside the image. draw places a picture in a rectangle by content
 * mode. It stretches by nine slices when caps exist and the mode stretches, and fills a grey
 * placeholder when there are no pixels. The shared instance is never deleted and has no locking.
 */
#include "platform/render/ImageCache.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace render {

ImageCache& ImageCache::shared() {
  // Allocated once and never deleted, so cached surfaces stay valid until the process ends.
  static ImageCache* instance = new ImageCache();
  return *instance;
}

const ImageCache::Decoded& ImageCache::decoded(const ui::Image& image) {
  static const Decoded kNone;
  // A picture with no path (one made in code) gets one shared empty record.
  if (image.path().empty()) return kNone;
  auto it = files_.find(image.path());
  if (it != files_.end()) return it->second;
  Decoded file;
  file.pixels = cairo_image_surface_create_from_png(image.path().c_str());
  // A failed decode is cached as null pixels, so a missing file is not read again.
  if (cairo_surface_status(file.pixels) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(file.pixels);
    file.pixels = nullptr;
  }
  if (file.pixels) file.caps = readCapInsets(image.path());
  return files_.emplace(image.path(), file).first->second;
}

cairo_surface_t* ImageCache::surface(const ui::Image& image) {
  return decoded(image).pixels;
}

ui::Size ImageCache::pointSize(const ui::Image& image) {
  ui::Size size = image.size();
  // An explicit size wins; otherwise pixels over scale: 60x30 pixels at scale 2 give 30x15 points.
  if (size.width > 0 && size.height > 0) return size;
  if (cairo_surface_t* s = surface(image)) {
    const double scale = image.scale() > 0 ? image.scale() : 1;
    return {cairo_image_surface_get_width(s) / scale, cairo_image_surface_get_height(s) / scale};
  }
  return size;
}

// Each folder's "slicing.txt" is read once, and a missing file caches an empty table. Lines read
// "name top left bottom right" in pixels; '#' starts a comment, and lines that do not parse are
// skipped.
ui::EdgeInsets ImageCache::readCapInsets(const std::string& file) {
  const std::filesystem::path path(file);
  const std::string folder = path.parent_path().string();
  auto found = slicings_.find(folder);
  if (found == slicings_.end()) {
    std::unordered_map<std::string, ui::EdgeInsets> table;
    std::ifstream in(folder + "/slicing.txt");
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string name;
      ui::EdgeInsets caps;
      if (fields >> name >> caps.top >> caps.left >> caps.bottom >> caps.right) table[name] = caps;
    }
    found = slicings_.emplace(folder, std::move(table)).first;
  }
  const auto caps = found->second.find(path.filename().string());
  // No entry gives zero insets, which draw treats as "not sliced".
  return caps == found->second.end() ? ui::EdgeInsets{} : caps->second;
}

void ImageCache::drawSliced(cairo_t* cr, cairo_surface_t* pixels, const ui::EdgeInsets& caps,
                            double scale, const ui::Rect& rect, double alpha) {
  const double width = cairo_image_surface_get_width(pixels);
  const double height = cairo_image_surface_get_height(pixels);
  // The edges in points; where the rectangle is too small for both, they share it.
  double left = caps.left / scale, right = caps.right / scale;
  double top = caps.top / scale, bottom = caps.bottom / scale;
  // Caps of 10 and 10 points in a 12-point-wide rectangle share 0.6, so they become 6 and 6.
  if (left + right > rect.width) {
    const double share = rect.width / (left + right);
    left *= share, right *= share;
  }
  if (top + bottom > rect.height) {
    const double share = rect.height / (top + bottom);
    top *= share, bottom *= share;
  }
  // Four cut lines on each axis give 3x3 patches: corners keep their size, edges stretch one way,
  // and the centre stretches both ways.
  const double sourceX[] = {0, caps.left, width - caps.right, width};
  const double sourceY[] = {0, caps.top, height - caps.bottom, height};
  const double targetX[] = {rect.x, rect.x + left, rect.maxX() - right, rect.maxX()};
  const double targetY[] = {rect.y, rect.y + top, rect.maxY() - bottom, rect.maxY()};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const double sw = sourceX[column + 1] - sourceX[column];
      const double sh = sourceY[row + 1] - sourceY[row];
      const double tw = targetX[column + 1] - targetX[column];
      const double th = targetY[row + 1] - targetY[row];
      // Empty patches are skipped, for instance when a cap is 0 or the caps fill the whole
      // picture.
      if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) continue;
      cairo_save(cr);
      cairo_rectangle(cr, targetX[column], targetY[row], tw, th);
      cairo_clip(cr);
      cairo_translate(cr, targetX[column], targetY[row]);
      // These transforms map the patch's pixel coordinates onto its target rectangle.
      cairo_scale(cr, tw / sw, th / sh);
      cairo_translate(cr, -sourceX[column], -sourceY[row]);
      // Only this patch's pixels: no bleeding in from its neighbours when stretched.
      cairo_surface_t* patch =
          cairo_surface_create_for_rectangle(pixels, sourceX[column], sourceY[row], sw, sh);
      // The sub-surface's origin is its own (0,0), so it is offset to its place in source
      // coordinates.
      cairo_set_source_surface(cr, patch, sourceX[column], sourceY[row]);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
      cairo_paint_with_alpha(cr, alpha);
      cairo_surface_destroy(patch);
      cairo_restore(cr);
    }
  }
}

void ImageCache::draw(cairo_t* cr, const ui::Image& image, const ui::Rect& rect,
                      ui::ContentMode mode, double alpha) {
  if (rect.isEmpty()) return;
  const Decoded& file = decoded(image);
  cairo_surface_t* pixels = file.pixels;
  // Caps apply only to the stretching modes; other modes draw the whole picture.
  if (pixels && !(file.caps == ui::EdgeInsets{}) &&
      (mode == ui::ContentMode::ScaleToFill || mode == ui::ContentMode::Redraw)) {
    drawSliced(cr, pixels, file.caps, image.scale() > 0 ? image.scale() : 1, rect, alpha);
    return;
  }
  ui::Size size = pointSize(image);
  // With no known size, the picture takes the rectangle's size, so a placeholder fills it.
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
      // Fit takes the smaller scale and fill the larger: 100x50 into 200x200 gives 200x100 for fit
      // and 400x200 for fill.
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
  // Centred by default; Top, Bottom, Left and Right then pin one axis. Modes not listed keep the
  // natural size.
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
  // With PAD extend, paint would cover the whole clip, so the clip bounds it to the picture's
  // area.
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  // Scales pixels to points for the area where the picture lands.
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
