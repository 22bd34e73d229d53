/*
 * Holds an alert's texts and buttons and puts it up on the main window. show hands the window a
 * shared reference. Dismissing removes the alert from the window and then reports didDismiss to
 * the weak delegate. pressButtonAtIndex sends a clicked report before that, so a press gives
 * clicked and then didDismiss, both with the same index.
 */
#include "platform/ui/AlertView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Window.h"

namespace ui {

AlertView::AlertView(std::string title, std::string message,
                     std::weak_ptr<AlertViewDelegate> delegate, std::string cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
  if (!cancelButtonTitle.empty()) {
    buttons_.push_back(std::move(cancelButtonTitle));
    cancelIndex_ = 0;
  }
  for (auto& other : otherButtonTitles) buttons_.push_back(std::move(other));
}

// Appends after the existing buttons, even after the cancel button. Example: cancel "No", then
// adding "Yes" returns 1.
int AlertView::addButtonWithTitle(const std::string& title) {
  buttons_.push_back(title);
  return static_cast<int>(buttons_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
  if (index < 0 || index >= numberOfButtons()) return {};
  return buttons_[static_cast<std::size_t>(index)];
}

int AlertView::indexOfButton(const std::string& title) const {
  for (int i = 0; i < numberOfButtons(); ++i) {
    if (buttons_[static_cast<std::size_t>(i)] == title) return i;
  }
  return -1;
}

void AlertView::show() {
  // An alert is shown only once at a time. Without a main window it logs a warning and stays
  // hidden.
  if (visible_) return;
  auto window = Window::mainWindow();
  if (!window) {
    foundation::Log::warning("alert without a window: " + description());
    return;
  }
  visible_ = true;
  window_ = window;
  window->addAlert(shared_from_this());
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool) {
  if (!visible_) return;
  // Keeps the alert alive while the window drops its reference and while the delegate is called.
  auto self = shared_from_this();
  visible_ = false;
  if (auto window = window_.lock()) window->removeAlert(this);
  if (auto d = delegate()) d->alertViewDidDismissWithButtonIndex(*this, buttonIndex);
}

bool AlertView::pressButtonAtIndex(int index) {
  if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
  auto self = shared_from_this();
  if (auto d = delegate()) d->alertViewClickedButtonAtIndex(*this, index);
  dismissWithClickedButtonIndex(index, true);
  return true;
}

std::string AlertView::description() const {
  std::string out = title_ + " | " + message_ + " | [";
  for (std::size_t i = 0; i < buttons_.size(); ++i) out += (i ? ", " : "") + buttons_[i];
  out += "]";
  // Example: tag 3 adds " tag=3", and tag 0 adds nothing.
  if (tag_ != 0) out += " tag=" + std::to_string(tag_);
  return out;
}

}  // namespace ui
