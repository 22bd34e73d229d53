#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace render {

// How a text is set: the font, the alignment, and the room it has.
struct TextStyle {
  ui::Font font;
  ui::TextAlignment alignment = ui::TextAlignment::Natural;
  // Lines at most (0: any). One line never wraps.
  int lines = 1;
  // The width the text wraps or is cut at; below zero it takes what it needs.
  double width = -1;
  // Cut with "…" where the text does not fit the width and lines.
  bool ellipsize = false;
};

// Sets texts with Pango in a CJK-capable font, measured in points (one unit of the drawing's
// user space). Layouts are kept between frames: a screen that redraws shows the same texts.
class TextLayout {
 public:
  static TextLayout& shared();

  // The laid-out text (owned by the cache, valid until the next call that lays out text).
  PangoLayout* layout(const std::string& text, const TextStyle& style,
                      const ui::AttributedString* attributed = nullptr);
  // The size of the ink-independent (logical) extent.
  static ui::Size size(PangoLayout* layout);
  // Draws `layout` with its top left at `origin` in `color` (runs may carry their own colours).
  static void draw(cairo_t* cr, PangoLayout* layout, ui::Point origin, const ui::Color& color);

  // How many characters of `text` no installed font can show (drawn as boxes).
  int unknownGlyphCount(const std::string& text, const ui::Font& font);

 private:
  TextLayout();
  ~TextLayout() = delete;

  PangoContext* context_ = nullptr;
  std::list<std::string> order_;  // most recent first
  std::unordered_map<std::string, std::pair<PangoLayout*, std::list<std::string>::iterator>> cache_;
  static constexpr std::size_t kCacheSize = 2048;
};

}  // namespace render
