#pragma once

#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace ui {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

std::string toString(TextAlignment alignment);

// A text on the screen. Not interactive unless told so.
class Label : public View {
 public:
  Label();
  explicit Label(const Rect& frame);
  std::string kind() const override { return "Label"; }

  const std::string& text() const { return text_; }
  void setText(const std::string& text);  // drops a styled text
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines) { numberOfLines_ = lines; }
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }

  // Styled text: sets text() to its string; nothing when a plain text was set last.
  const std::optional<AttributedString>& attributedText() const { return attributed_; }
  void setAttributedText(const AttributedString& text);

  // View
  Size sizeThatFits(Size size) const override;
  std::string describeText() const override;
  std::string describeProperties() const override;

 private:
  std::string text_;
  Font font_;
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  int numberOfLines_ = 1;
  bool adjustsFontSize_ = false;
  std::optional<AttributedString> attributed_;
};

}  // namespace ui
