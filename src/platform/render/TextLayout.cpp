/*
 * Lays out text with Pango for Cairo to draw, and keeps the finished layouts in a
 * least-recently-used cache keyed by everything that shapes them. layout() builds a key from the
 * style, the attributed runs and the text. On a hit it moves that key to the front of order_ and
 * returns the stored layout. On a miss it builds a layout with the font, alignment, attribute
 * runs, wrapping width, line limit and ellipsis, and evicts the oldest entry once kCacheSize are
 * held. size() and draw() work on the layouts it returns. All layouts share the one context that
 * the process-wide instance makes once.
 */
#include "platform/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/ui/Geometry.h"

namespace render {
namespace {

// Every text of the app is Chinese or Latin; the CJK face has both, the others stand in for it
// on a machine where it is missing.
constexpr const char* kFamilies = "Noto Sans CJK SC,WenQuanYi Zen Hei,DejaVu Sans,sans-serif";

// Each call allocates a description that the caller must free with pango_font_description_free.
// The family list lets the font system fall back from one face to the next. The absolute size is
// in Pango units, so 17 points become 17 * PANGO_SCALE.
PangoFontDescription* newDescription(const ui::Font& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, kFamilies);
  pango_font_description_set_weight(description,
                                    font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(description, font.pointSize() * PANGO_SCALE);
  return description;
}

// Natural, Left and Justified all map to left alignment; layout() switches justification on
// separately for Justified.
PangoAlignment alignmentOf(ui::TextAlignment alignment) {
  switch (alignment) {
    case ui::TextAlignment::Center:
      return PANGO_ALIGN_CENTER;
    case ui::TextAlignment::Right:
      return PANGO_ALIGN_RIGHT;
    default:
      return PANGO_ALIGN_LEFT;
  }
}

// The byte offset in `text` of a UTF-16 index (the end for an index past it).
unsigned byteOffset(const std::string& text, std::size_t utf16Index) {
  std::size_t units = 0;
  std::size_t i = 0;
  // Walks whole UTF-8 sequences, sizing each from its lead byte. A four-byte sequence is a code
  // point outside the basic plane and counts as two UTF-16 units. For "a😀b", index 3 stops at byte
  // 5, just past the emoji's four bytes.
  while (i < text.size() && units < utf16Index) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    units += length == 4 ? 2 : 1;
    // The min keeps a sequence cut short at the end of the text from stepping past its size.
    i = std::min(text.size(), i + length);
  }
  return static_cast<unsigned>(i);
}

guint16 channel(double component) {
  return static_cast<guint16>(std::clamp(component, 0.0, 1.0) * 65535.0 + 0.5);
}

// Turns the runs into Pango attributes over byte ranges, converting the runs' UTF-16 indices with
// byteOffset. A run's font sets the whole description over its range. A run's colour adds both a
// foreground and a foreground-alpha attribute. The caller must release the reference the returned
// list carries.
PangoAttrList* attributesOf(const ui::AttributedString& attributed) {
  PangoAttrList* list = pango_attr_list_new();
  const std::string& text = attributed.string();
  for (const auto& run : attributed.runs()) {
    const unsigned start = byteOffset(text, run.range.location);
    const unsigned end = byteOffset(text, run.range.location + run.range.length);
    auto insert = [&](PangoAttribute* attribute) {
      attribute->start_index = start;
      attribute->end_index = end;
      pango_attr_list_insert(list, attribute);
    };
    if (run.font) {
      PangoFontDescription* description = newDescription(*run.font);
      // pango_attr_font_desc_new copies the description, so the local one is freed right away.
      insert(pango_attr_font_desc_new(description));
      pango_font_description_free(description);
    }
    if (run.color) {
      insert(pango_attr_foreground_new(channel(run.color->redComponent()),
                                       channel(run.color->greenComponent()),
                                       channel(run.color->blueComponent())));
      insert(pango_attr_foreground_alpha_new(channel(run.color->alpha())));
    }
  }
  return list;
}

}  // namespace

// The destructor is deleted and the instance is never freed, so the cache and its layouts last for
// the whole run.
TextLayout& TextLayout::shared() {
  // Lives as long as the process: the font map behind it is expensive to make.
  static TextLayout* instance = new TextLayout();
  return *instance;
}

TextLayout::TextLayout() {
  // The context made from the default font map belongs to this object and is never released.
  PangoFontMap* fontMap = pango_cairo_font_map_get_default();
  context_ = pango_font_map_create_context(fontMap);
  // One unit of the drawing is one point: sizes are given absolutely.
  pango_cairo_context_set_resolution(context_, 72);
  cairo_font_options_t* options = cairo_font_options_create();
  // Unhinted metrics keep a text the same width at every scale, so layouts can be reused.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
}

PangoLayout* TextLayout::layout(const std::string& text, const TextStyle& style,
                                const ui::AttributedString* attributed) {
  // Joins the font, the alignment, line count, width and ellipsis flag, the attributed description
  // and the text, with a separator byte between the parts. Two calls share a layout only when all
  // of these match.
  std::string key = style.font.description();
  key += '\x1f';
  key += std::to_string(static_cast<int>(style.alignment)) + ',' + std::to_string(style.lines) +
         ',' + ui::formatNumber(style.width) + ',' + (style.ellipsize ? '1' : '0');
  key += '\x1f';
  if (attributed) key += attributed->description();
  key += '\x1f';
  key += text;
  if (auto it = cache_.find(key); it != cache_.end()) {
    // splice moves the node to the front in constant time and keeps the iterator stored in the map
    // valid.
    order_.splice(order_.begin(), order_, it->second.second);
    return it->second.first;
  }

  PangoLayout* layout = pango_layout_new(context_);
  PangoFontDescription* description = newDescription(style.font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  pango_layout_set_alignment(layout, alignmentOf(style.alignment));
  pango_layout_set_justify(layout, style.alignment == ui::TextAlignment::Justified);
  // Runs are applied only when there are some. pango_layout_set_attributes takes its own
  // reference, so the local one is dropped.
  if (attributed && !attributed->runs().empty()) {
    PangoAttrList* list = attributesOf(*attributed);
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
  }
  // A negative width leaves the layout unbounded at its natural width. Otherwise lines wrap at
  // words, or inside a word that is too long on its own.
  if (style.width >= 0) {
    pango_layout_set_width(layout, static_cast<int>(style.width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  if (style.lines == 1) {
    pango_layout_set_single_paragraph_mode(layout, text.find('\n') == std::string::npos);
    pango_layout_set_height(layout, -1);
  } else if (style.lines > 1) {
    pango_layout_set_height(layout, -style.lines);
  }
  // An ellipsis needs a width to cut at, so it is set only when there is one.
  if (style.ellipsize && style.width >= 0) pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);

  // When the cache is full, the least recently used entry (the back of order_) is unreferenced and
  // removed before the new one goes in. A layout returned earlier may be the one freed here.
  if (cache_.size() >= kCacheSize) {
    auto last = cache_.find(order_.back());
    g_object_unref(last->second.first);
    cache_.erase(last);
    order_.pop_back();
  }
  // The list keeps its own copy of the key, and the map entry stores that list node's iterator.
  // The key is therefore pushed onto the list before it is moved into the map.
  order_.push_front(key);
  cache_.emplace(std::move(key), std::make_pair(layout, order_.begin()));
  return layout;
}

// Logical extents are in Pango units; dividing by PANGO_SCALE gives points, because the context
// resolution is 72.
ui::Size TextLayout::size(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {static_cast<double>(logical.width) / PANGO_SCALE,
          static_cast<double>(logical.height) / PANGO_SCALE};
}

// save and restore keep the source colour and current point from reaching later drawing. The
// colour applies wherever a run sets none.
void TextLayout::draw(cairo_t* cr, PangoLayout* layout, ui::Point origin, const ui::Color& color) {
  cairo_save(cr);
  cairo_set_source_rgba(cr, color.redComponent(), color.greenComponent(), color.blueComponent(),
                        color.alpha());
  cairo_move_to(cr, origin.x, origin.y);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
}

// With no line limit and no width, the count covers the whole text. The layout goes through the
// cache like any other.
int TextLayout::unknownGlyphCount(const std::string& text, const ui::Font& font) {
  TextStyle style;
  style.font = font;
  style.lines = 0;
  return pango_layout_get_unknown_glyphs_count(layout(text, style));
}

}  // namespace render
