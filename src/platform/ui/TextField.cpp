/*
 * Implements single-line text editing. Focus changes go through becomeFirstResponder and
 * resignFirstResponder, which consult the delegate before handing off to Responder. Every edit
 * (insertText, deleteBackward) funnels through replace, which asks the delegate and then rewrites
 * the text in UTF-16 units. Edits and return presses are refused unless the field is first
 * responder, so a tap or an explicit focus must come first; setText only marks the field as
 * changed for Presentation.
 */
#include "platform/ui/TextField.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Presentation.h"

namespace ui {

std::string toString(KeyboardType type) {
  switch (type) {
    case KeyboardType::Default:
      return "default";
    case KeyboardType::NumberPad:
      return "numberPad";
    case KeyboardType::EmailAddress:
      return "emailAddress";
    case KeyboardType::NumbersAndPunctuation:
      return "numbersAndPunctuation";
    case KeyboardType::PhonePad:
      return "phonePad";
    case KeyboardType::DecimalPad:
      return "decimalPad";
  }
  return "default";
}

namespace {

// The UTF-16 range of the last whole character, as a keyboard's delete key takes it: an emoji, a
// flag or a letter with its marks, never half of one.
TextRange lastCharacter(const std::string& text) {
  // Example: for "ab" followed by a two-unit emoji, the text is 4 units long and the last
  // character 2, giving the range {2, 2}.
  const std::size_t units = foundation::lastCharacterLength(text);
  return {foundation::utf16Length(text) - units, units};
}

std::string replaced(const std::string& text, TextRange range, const std::string& replacement) {
  std::u16string units = foundation::toUtf16(text);
  // Both ends are clamped to the text, so range {10, 5} on a 4-unit text inserts at 4 and removes
  // nothing.
  std::size_t from = std::min(range.location, units.size());
  std::size_t count = std::min(range.length, units.size() - from);
  units.replace(from, count, foundation::toUtf16(replacement));
  return foundation::fromUtf16(units);
}

}  // namespace

TextField::TextField() = default;

TextField::TextField(const Rect& frame) : Control(frame) {}

void TextField::setText(const std::string& text) {
  text_ = text;
  Presentation::noteChange(*this);
}

// Secure entry shows one bullet per UTF-16 unit of the text.
std::string TextField::displayedText() const {
  if (!secure_) return text_;
  std::string bullets;
  std::size_t count = foundation::utf16Length(text_);
  for (std::size_t i = 0; i < count; ++i) bullets += "\u2022";
  return bullets;
}

bool TextField::canBecomeFirstResponder() const {
  return isEnabled();
}

bool TextField::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  // The strong self keeps the field alive while delegate callbacks and actions run, in case one of
  // them drops its last owner.
  auto self = std::static_pointer_cast<TextField>(shared_from_this());
  auto d = delegate();
  // The delegate can veto before focus moves; editing_ is set only after Responder accepts, then
  // the text is cleared if asked, then did-begin and EditingDidBegin follow, in that order.
  if (d && !d->textFieldShouldBeginEditing(*this)) return false;
  if (!Responder::becomeFirstResponder()) return false;
  editing_ = true;
  if (clearsOnBeginEditing_) text_.clear();
  if (d) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(ControlEventEditingDidBegin);
  return true;
}

bool TextField::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  auto self = std::static_pointer_cast<TextField>(shared_from_this());
  auto d = delegate();
  // Same order on the way out: veto, Responder hand-off, then did-end and EditingDidEnd; a refused
  // resign leaves the field focused and editing.
  if (d && !d->textFieldShouldEndEditing(*this)) return false;
  if (!Responder::resignFirstResponder()) return false;
  editing_ = false;
  if (d) d->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(ControlEventEditingDidEnd);
  return true;
}

void TextField::touchesEnded(const TouchSet& touches, const Event& event) {
  auto self = shared_from_this();
  Control::touchesEnded(touches, event);
  // Control's handling runs first; focus follows only when the touch ends inside an enabled field,
  // so lifting the finger outside does not focus it.
  if (isEnabled() && !touches.empty() && bounds().contains(touches.front().locationInView(this))) {
    becomeFirstResponder();
  }
}

bool TextField::replace(TextRange range, const std::string& replacement) {
  if (!isFirstResponder()) return false;
  auto self = shared_from_this();
  auto d = delegate();
  // A refusal leaves the text untouched and sends no EditingChanged.
  if (d && !d->textFieldShouldChangeCharactersInRange(*this, range, replacement)) return false;
  text_ = replaced(text_, range, replacement);
  sendActionsForControlEvents(ControlEventEditingChanged);
  return true;
}

bool TextField::insertText(const std::string& text) {
  std::size_t end = foundation::utf16Length(text_);
  // Typing always appends: the range is the empty one at the end of the text, in UTF-16 units.
  return replace({end, 0}, text);
}

bool TextField::deleteBackward() {
  // An empty field returns false without consulting the delegate.
  if (text_.empty() || !isFirstResponder()) return false;
  return replace(lastCharacter(text_), "");
}

bool TextField::pressReturn() {
  if (!isFirstResponder()) return false;
  auto self = shared_from_this();
  // Sends EditingDidEndOnExit without resigning focus.
  if (auto d = delegate()) d->textFieldShouldReturn(*this);
  sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
  return true;
}

std::string TextField::describeText() const {
  // Empty text describes as nothing; otherwise the displayed form is quoted, so secure fields dump
  // bullets.
  if (text_.empty()) return {};
  return "\"" + displayedText() + "\"";
}

std::string TextField::describeProperties() const {
  std::string out;
  if (!placeholder_.empty()) out += " placeholder=\"" + placeholder_ + "\"";
  out += " font=" + font_.description();
  if (keyboardType_ != KeyboardType::Default) out += " keyboard=" + toString(keyboardType_);
  if (secure_) out += " secure";
  if (alignment_ != TextAlignment::Natural && alignment_ != TextAlignment::Left) {
    out += " align=" + toString(alignment_);
  }
  if (borderStyle_ != TextBorderStyle::None)
    out += " border-style=" + std::to_string(int(borderStyle_));
  if (isFirstResponder()) out += " focused";
  return out + Control::describeProperties();
}

}  // namespace ui
