/*
 * Stores UTF-8 text with a list of attribute runs whose ranges count UTF-16 code units, so each
 * range and index is clipped or converted against the UTF-16 length rather than the byte count.
 * Adding an attribute appends a run. A lookup scans every run and keeps the last one that matches,
 * which is how later settings win over earlier ones where they overlap.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>

#include "platform/foundation/Text.h"

namespace ui {

std::size_t AttributedString::length() const {
  return foundation::utf16Length(text_);
}

namespace {

// Clips a range to the text; an empty result means nothing to do.
TextRange clip(TextRange range, std::size_t length) {
  // A start at or past the end clips to an empty range at the end. Otherwise the length is cut to
  // what remains: {3, 10} on a 5-unit text becomes {3, 2}.
  if (range.location >= length) return {length, 0};
  return {range.location, std::min(range.length, length - range.location)};
}

// What the last run that sets `attribute` over `index` sets it to.
template <class T>
std::optional<T> attributeAt(const std::vector<AttributedString::Run>& runs,
                             std::optional<T> AttributedString::Run::*attribute,
                             std::size_t index) {
  std::optional<T> value;
  // Scans in insertion order without stopping, so the last added run that covers the index
  // decides. Runs that leave this attribute unset are passed over.
  for (const auto& run : runs) {
    if (run.*attribute && index >= run.range.location &&
        index < run.range.location + run.range.length) {
      value = run.*attribute;
    }
  }
  return value;
}

}  // namespace

void AttributedString::addFont(const Font& font, TextRange range) {
  range = clip(range, length());
  if (range.length == 0) return;
  runs_.push_back({range, font, std::nullopt});
}

void AttributedString::addColor(const Color& color, TextRange range) {
  range = clip(range, length());
  if (range.length == 0) return;
  runs_.push_back({range, std::nullopt, color});
}

std::optional<Font> AttributedString::fontAt(std::size_t index) const {
  return attributeAt(runs_, &Run::font, index);
}

std::optional<Color> AttributedString::colorAt(std::size_t index) const {
  return attributeAt(runs_, &Run::color, index);
}

std::optional<TextRange> AttributedString::rangeOf(const std::string& needle) const {
  if (needle.empty()) return std::nullopt;
  auto at = text_.find(needle);
  if (at == std::string::npos) return std::nullopt;
  // find gives a byte offset, so the prefix before it is measured in UTF-16 units. In "café bar",
  // "bar" starts at byte 6 but its range is {5, 3}.
  return TextRange{foundation::utf16Length(std::string_view(text_).substr(0, at)),
                   foundation::utf16Length(needle)};
}

std::string AttributedString::description() const {
  std::string out = text_;
  for (const auto& run : runs_) {
    out += " [" + std::to_string(run.range.location) + "," + std::to_string(run.range.length);
    if (run.font) out += " font=" + run.font->description();
    if (run.color) out += " color=" + run.color->description();
    out += "]";
  }
  return out;
}

bool AttributedString::operator==(const AttributedString& other) const {
  if (text_ != other.text_ || runs_.size() != other.runs_.size()) return false;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    const auto& a = runs_[i];
    const auto& b = other.runs_[i];
    if (!(a.range == b.range) || a.font != b.font || a.color != b.color) return false;
  }
  return true;
}

}  // namespace ui
