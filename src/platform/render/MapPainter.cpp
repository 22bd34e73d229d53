/*
 * Paints the SDK views in points: a map's ground and pin dots under its subviews, standard pins,
 * the user's dot, the camera preview's picture, and over the map its selected callouts and scale
 * bar. `drawContent` picks the painter by the view's dynamic type, and `drawAbove` is the pass
 * that runs after the subviews. Every map painter works out the camera the same way, as k =
 * 2^(zoom − 20) screen points per map point with the camera centre in the middle of the frame.
 * Because of that the ground, the dots and the scale bar move and scale together.
 */
#include "platform/render/MapPainter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/render/Drawing.h"
#include "platform/render/TextLayout.h"
#include "platform/sdk/CaptureVideoPreviewLayer.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/PinAnnotationView.h"
#include "platform/sdk/PinGrid.h"
#include "platform/sdk/UserLocation.h"

namespace render {
namespace {

const ui::Color kLand = ui::Color::rgb(242, 239, 233);
const ui::Color kPark = ui::Color::rgb(205, 232, 190);
const ui::Color kWater = ui::Color::rgb(170, 211, 240);
const ui::Color kStreetEdge = ui::Color::rgb(220, 214, 204);
const ui::Color kMainRoad = ui::Color::rgb(252, 226, 150);
const ui::Color kPinDot = ui::Color::rgb(96, 110, 120);

// The same small number for the same block of the world, wherever the camera is.
std::uint32_t blockHash(long long x, long long y) {
  // Signed block numbers are cast to unsigned before multiplying, so negative blocks wrap modulo
  // 2^64 and still mix into the hash. The result depends only on (x, y), so a block keeps its park
  // or water as the camera pans and zooms.
  std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                    static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h);
}

void drawGround(cairo_t* cr, const sdk::MapView& map) {
  const double width = map.frame().width, height = map.frame().height;
  fillRect(cr, {0, 0, width, height}, kLand);
  // Example: zoom 18 gives k = 0.25, so one screen point covers four map points.
  const double k = std::pow(2.0, map.zoomLevel() - 20);  // screen points per map point
  const sdk::MapPoint centre = sdk::mapPointForCoordinate(map.centerCoordinate());
  // Blocks about 150 points wide at every zoom level.
  const double block = std::pow(2.0, std::round(std::log2(150 / k)));
  // These are the map coordinates of the screen's top-left corner.
  const double left = centre.x - width / 2 / k, top = centre.y - height / 2 / k;
  // floor rather than truncation, so blocks left of or above map zero still start at the right
  // edge.
  const long long firstX = static_cast<long long>(std::floor(left / block));
  const long long firstY = static_cast<long long>(std::floor(top / block));
  const long long lastX = static_cast<long long>(std::floor((left + width / k) / block));
  const long long lastY = static_cast<long long>(std::floor((top + height / k) / block));
  auto screenX = [&](double mx) { return (mx - left) * k; };
  auto screenY = [&](double my) { return (my - top) * k; };
  const double side = block * k;

  for (long long bx = firstX; bx <= lastX; ++bx) {
    for (long long by = firstY; by <= lastY; ++by) {
      // The hash decides what fills the block: a park when it divides by 9, otherwise water when
      // it divides by 17, otherwise bare land.
      const std::uint32_t h = blockHash(bx, by);
      const ui::Rect cell{screenX(bx * block), screenY(by * block), side, side};
      if (h % 9 == 0) {
        setColor(cr, kPark);
        addRoundedRect(cr, cell.insetBy(side * 0.12, side * 0.12), side * 0.08);
        cairo_fill(cr);
      } else if (h % 17 == 0) {
        fillCircle(cr, cell.center(), side * 0.3, kWater);
      }
    }
  }
  // Side streets, then the streets between blocks, then every fourth one a main road.
  for (int pass = 0; pass < 3; ++pass) {
    // Pass 0 draws thin white lines every half block, including on the block borders, which the
    // later passes cover. Passes 1 and 2 draw only on block borders.
    const double step = pass == 0 ? block / 2 : block;
    const ui::Color color = pass == 0 ? ui::Color::white() : pass == 1 ? kStreetEdge : kMainRoad;
    const double lineWidth = pass == 0 ? 2 : 7;
    setColor(cr, color);
    cairo_set_line_width(cr, lineWidth);
    for (double mx = std::floor(left / step) * step; mx <= left + width / k; mx += step) {
      // This counts half-blocks from map zero. A multiple of 8 is every fourth block border.
      // Because of llround, floating drift in `mx` still gives an exact count.
      const long long index = static_cast<long long>(std::llround(mx / block * 2));
      if (pass == 2 && index % 8 != 0) continue;
      cairo_move_to(cr, screenX(mx), 0);
      cairo_line_to(cr, screenX(mx), height);
    }
    for (double my = std::floor(top / step) * step; my <= top + height / k; my += step) {
      const long long index = static_cast<long long>(std::llround(my / block * 2));
      if (pass == 2 && index % 8 != 0) continue;
      cairo_move_to(cr, 0, screenY(my));
      cairo_line_to(cr, width, screenY(my));
    }
    cairo_stroke(cr);
    // A 7-point edge colour with a 5-point white line on top leaves a 1-point edge on each side of
    // every street between blocks. Pass 2 then draws main roads over the result.
    if (pass == 1) {
      // The white top of the street over its edge.
      setColor(cr, ui::Color::white());
      cairo_set_line_width(cr, 5);
      for (double mx = std::floor(left / block) * block; mx <= left + width / k; mx += block) {
        cairo_move_to(cr, screenX(mx), 0);
        cairo_line_to(cr, screenX(mx), height);
      }
      for (double my = std::floor(top / block) * block; my <= top + height / k; my += block) {
        cairo_move_to(cr, 0, screenY(my));
        cairo_line_to(cr, width, screenY(my));
      }
      cairo_stroke(cr);
    }
  }
}

// Every pin of the map's grid in view as a small dot, in one pass over a mask of the map's
// points: the pins too close to another to get a view of their own still show where stations
// are, and a whole country of them costs one paint.
void drawPinDots(cairo_t* cr, const sdk::MapView& map) {
  const auto& grid = map.pinGrid();
  if (!grid || grid->size() == 0) return;
  const int width = static_cast<int>(std::ceil(map.frame().width));
  const int height = static_cast<int>(std::ceil(map.frame().height));
  if (width <= 0 || height <= 0) return;
  // The vector keeps its capacity between frames, so querying a large grid each frame does not
  // allocate again. It is cleared first because `query` adds to it.
  thread_local std::vector<sdk::PinGrid::Pin> pins;
  pins.clear();
  const sdk::MapRect visible = map.visibleMapRect();
  grid->query(visible, pins);
  if (pins.empty()) return;
  // The mask is one byte per point of the frame, not per device pixel. Cairo creates it cleared,
  // so only the dots set below show the colour.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return;
  }
  // Cairo requires a flush before the data is written directly and mark_dirty after it. Without
  // them, cached copies of the surface could go stale.
  cairo_surface_flush(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  const double k = std::pow(2.0, map.zoomLevel() - 20);  // screen points per map point
  for (const sdk::PinGrid::Pin& pin : pins) {
    // A dot of two by two points about the pin's point.
    const int x = static_cast<int>(std::floor((pin.point.x - visible.minX()) * k));
    const int y = static_cast<int>(std::floor((pin.point.y - visible.minY()) * k));
    for (int row = std::max(0, y - 1); row <= std::min(height - 1, y); ++row) {
      for (int column = std::max(0, x - 1); column <= std::min(width - 1, x); ++column) {
        data[row * stride + column] = 0xFF;
      }
    }
  }
  cairo_surface_mark_dirty(mask);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  // Nearest filtering keeps each dot a crisp block when the context's scale enlarges the mask.
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  setColor(cr, kPinDot);
  cairo_mask(cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(mask);
}

void drawScaleBar(cairo_t* cr, const sdk::MapView& map) {
  const double k = std::pow(2.0, map.zoomLevel() - 20);
  const sdk::MapPoint centre = sdk::mapPointForCoordinate(map.centerCoordinate());
  // This is the length of one screen point at the centre latitude, measured horizontally. The
  // negated comparison also returns on NaN.
  const double metresPerPoint = sdk::metersBetweenMapPoints(centre, {centre.x + 1 / k, centre.y});
  if (!(metresPerPoint > 0)) return;
  // The longest round distance that fits in 80 points.
  double metres = std::pow(10.0, std::floor(std::log10(80 * metresPerPoint)));
  for (double factor : {5.0, 2.0}) {
    if (metres * factor <= 80 * metresPerPoint) {
      metres *= factor;
      break;
    }
  }
  const double length = metres / metresPerPoint;
  const double x = 12, y = map.frame().height - 14;
  strokeLine(cr, {x, y}, {x + length, y}, ui::Color::white(0.25), 2);
  strokeLine(cr, {x, y - 5}, {x, y}, ui::Color::white(0.25), 2);
  strokeLine(cr, {x + length, y - 5}, {x + length, y}, ui::Color::white(0.25), 2);
  const std::string text =
      metres >= 1000 ? ui::formatNumber(metres / 1000) + " km" : ui::formatNumber(metres) + " m";
  TextStyle style;
  style.font = ui::Font::systemFont(10);
  TextLayout::draw(cr, TextLayout::shared().layout(text, style), {x + 2, y - 19},
                   ui::Color::white(0.25));
}

void drawPin(cairo_t* cr, const sdk::PinAnnotationView& pin) {
  // A pin with an image draws nothing here.
  if (pin.image()) return;  // its image view shows it
  ui::Color color = ui::Color::rgb(230, 60, 50);
  if (pin.pinColor() == sdk::PinAnnotationView::PinColor::Green)
    color = ui::Color::rgb(70, 180, 60);
  if (pin.pinColor() == sdk::PinAnnotationView::PinColor::Purple)
    color = ui::Color::rgb(150, 80, 200);
  const double width = pin.frame().width, height = pin.frame().height;
  // The head is at most 7 points in radius. A narrow frame shrinks it to half the width. The stalk
  // runs from the bottom of the head to the bottom of the frame.
  const double radius = std::min(width / 2, 7.0);
  strokeLine(cr, {width / 2, radius * 2}, {width / 2, height}, ui::Color::white(0.35), 2);
  fillCircle(cr, {width / 2, radius}, radius, color);
  fillCircle(cr, {width / 2 - radius * 0.3, radius * 0.7}, radius * 0.3, ui::Color::white(1, 0.6));
  if (pin.isSelected()) {
    setColor(cr, ui::Color::white());
    cairo_set_line_width(cr, 1.5);
    // The radius is inset by half the 1.5 line width, so the ring stays inside the head.
    cairo_arc(cr, width / 2, radius, radius - 0.75, 0, 2 * std::numbers::pi);
    cairo_stroke(cr);
  }
}

void drawUserDot(cairo_t* cr, const sdk::AnnotationView& view) {
  const double width = view.frame().width, height = view.frame().height;
  const ui::Point centre{width / 2, height / 2};
  // The halo fills the smaller side. The white disc (at most 8 points) leaves a 2-point ring
  // around the blue centre.
  const double radius = std::min(width, height) / 2;
  fillCircle(cr, centre, radius, kSystemBlue.withAlpha(0.18));
  fillCircle(cr, centre, std::min(radius, 8.0), ui::Color::white());
  fillCircle(cr, centre, std::min(radius, 8.0) - 2, kSystemBlue);
}

void drawCallout(cairo_t* cr, const sdk::MapView& map, sdk::AnnotationView& view) {
  const auto& annotation = view.annotation();
  if (!annotation || annotation->title().empty()) return;
  TextStyle titleStyle;
  titleStyle.font = ui::Font::boldSystemFont(15);
  TextStyle subtitleStyle;
  subtitleStyle.font = ui::Font::systemFont(12);
  auto& texts = TextLayout::shared();
  PangoLayout* title = texts.layout(annotation->title(), titleStyle);
  PangoLayout* subtitle = annotation->subtitle().empty()
                              ? nullptr
                              : texts.layout(annotation->subtitle(), subtitleStyle);
  const ui::Size titleSize = TextLayout::size(title);
  const ui::Size subtitleSize = subtitle ? TextLayout::size(subtitle) : ui::Size{};
  // At most 20 points narrower than the map. This keeps the clamp below well formed: its upper
  // bound, frame width − 10 − width, is then at least 10.
  const double width =
      std::min(map.frame().width - 20, std::max(titleSize.width, subtitleSize.width) + 24);
  const double height = titleSize.height + subtitleSize.height + 14;
  const ui::Rect pin = view.convertRectToView(view.bounds(), &map);
  // The box is centred over the pin and pushed in to keep 10 points from each side of the map. It
  // sits 8 points above the pin's top, which leaves room for the 7-point tail.
  const ui::Rect box{std::clamp(pin.midX() - width / 2, 10.0, map.frame().width - 10 - width),
                     pin.y - height - 8, width, height};
  setColor(cr, ui::Color::white(0, 0.15));
  addRoundedRect(cr, box.offsetBy(0, 1), 8);
  cairo_fill(cr);
  setColor(cr, ui::Color::white());
  addRoundedRect(cr, box, 8);
  // The tail begins half a point inside the box and is filled in the same path as the box, so no
  // seam shows where they meet.
  cairo_move_to(cr, pin.midX() - 7, box.maxY() - 0.5);
  cairo_line_to(cr, pin.midX(), box.maxY() + 7);
  cairo_line_to(cr, pin.midX() + 7, box.maxY() - 0.5);
  cairo_fill(cr);
  cairo_save(cr);
  // The clip keeps a title or subtitle wider than the narrowed box inside its 12-point padding.
  cairo_rectangle(cr, box.x + 12, box.y, box.width - 24, box.height);
  cairo_clip(cr);
  TextLayout::draw(cr, title, {box.x + 12, box.y + 7}, ui::Color::black());
  if (subtitle) {
    TextLayout::draw(cr, subtitle, {box.x + 12, box.y + 7 + titleSize.height},
                     ui::Color::white(0.4));
  }
  cairo_restore(cr);
}

void drawCameraPicture(cairo_t* cr, const ui::View& view) {
  const double width = view.frame().width, height = view.frame().height;
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.62, 0.64, 0.66);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.36, 0.37, 0.38);
  cairo_set_source(cr, gradient);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
}

}  // namespace

bool MapPainter::drawContent(cairo_t* cr, const ui::View& view) {
  // The first matching type wins, so the more specific checks must stay ahead of the more general
  // ones.
  if (auto* map = dynamic_cast<const sdk::MapView*>(&view)) {
    drawGround(cr, *map);
    drawPinDots(cr, *map);
    return true;
  }
  if (auto* pin = dynamic_cast<const sdk::PinAnnotationView*>(&view)) {
    drawPin(cr, *pin);
    return true;
  }
  // Other annotation views return true even when nothing is drawn. Only a user-location annotation
  // without an image gets the dot.
  if (auto* annotationView = dynamic_cast<const sdk::AnnotationView*>(&view)) {
    if (!annotationView->image() &&
        dynamic_cast<const sdk::UserLocation*>(annotationView->annotation().get())) {
      drawUserDot(cr, *annotationView);
    }
    return true;
  }
  if (dynamic_cast<const sdk::CaptureVideoPreviewLayer*>(&view)) {
    drawCameraPicture(cr, view);
    return true;
  }
  return false;
}

void MapPainter::drawAbove(cairo_t* cr, const ui::View& view) {
  auto* map = dynamic_cast<const sdk::MapView*>(&view);
  if (!map) return;
  for (const auto& annotationView : map->liveAnnotationViews()) {
    if (annotationView->isSelected() && annotationView->canShowCallout() &&
        annotationView->isVisibleInTree()) {
      // Callouts are drawn after every subview, so no pin view covers them.
      drawCallout(cr, *map, *annotationView);
    }
  }
  // The scale bar is drawn last, over any callout.
  if (map->showsScale()) drawScaleBar(cr, *map);
}

}  // namespace render
