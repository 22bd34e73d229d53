/*
 * Non-interactive text view whose setters store the value and notify Presentation. sizeThatFits
 * estimates a size from the text and the font size alone, and describeProperties prints only the
 * values that differ from the defaults.
 */
#include "platform/ui/Label.h"

#include <algorithm>

#include "platform/foundation/Text.h"
#include "platform/ui/Presentation.h"

namespace ui {

std::string toString(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left:
      return "left";
    case TextAlignment::Center:
      return "center";
    case TextAlignment::Right:
      return "right";
    case TextAlignment::Justified:
      return "justified";
    case TextAlignment::Natural:
      return "natural";
  }
  // Reached only for a value outside the named enumerators.
  return "natural";
}

Label::Label() {
  setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

void Label::setText(const std::string& text) {
  text_ = text;
  // Plain text drops any styled text, so attributedText() is empty afterwards.
  attributed_.reset();
  Presentation::noteChange(*this);
}

void Label::setFont(const Font& font) {
  font_ = font;
  Presentation::noteChange(*this);
}

void Label::setTextColor(const Color& color) {
  textColor_ = color;
  Presentation::noteChange(*this);
}

void Label::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  Presentation::noteChange(*this);
}

void Label::setAttributedText(const AttributedString& text) {
  attributed_ = text;
  // The plain copy is kept in step, so text() and sizing see the styled string.
  text_ = text.string();
  Presentation::noteChange(*this);
}

namespace {

// A rough measure: wide (CJK) characters are as wide as the font size, others about half.
double textWidth(const std::string& text, double size) {
  double width = 0;
  for (char16_t unit : foundation::toUtf16(text)) width += unit >= 0x2E80 ? size : size * 0.55;
  return width;
}

std::string escaped(const std::string& text) {
  // Escapes newlines and double quotes so the description stays on one quoted line.
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"') {
      out += "\\\"";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// Ignores the proposed size. Width is the widest line, and height is 1.2 times the point size per
// line. For "ab\n漢" at 10 points, the line widths are 11 and 10, giving a width of 11 and a height
// of 24.
Size Label::sizeThatFits(Size) const {
  std::size_t lines = 1 + static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
  double width = 0;
  std::size_t start = 0;
  // The <= bound also measures the empty line after a trailing newline; start then passes the end
  // and the loop stops.
  while (start <= text_.size()) {
    auto end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    width = std::max(width, textWidth(text_.substr(start, end - start), font_.pointSize()));
    start = end + 1;
  }
  return {width, font_.pointSize() * 1.2 * static_cast<double>(lines)};
}

std::string Label::describeText() const {
  return "\"" + escaped(text_) + "\"";
}

std::string Label::describeProperties() const {
  std::string out = " font=" + font_.description();
  // Defaults are left out: black colour, natural or left alignment, and one line.
  if (!(textColor_ == Color::black())) out += " color=" + textColor_.description();
  if (alignment_ != TextAlignment::Natural && alignment_ != TextAlignment::Left) {
    out += " align=" + toString(alignment_);
  }
  if (numberOfLines_ != 1) out += " lines=" + std::to_string(numberOfLines_);
  if (attributed_) {
    for (const auto& run : attributed_->runs()) {
      out += " run[" + std::to_string(run.range.location) + "," + std::to_string(run.range.length);
      if (run.font) out += " " + run.font->description();
      if (run.color) out += " " + run.color->description();
      out += "]";
    }
  }
  if (isUserInteractionEnabled()) out += " interactive";
  return out + View::describeProperties();
}

}  // namespace ui
