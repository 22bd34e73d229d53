#pragma once

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ui {

class TextView;

// What a text view tells its delegate (also its scroll view delegate). Every call has a default.
class TextViewDelegate : public ScrollViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(TextView& /*textView*/) { return true; }
  virtual void textViewDidBeginEditing(TextView& /*textView*/) {}
  virtual bool textViewShouldEndEditing(TextView& /*textView*/) { return true; }
  virtual void textViewDidEndEditing(TextView& /*textView*/) {}
  virtual void textViewDidChange(TextView& /*textView*/) {}
};

// A multi-line editable text. Input as in TextField: a tap focuses it (did-begin), typing changes
// the text (did-change), resigning ends it (did-end). Setting the text in code sends nothing.
class TextView : public ScrollView {
 public:
  TextView();
  explicit TextView(const Rect& frame);
  std::string kind() const override { return "TextView"; }

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const Font& font() const { return font_; }
  void setFont(const Font& font) { font_ = font; }
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
  bool isEditable() const { return editable_; }
  void setEditable(bool editable) { editable_ = editable; }

  std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<TextViewDelegate> delegate);
  bool isEditing() const { return editing_; }

  // Input (first responder only).
  bool insertText(const std::string& text);
  bool deleteBackward();

  // Responder
  bool canBecomeFirstResponder() const override { return editable_; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

  // View
  std::string describeText() const override;
  std::string describeProperties() const override;

 private:
  std::string text_;
  Font font_ = Font::systemFont(12);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  bool editable_ = true;
  std::weak_ptr<TextViewDelegate> delegate_;
  bool editing_ = false;
};

}  // namespace ui
