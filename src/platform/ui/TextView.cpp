/*
 * Multi-line editable text built on ScrollView. Focus goes through the delegate's should/did pairs
 * around Responder, and input appends to or trims the end of the text, then tells the delegate
 * with textViewDidChange. Unlike TextField, no control events are sent and the delegate is only
 * told of edits, not asked first.
 */
#include "platform/ui/TextView.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Presentation.h"

namespace ui {

TextView::TextView() = default;

TextView::TextView(const Rect& frame) : ScrollView(frame) {}

void TextView::setText(const std::string& text) {
  text_ = text;
  Presentation::noteChange(*this);
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
  // The same delegate is handed to the scroll view so scrolling callbacks reach it; the weak copy
  // kept here serves the text callbacks.
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
}

bool TextView::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  auto self = shared_from_this();
  auto d = delegate();
  if (d && !d->textViewShouldBeginEditing(*this)) return false;
  if (!Responder::becomeFirstResponder()) return false;
  editing_ = true;
  if (d) d->textViewDidBeginEditing(*this);
  return true;
}

bool TextView::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  auto self = shared_from_this();
  auto d = delegate();
  if (d && !d->textViewShouldEndEditing(*this)) return false;
  if (!Responder::resignFirstResponder()) return false;
  editing_ = false;
  if (d) d->textViewDidEndEditing(*this);
  return true;
}

// No base touchesEnded runs here; a touch ending inside the bounds asks for focus, which
// canBecomeFirstResponder limits to editable views.
void TextView::touchesEnded(const TouchSet& touches, const Event&) {
  if (!touches.empty() && bounds().contains(touches.front().locationInView(this))) {
    becomeFirstResponder();
  }
}

bool TextView::insertText(const std::string& text) {
  if (!isFirstResponder()) return false;
  auto self = shared_from_this();
  text_ += text;
  if (auto d = delegate()) d->textViewDidChange(*this);
  return true;
}

bool TextView::deleteBackward() {
  // Example: "a" followed by a two-unit emoji is 3 units long; removing the last 2 leaves "a".
  if (!isFirstResponder() || text_.empty()) return false;
  auto self = shared_from_this();
  // A whole character, counted as the field counts it (a byte that is no character is one).
  const std::size_t units = foundation::lastCharacterLength(text_);
  text_ = foundation::substringUtf16(text_, 0, foundation::utf16Length(text_) - units);
  if (auto d = delegate()) d->textViewDidChange(*this);
  return true;
}

std::string TextView::describeText() const {
  // Empty text describes as nothing, otherwise the text in quotes.
  if (text_.empty()) return {};
  return "\"" + text_ + "\"";
}

std::string TextView::describeProperties() const {
  std::string out = " font=" + font_.description();
  if (!editable_) out += " read-only";
  if (isFirstResponder()) out += " focused";
  return out + ScrollView::describeProperties();
}

}  // namespace ui
