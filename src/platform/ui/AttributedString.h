#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace ui {

// A range of a text in UTF-16 code units, as the phone counts.
struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;
  bool operator==(const TextRange& other) const = default;
};

// A text with font and colour runs over UTF-16 ranges (a label's styled text).
class AttributedString {
 public:
  struct Run {
    TextRange range;
    std::optional<Font> font;
    std::optional<Color> color;
  };

  AttributedString() = default;
  explicit AttributedString(std::string text) : text_(std::move(text)) {}

  const std::string& string() const { return text_; }
  std::size_t length() const;  // UTF-16 units

  // Sets the attribute over `range` (clipped to the text; ranges past the end are ignored).
  // Later settings win where ranges overlap.
  void addFont(const Font& font, TextRange range);
  void addColor(const Color& color, TextRange range);
  const std::vector<Run>& runs() const { return runs_; }

  // The attributes in force at a UTF-16 index (nothing where no run sets them).
  std::optional<Font> fontAt(std::size_t index) const;
  std::optional<Color> colorAt(std::size_t index) const;

  // The UTF-16 range of the first occurrence of `needle`, or nothing.
  std::optional<TextRange> rangeOf(const std::string& needle) const;

  // "text [0,3 font=system 13] [3,1 color=rgb(...)]".
  std::string description() const;

  bool operator==(const AttributedString& other) const;

 private:
  std::string text_;
  std::vector<Run> runs_;
};

}  // namespace ui
