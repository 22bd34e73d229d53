#pragma once

#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace ui {

class TextField;

enum class KeyboardType {
  Default,
  NumberPad,
  EmailAddress,
  NumbersAndPunctuation,
  PhonePad,
  DecimalPad
};
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class ReturnKeyType { Default, Done, Search, Next, Go, Send };

std::string toString(KeyboardType type);

// What a text field asks and tells its delegate. Every call has a default.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField& /*textField*/) { return true; }
  virtual void textFieldDidBeginEditing(TextField& /*textField*/) {}
  virtual bool textFieldShouldEndEditing(TextField& /*textField*/) { return true; }
  virtual void textFieldDidEndEditing(TextField& /*textField*/) {}
  // `range` in UTF-16 units of the present text; `replacement` the typed text ("" for a delete).
  virtual bool textFieldShouldChangeCharactersInRange(TextField& /*textField*/, TextRange /*range*/,
                                                      const std::string& /*replacement*/) {
    return true;
  }
  virtual bool textFieldShouldReturn(TextField& /*textField*/) { return true; }
};

// A one-line editable text. Typing (input only) goes to the first responder:
//   tap -> becomeFirstResponder: delegate should-begin, did-begin, EditingDidBegin;
//   each typed character: delegate should-change, the text changes, EditingChanged;
//   resign (endEditing): delegate should-end, did-end, EditingDidEnd.
// Setting the text in code sends nothing.
class TextField : public Control {
 public:
  TextField();
  explicit TextField(const Rect& frame);
  std::string kind() const override { return "TextField"; }

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(const std::string& placeholder) { placeholder_ = placeholder; }
  const Font& font() const { return font_; }
  void setFont(const Font& font) { font_ = font; }
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure) { secure_ = secure; }
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style) { borderStyle_ = style; }
  bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
  void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }
  // A view at the left inside the field (an icon, padding).
  const std::shared_ptr<View>& leftView() const { return leftView_; }
  void setLeftView(std::shared_ptr<View> view) { leftView_ = std::move(view); }

  // What the field shows: the text (a bullet per character with secure entry) or, when empty,
  // nothing (the placeholder is drawn in grey).
  std::string displayedText() const;

  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isEditing() const { return editing_; }

  // Input (the test driver and the simulator): typing at the end of the text, deleting the last
  // character, the return key. They act only on the first responder; return false otherwise or
  // when the delegate refuses.
  bool insertText(const std::string& text);
  bool deleteBackward();
  bool pressReturn();

  // Responder
  bool canBecomeFirstResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;

  // View
  std::string describeText() const override;
  std::string describeProperties() const override;

 private:
  bool replace(TextRange range, const std::string& replacement);

  std::string text_;
  std::string placeholder_;
  Font font_;
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  KeyboardType keyboardType_ = KeyboardType::Default;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  bool secure_ = false;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  bool clearsOnBeginEditing_ = false;
  std::shared_ptr<View> leftView_;
  std::weak_ptr<TextFieldDelegate> delegate_;
  bool editing_ = false;
};

}  // namespace ui
