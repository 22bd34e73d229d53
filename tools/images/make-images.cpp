// Writes the bundle's pictures: one PNG per line of a list file, each a simple drawing made with
// Cairo (a shape in a colour, often with a short label or glyph set with Pango), so the screens
// read as they should: tab icons, row icons, buttons' backgrounds, the guide's pages, the
// charging animation, a pile's QR label.
//
// Drawings stretched to what they back also note their ends in slicing.txt (see slicings()).
//
// List lines: <name> <width> <height> <red> <green> <blue> <drawing> [label]
//   (pixels, 0-255; "#" starts a comment; the label runs to the end of the line)
// The file is <name>.png unless the name already ends in ".png".
#include <cairo.h>
#include <pango/pangocairo.h>
#include <qrencode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

namespace {

constexpr double kPi = std::numbers::pi;

struct Picture {
  cairo_t* cr;
  double w, h;
  double r, g, b;  // 0...1
  std::string label;
  double side() const { return std::min(w, h); }
  void colour(double alpha = 1) const { cairo_set_source_rgba(cr, r, g, b, alpha); }
  void white(double alpha = 1) const { cairo_set_source_rgba(cr, 1, 1, 1, alpha); }
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  radius = std::min({radius, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
  cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// A rounded stroke `width` pixels wide through three points, each given as fractions of the
// picture's width and height (ticks and arrows).
void strokeBend(const Picture& p, double width, std::array<std::pair<double, double>, 3> points) {
  p.colour();
  cairo_set_line_width(p.cr, width);
  cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(p.cr, p.w * points[0].first, p.h * points[0].second);
  cairo_line_to(p.cr, p.w * points[1].first, p.h * points[1].second);
  cairo_line_to(p.cr, p.w * points[2].first, p.h * points[2].second);
  cairo_stroke(p.cr);
}

// `text` centred on (cx, cy), `size` pixels high, in the CJK face.
void text(cairo_t* cr, const std::string& text, double cx, double cy, double size,
          bool bold = true) {
  if (text.empty()) return;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, "Noto Sans CJK SC,WenQuanYi Zen Hei,DejaVu Sans");
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  cairo_move_to(cr, cx - logical.width / 2.0, cy - logical.height / 2.0);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

void star(cairo_t* cr, double cx, double cy, double outer) {
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? outer : outer * 0.45;
    const double angle = -kPi / 2 + i * kPi / 5;
    if (i == 0) {
      cairo_move_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    } else {
      cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
  }
  cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.6, cy - s * 0.1, cx - s * 0.7, cy - s * 1.3, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.3, cx + s * 1.6, cy - s * 0.1, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

void bolt(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_move_to(cr, cx + s * 0.15, cy - s);
  cairo_line_to(cr, cx - s * 0.55, cy + s * 0.1);
  cairo_line_to(cr, cx - s * 0.05, cy + s * 0.1);
  cairo_line_to(cr, cx - s * 0.2, cy + s);
  cairo_line_to(cr, cx + s * 0.55, cy - s * 0.15);
  cairo_line_to(cr, cx + s * 0.05, cy - s * 0.15);
  cairo_close_path(cr);
}

void mapPin(cairo_t* cr, double cx, double cy, double size) {
  const double r = size * 0.32;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy - size * 0.12, r, kPi * 0.85, kPi * 2.15);
  cairo_line_to(cr, cx, cy + size * 0.48);
  cairo_close_path(cr);
}

void person(cairo_t* cr, double cx, double cy, double size) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy - size * 0.2, size * 0.2, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy + size * 0.45, size * 0.38, kPi, 2 * kPi);
  cairo_close_path(cr);
}

// The corners of a "button" and the round ends of a "frame", shared by the drawings and their
// slicings.
double buttonCorner(const Picture& p) {
  return p.h * 0.18;
}
double frameEnd(const Picture& p) {
  return p.h / 2;
}

// The drawings, by the name the list uses.
const std::map<std::string, std::function<void(Picture&)>>& drawings() {
  static const std::map<std::string, std::function<void(Picture&)>> all = {
      // A colour edge to edge (backgrounds tiled as patterns, separators).
      {"fill",
       [](Picture& p) {
         p.colour();
         cairo_paint(p.cr);
       }},
      // A light tab: the colour edge to edge with a grey hairline along its foot (the page
      // button that is not chosen, under a greyish title).
      {"tab",
       [](Picture& p) {
         p.colour();
         cairo_paint(p.cr);
         cairo_set_source_rgb(p.cr, 0.85, 0.85, 0.85);
         cairo_rectangle(p.cr, 0, p.h - 2, p.w, 2);
         cairo_fill(p.cr);
       }},
      // A rounded bar with a soft light top (buttons' and tags' backgrounds).
      {"button",
       [](Picture& p) {
         p.colour();
         roundedRect(p.cr, 0, 0, p.w, p.h, buttonCorner(p));
         cairo_fill(p.cr);
         cairo_pattern_t* shine = cairo_pattern_create_linear(0, 0, 0, p.h);
         cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.25);
         cairo_pattern_add_color_stop_rgba(shine, 0.5, 1, 1, 1, 0);
         cairo_set_source(p.cr, shine);
         roundedRect(p.cr, 0, 0, p.w, p.h, buttonCorner(p));
         cairo_fill(p.cr);
         cairo_pattern_destroy(shine);
         p.white();
         text(p.cr, p.label, p.w / 2, p.h / 2, p.h * 0.45);
       }},
      // A rounded square in the colour with a white glyph (row icons, payment apps, pile kinds).
      {"badge",
       [](Picture& p) {
         p.colour();
         roundedRect(p.cr, 0, 0, p.w, p.h, p.side() * 0.22);
         cairo_fill(p.cr);
         p.white();
         text(p.cr, p.label, p.w / 2, p.h / 2, p.side() * (p.label.size() > 3 ? 0.34 : 0.55));
       }},
      // A disc with a white glyph (the avatar, the round arrow).
      {"disc",
       [](Picture& p) {
         p.colour();
         cairo_arc(p.cr, p.w / 2, p.h / 2, p.side() / 2, 0, 2 * kPi);
         cairo_fill(p.cr);
         p.white();
         text(p.cr, p.label, p.w / 2, p.h / 2, p.side() * 0.5);
       }},
      // A rounded outline that a text shows through (the member level's frame).
      {"frame",
       [](Picture& p) {
         p.colour();
         const double line = p.h * 0.08;
         cairo_set_line_width(p.cr, line);
         roundedRect(p.cr, line / 2, line / 2, p.w - line, p.h - line, frameEnd(p));
         cairo_stroke(p.cr);
       }},
      // An empty box (the agreement tick box).
      {"box",
       [](Picture& p) {
         p.colour();
         cairo_set_line_width(p.cr, p.side() * 0.1);
         roundedRect(p.cr, p.side() * 0.08, p.side() * 0.08, p.w - p.side() * 0.16,
                     p.h - p.side() * 0.16, p.side() * 0.15);
         cairo_stroke(p.cr);
       }},
      {"tick",
       [](Picture& p) {
         strokeBend(p, p.side() * 0.14, {{{0.2, 0.52}, {0.42, 0.74}, {0.8, 0.28}}});
       }},
      // The navigation bar's back arrow.
      {"back",
       [](Picture& p) {
         strokeBend(p, p.w * 0.22, {{{0.8, 0.12}, {0.2, 0.5}, {0.8, 0.88}}});
       }},
      // A disc with a white arrow pointing right (a row that leads on).
      {"next",
       [](Picture& p) {
         p.colour();
         cairo_arc(p.cr, p.w / 2, p.h / 2, p.side() / 2, 0, 2 * kPi);
         cairo_fill(p.cr);
         p.r = p.g = p.b = 1;
         strokeBend(p, p.side() * 0.12, {{{0.42, 0.28}, {0.62, 0.5}, {0.42, 0.72}}});
       }},
      // The locate button's target: a ring with a dot and four ticks, on nothing (the button
      // gives the ground).
      {"locate",
       [](Picture& p) {
         p.colour();
         const double cx = p.w / 2, cy = p.h / 2, ring = p.side() * 0.26;
         cairo_set_line_width(p.cr, p.side() * 0.07);
         cairo_arc(p.cr, cx, cy, ring, 0, 2 * kPi);
         cairo_stroke(p.cr);
         for (double angle = 0; angle < 2 * kPi; angle += kPi / 2) {
           cairo_move_to(p.cr, cx + ring * 0.75 * std::cos(angle),
                         cy + ring * 0.75 * std::sin(angle));
           cairo_line_to(p.cr, cx + ring * 1.55 * std::cos(angle),
                         cy + ring * 1.55 * std::sin(angle));
         }
         cairo_stroke(p.cr);
         cairo_arc(p.cr, cx, cy, ring * 0.35, 0, 2 * kPi);
         cairo_fill(p.cr);
       }},
      // A station at dusk, for a station without a photo of its own: a dark sky, a canopy over
      // two piles with lit screens, a dark forecourt. Quiet, and dark where a white title lies
      // over its lower part.
      {"station",
       [](Picture& p) {
         cairo_t* cr = p.cr;
         cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, p.h);
         cairo_pattern_add_color_stop_rgb(sky, 0, p.r * 1.3, p.g * 1.3, p.b * 1.4);
         cairo_pattern_add_color_stop_rgb(sky, 0.62, p.r, p.g, p.b);
         cairo_pattern_add_color_stop_rgb(sky, 0.62, p.r * 0.55, p.g * 0.55, p.b * 0.55);
         cairo_pattern_add_color_stop_rgb(sky, 1, p.r * 0.35, p.g * 0.35, p.b * 0.35);
         cairo_set_source(cr, sky);
         cairo_paint(cr);
         cairo_pattern_destroy(sky);
         // Far buildings.
         cairo_set_source_rgb(cr, p.r * 0.7, p.g * 0.7, p.b * 0.75);
         const double ground = p.h * 0.62;
         const double towers[][3] = {{0.02, 0.16, 0.3},
                                     {0.2, 0.1, 0.42},
                                     {0.33, 0.14, 0.22},
                                     {0.62, 0.12, 0.36},
                                     {0.76, 0.2, 0.26}};
         for (const auto& t : towers) {
           cairo_rectangle(cr, p.w * t[0], ground - p.h * t[2], p.w * t[1], p.h * t[2]);
         }
         cairo_fill(cr);
         // The canopy on its posts.
         const double left = p.w * 0.3, right = p.w * 0.7, roof = p.h * 0.24;
         cairo_set_source_rgb(cr, 0.22, 0.25, 0.28);
         cairo_rectangle(cr, left + p.w * 0.03, roof, p.w * 0.012, ground - roof);
         cairo_rectangle(cr, right - p.w * 0.042, roof, p.w * 0.012, ground - roof);
         cairo_fill(cr);
         cairo_set_source_rgb(cr, 0.3, 0.34, 0.37);
         roundedRect(cr, left, roof - p.h * 0.06, right - left, p.h * 0.06, p.h * 0.015);
         cairo_fill(cr);
         cairo_set_source_rgb(cr, 0.42, 0.55, 0.16);
         cairo_rectangle(cr, left, roof - p.h * 0.015, right - left, p.h * 0.015);
         cairo_fill(cr);
         // Light from under the canopy on the forecourt.
         cairo_pattern_t* glow =
             cairo_pattern_create_radial(p.w / 2, ground, 0, p.w / 2, ground, p.w * 0.22);
         cairo_pattern_add_color_stop_rgba(glow, 0, 0.9, 0.95, 1, 0.1);
         cairo_pattern_add_color_stop_rgba(glow, 1, 0.9, 0.95, 1, 0);
         cairo_set_source(cr, glow);
         cairo_paint(cr);
         cairo_pattern_destroy(glow);
         // Two piles with their screens lit.
         for (double x : {0.42, 0.54}) {
           const double pw = p.w * 0.045, ph = p.h * 0.22;
           cairo_set_source_rgb(cr, 0.75, 0.78, 0.8);
           roundedRect(cr, p.w * x, ground - ph, pw, ph, pw * 0.2);
           cairo_fill(cr);
           cairo_set_source_rgb(cr, 0.45, 0.8, 0.95);
           cairo_rectangle(cr, p.w * x + pw * 0.2, ground - ph * 0.85, pw * 0.6, ph * 0.2);
           cairo_fill(cr);
           cairo_set_source_rgb(cr, 0.56, 0.74, 0.15);
           cairo_rectangle(cr, p.w * x, ground - ph * 0.45, pw, ph * 0.06);
           cairo_fill(cr);
         }
         // Parking lines on the forecourt.
         cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
         cairo_set_line_width(cr, p.h * 0.008);
         for (int i = 0; i <= 6; ++i) {
           const double x = p.w * (0.1 + 0.8 * i / 6);
           cairo_move_to(cr, x, ground + p.h * 0.04);
           cairo_line_to(cr, p.w / 2 + (x - p.w / 2) * 1.5, p.h);
         }
         cairo_stroke(cr);
       }},
      // A small arrow pointing down (a pull-down menu's titles).
      {"down",
       [](Picture& p) {
         strokeBend(p, p.side() * 0.18, {{{0.15, 0.3}, {0.5, 0.7}, {0.85, 0.3}}});
       }},
      {"star",
       [](Picture& p) {
         p.colour();
         star(p.cr, p.w / 2, p.h / 2 + p.side() * 0.04, p.side() * 0.46);
         if (p.label == "outline") {
           cairo_set_line_width(p.cr, p.side() * 0.07);
           cairo_stroke(p.cr);
         } else {
           cairo_fill(p.cr);
         }
       }},
      // The map's zoom control: a white bar with "+" above "−".
      {"zoom",
       [](Picture& p) {
         const double line = p.w * 0.05;
         roundedRect(p.cr, line, line, p.w - 2 * line, p.h - 2 * line, p.w * 0.18);
         cairo_set_source_rgb(p.cr, 1, 1, 1);
         cairo_fill_preserve(p.cr);
         cairo_set_source_rgb(p.cr, 0.75, 0.75, 0.75);
         cairo_set_line_width(p.cr, line);
         cairo_stroke(p.cr);
         cairo_move_to(p.cr, p.w * 0.2, p.h / 2);
         cairo_line_to(p.cr, p.w * 0.8, p.h / 2);
         cairo_stroke(p.cr);
         cairo_set_source_rgb(p.cr, 0.3, 0.3, 0.3);
         cairo_set_line_width(p.cr, p.w * 0.08);
         const double arm = p.w * 0.22;
         for (double cy : {p.h * 0.25, p.h * 0.75}) {
           cairo_move_to(p.cr, p.w / 2 - arm, cy);
           cairo_line_to(p.cr, p.w / 2 + arm, cy);
         }
         cairo_move_to(p.cr, p.w / 2, p.h * 0.25 - arm);
         cairo_line_to(p.cr, p.w / 2, p.h * 0.25 + arm);
         cairo_stroke(p.cr);
       }},
      // A row of five stars, the first N filled (a station's rating).
      {"stars",
       [](Picture& p) {
         const int filled = p.label.empty() ? 5 : std::atoi(p.label.c_str());
         const double step = p.w / 5;
         const double outer = std::min(step, p.h) * 0.46;
         for (int i = 0; i < 5; ++i) {
           star(p.cr, step * (i + 0.5), p.h / 2 + outer * 0.08, outer);
           if (i < filled) {
             p.colour();
             cairo_fill(p.cr);
           } else {
             cairo_set_source_rgb(p.cr, 0.82, 0.82, 0.82);
             cairo_fill(p.cr);
           }
         }
       }},
      {"heart",
       [](Picture& p) {
         p.colour();
         heart(p.cr, p.w / 2, p.h / 2, p.side() * 0.9);
         if (p.label == "outline") {
           cairo_set_line_width(p.cr, p.side() * 0.08);
           cairo_stroke(p.cr);
         } else {
           cairo_fill(p.cr);
         }
       }},
      // A map pin that fills its picture: a round head as wide as the picture tapering to a point
      // at its foot, with a white ring for the map under it and a white dot.
      {"marker",
       [](Picture& p) {
         const double line = p.w * 0.06, r = p.w / 2 - line;
         const double cx = p.w / 2, cy = r + line;
         cairo_new_sub_path(p.cr);
         cairo_arc(p.cr, cx, cy, r, kPi * 0.78, kPi * 2.22);
         cairo_line_to(p.cr, cx, p.h - line);
         cairo_close_path(p.cr);
         p.white();
         cairo_set_line_width(p.cr, 2 * line);
         cairo_set_line_join(p.cr, CAIRO_LINE_JOIN_ROUND);
         cairo_stroke_preserve(p.cr);
         p.colour();
         cairo_fill(p.cr);
         p.white();
         cairo_arc(p.cr, cx, cy, r * 0.38, 0, 2 * kPi);
         cairo_fill(p.cr);
       }},
      // Tab bar icons: a shape in the colour.
      {"pin",
       [](Picture& p) {
         p.colour();
         mapPin(p.cr, p.w / 2, p.h / 2, p.side() * 0.9);
         cairo_fill(p.cr);
         p.white();
         cairo_arc(p.cr, p.w / 2, p.h / 2 - p.side() * 0.1, p.side() * 0.12, 0, 2 * kPi);
         cairo_fill(p.cr);
       }},
      {"bolt",
       [](Picture& p) {
         p.colour();
         bolt(p.cr, p.w / 2, p.h / 2, p.side() * 0.9);
         cairo_fill(p.cr);
       }},
      {"person",
       [](Picture& p) {
         p.colour();
         person(p.cr, p.w / 2, p.h / 2 - p.side() * 0.08, p.side() * 0.9);
         cairo_fill(p.cr);
       }},
      // The login form's icons: a phone and a padlock.
      {"phone",
       [](Picture& p) {
         p.colour();
         cairo_set_line_width(p.cr, p.w * 0.1);
         roundedRect(p.cr, p.w * 0.2, p.h * 0.15, p.w * 0.6, p.h * 0.7, p.w * 0.12);
         cairo_stroke(p.cr);
         cairo_arc(p.cr, p.w / 2, p.h * 0.75, p.w * 0.06, 0, 2 * kPi);
         cairo_fill(p.cr);
       }},
      {"lock",
       [](Picture& p) {
         p.colour();
         roundedRect(p.cr, p.w * 0.15, p.h * 0.45, p.w * 0.7, p.h * 0.4, p.w * 0.1);
         cairo_fill(p.cr);
         cairo_set_line_width(p.cr, p.w * 0.1);
         cairo_arc(p.cr, p.w / 2, p.h * 0.45, p.w * 0.22, kPi, 2 * kPi);
         cairo_stroke(p.cr);
       }},
      // The torch: a bulb, lit or not.
      {"bulb",
       [](Picture& p) {
         const bool lit = p.label == "lit";
         if (lit) {
           cairo_pattern_t* glow =
               cairo_pattern_create_radial(p.w / 2, p.h * 0.4, 0, p.w / 2, p.h * 0.4, p.side() / 2);
           cairo_pattern_add_color_stop_rgba(glow, 0, p.r, p.g, p.b, 0.6);
           cairo_pattern_add_color_stop_rgba(glow, 1, p.r, p.g, p.b, 0);
           cairo_set_source(p.cr, glow);
           cairo_paint(p.cr);
           cairo_pattern_destroy(glow);
         }
         p.colour();
         cairo_arc(p.cr, p.w / 2, p.h * 0.4, p.side() * 0.26, 0, 2 * kPi);
         cairo_fill(p.cr);
         cairo_set_source_rgb(p.cr, 0.45, 0.45, 0.45);
         cairo_rectangle(p.cr, p.w * 0.4, p.h * 0.62, p.w * 0.2, p.h * 0.18);
         cairo_fill(p.cr);
       }},
      // A thin line bright in the middle (the scan line).
      {"beam",
       [](Picture& p) {
         cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, p.w, 0);
         cairo_pattern_add_color_stop_rgba(beam, 0, p.r, p.g, p.b, 0);
         cairo_pattern_add_color_stop_rgba(beam, 0.5, p.r, p.g, p.b, 1);
         cairo_pattern_add_color_stop_rgba(beam, 1, p.r, p.g, p.b, 0);
         cairo_set_source(p.cr, beam);
         cairo_paint(p.cr);
         cairo_pattern_destroy(beam);
       }},
      // A car seen from the side.
      {"car",
       [](Picture& p) {
         p.colour();
         roundedRect(p.cr, p.w * 0.04, p.h * 0.4, p.w * 0.92, p.h * 0.35, p.h * 0.12);
         cairo_fill(p.cr);
         roundedRect(p.cr, p.w * 0.22, p.h * 0.12, p.w * 0.5, p.h * 0.4, p.h * 0.15);
         cairo_fill(p.cr);
         cairo_set_source_rgb(p.cr, 0.85, 0.93, 1);
         roundedRect(p.cr, p.w * 0.27, p.h * 0.2, p.w * 0.4, p.h * 0.22, p.h * 0.08);
         cairo_fill(p.cr);
         cairo_set_source_rgb(p.cr, 0.2, 0.2, 0.2);
         for (double x : {0.25, 0.75}) {
           cairo_arc(p.cr, p.w * x, p.h * 0.76, p.h * 0.16, 0, 2 * kPi);
           cairo_fill(p.cr);
         }
       }},
      // A charge going round: a ring that fills clockwise from the top (the label is how far,
      // 0...1) with a bolt above the middle, which stays free for the car and the charge level
      // that the monitor lays over it.
      {"ring",
       [](Picture& p) {
         const double level = p.label.empty() ? 0 : std::stod(p.label);
         const double cx = p.w / 2, cy = p.h / 2, line = p.side() * 0.06;
         const double radius = p.side() / 2 - line;
         cairo_set_line_width(p.cr, line);
         cairo_set_source_rgb(p.cr, 0.85, 0.85, 0.85);
         cairo_arc(p.cr, cx, cy, radius, 0, 2 * kPi);
         cairo_stroke(p.cr);
         p.colour();
         cairo_set_line_cap(p.cr, CAIRO_LINE_CAP_ROUND);
         cairo_arc(p.cr, cx, cy, radius, -kPi / 2, -kPi / 2 + 2 * kPi * level);
         cairo_stroke(p.cr);
         cairo_set_source_rgb(p.cr, 1, 0.8, 0.1);
         bolt(p.cr, cx, cy - radius * 0.6, radius * 0.42);
         cairo_fill(p.cr);
       }},
      // The brand: an orange disc with the name.
      {"logo",
       [](Picture& p) {
         p.colour();
         const double r = p.side() * 0.42;
         const double cy = p.label.empty() ? p.h / 2 : p.h * 0.42;
         cairo_arc(p.cr, p.w / 2, cy, r, 0, 2 * kPi);
         cairo_fill(p.cr);
         cairo_set_source_rgb(p.cr, 0.56, 0.74, 0.15);
         cairo_arc(p.cr, p.w / 2 + r * 0.35, cy - r * 0.62, r * 0.25, 0, 2 * kPi);
         cairo_fill(p.cr);
         p.white();
         text(p.cr, "沐橙", p.w / 2, cy, r * 0.6);
         p.colour();
         text(p.cr, p.label, p.w / 2, p.h * 0.92, p.h * 0.12);
       }},
      // A whole page: a light ground, a large disc with a glyph, a line of text under it; after a
      // "|" in the label, the text of a button drawn where the guide's last page takes its tap
      // (W/2 - 100, 0.9H - 40, 200, 40 points at two pixels a point), so a user sees where to go.
      {"page",
       [](Picture& p) {
         const std::string button =
             p.label.find('|') == std::string::npos ? "" : p.label.substr(p.label.find('|') + 1);
         p.label = p.label.substr(0, p.label.find('|'));
         cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, p.h);
         cairo_pattern_add_color_stop_rgb(ground, 0, 1, 1, 1);
         cairo_pattern_add_color_stop_rgb(ground, 1, 0.5 + p.r / 2, 0.5 + p.g / 2, 0.5 + p.b / 2);
         cairo_set_source(p.cr, ground);
         cairo_paint(p.cr);
         cairo_pattern_destroy(ground);
         const std::string glyph = p.label.substr(0, p.label.find(' '));
         const std::string caption =
             p.label.find(' ') == std::string::npos ? "" : p.label.substr(p.label.find(' ') + 1);
         if (p.w > p.h) {
           // A banner: the glyph's disc on the left, the caption beside it.
           const double radius = p.h * 0.32;
           p.colour();
           cairo_arc(p.cr, p.w * 0.2, p.h / 2, radius, 0, 2 * kPi);
           cairo_fill(p.cr);
           p.white();
           text(p.cr, glyph, p.w * 0.2, p.h / 2, radius * 0.95);
           p.colour();
           text(p.cr, caption, p.w * 0.62, p.h / 2, p.h * 0.13);
           return;
         }
         p.colour();
         cairo_arc(p.cr, p.w / 2, p.h * 0.36, p.w * 0.28, 0, 2 * kPi);
         cairo_fill(p.cr);
         p.white();
         text(p.cr, glyph, p.w / 2, p.h * 0.36, p.w * 0.22);
         p.colour();
         text(p.cr, caption, p.w / 2, p.h * 0.62, p.w * 0.075);
         if (button.empty()) return;
         const double x = p.w / 2 - 200, y = 0.9 * p.h - 80, w = 400, h = 80;
         cairo_set_source_rgba(p.cr, 0, 0, 0, 0.12);
         roundedRect(p.cr, x, y + 6, w, h, h / 2);
         cairo_fill(p.cr);
         // A deeper shade of the page's colour, so the white text on it reads.
         cairo_set_source_rgb(p.cr, p.r * 0.9, p.g * 0.75, p.b * 0.6);
         roundedRect(p.cr, x, y, w, h, h / 2);
         cairo_fill(p.cr);
         p.white();
         text(p.cr, button, p.w / 2, y + h / 2, h * 0.42);
       }},
      // A printed label with a QR code of the label's text, as stuck on a pile.
      {"qr",
       [](Picture& p) {
         cairo_set_source_rgb(p.cr, 0.93, 0.93, 0.9);
         cairo_paint(p.cr);
         QRcode* code = QRcode_encodeString(p.label.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
         if (!code) return;
         const double module = std::floor(std::min(p.w * 0.8, p.h * 0.7) / (code->width + 8));
         const double size = module * (code->width + 8);
         const double left = std::floor((p.w - size) / 2), top = std::floor(p.h * 0.08);
         cairo_set_source_rgb(p.cr, 1, 1, 1);
         cairo_rectangle(p.cr, left, top, size, size);
         cairo_fill(p.cr);
         p.colour();
         for (int y = 0; y < code->width; ++y) {
           for (int x = 0; x < code->width; ++x) {
             if (code->data[y * code->width + x] & 1) {
               cairo_rectangle(p.cr, left + (x + 4) * module, top + (y + 4) * module, module,
                               module);
             }
           }
         }
         cairo_fill(p.cr);
         QRcode_free(code);
         text(p.cr, p.label, p.w / 2, top + size + (p.h - top - size) / 2, p.h * 0.07);
       }},
  };
  return all;
}

// Where a drawing keeps its ends, for the pictures stretched to the size of what they back
// (buttons, tags, frames): the pixels to keep unstretched at the top, left, bottom and right, as
// the phone's resizable pictures keep their cap insets. The renderer reads them from
// slicing.txt beside the pictures.
using Caps = std::array<double, 4>;
const std::map<std::string, std::function<Caps(const Picture&)>>& slicings() {
  static const std::map<std::string, std::function<Caps(const Picture&)>> all = {
      {"button",
       [](const Picture& p) {
         const double corner = std::ceil(buttonCorner(p)) + 1;
         return Caps{corner, corner, corner, corner};
       }},
      {"frame",
       [](const Picture& p) {
         const double end = std::ceil(frameEnd(p)) + 1;
         return Caps{0, end, 0, end};
       }},
  };
  return all;
}

bool write(const std::string& path, int width, int height, Picture picture,
           const std::function<void(Picture&)>& draw) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  picture.cr = cr;
  draw(picture);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make-images <list file> <output folder>\n";
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string folder = argv[2];
  std::string line;
  int lineNumber = 0, written = 0, failed = 0;
  std::ostringstream slicing;
  while (std::getline(list, line)) {
    ++lineNumber;
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string name, drawing;
    int width = 0, height = 0, r = 0, g = 0, b = 0;
    if (!(in >> name)) continue;
    in >> width >> height >> r >> g >> b >> drawing;
    std::string label;
    std::getline(in >> std::ws, label);
    const auto kind = drawings().find(drawing);
    if (kind == drawings().end() || width <= 0 || height <= 0 || width > 4096 || height > 4096) {
      std::cerr << argv[1] << ":" << lineNumber
                << ": expected <name> <width> <height> <r> <g> <b> <drawing> [label]\n";
      ++failed;
      continue;
    }
    std::string file = name;
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) file += ".png";
    Picture picture{nullptr, double(width), double(height), r / 255.0, g / 255.0, b / 255.0, label};
    // Names with a folder ("JPullDown.bundle/ok") are written into that folder.
    std::error_code madeFolder;
    std::filesystem::create_directories(std::filesystem::path(folder + "/" + file).parent_path(),
                                        madeFolder);
    if (!write(folder + "/" + file, width, height, picture, kind->second)) {
      std::cerr << "cannot write " << folder << "/" << file << "\n";
      ++failed;
      continue;
    }
    ++written;
    if (const auto caps = slicings().find(drawing); caps != slicings().end()) {
      const Caps c = caps->second(picture);
      slicing << file << " " << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << "\n";
    }
  }
  if (!slicing.str().empty()) {
    std::ofstream out(folder + "/slicing.txt");
    out << "# Made by tools/images: <picture> <top> <left> <bottom> <right>, the pixels at each\n"
           "# edge that stay as they are when the picture is stretched.\n"
        << slicing.str();
    if (!out) {
      std::cerr << "cannot write " << folder << "/slicing.txt\n";
      ++failed;
    }
  }
  std::cout << written << " pictures written to " << folder << "\n";
  return failed == 0 ? 0 : 1;
}
