/*
 * Keeps a sheet's button titles and visibility and ties the sheet to a window. showInView hands
 * the sheet to the view's window, or to the main window. A press tells the delegate and then
 * dismisses the sheet, which takes it off that window. The view, the window and the delegate are
 * all held weakly, so the sheet keeps none of them alive.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/foundation/Log.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::string cancelButtonTitle, std::string destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), delegate_(std::move(delegate)) {
  // An empty title means there is no such button. Example: destructive "Delete", others {A, B} and
  // cancel "Cancel" give [Delete, A, B, Cancel], with destructive index 0 and cancel index 3.
  if (!destructiveButtonTitle.empty()) {
    destructiveIndex_ = 0;
    buttons_.push_back(std::move(destructiveButtonTitle));
  }
  for (auto& other : otherButtonTitles) buttons_.push_back(std::move(other));
  if (!cancelButtonTitle.empty()) {
    cancelIndex_ = static_cast<int>(buttons_.size());
    buttons_.push_back(std::move(cancelButtonTitle));
  }
}

std::string ActionSheet::buttonTitleAtIndex(int index) const {
  if (index < 0 || index >= numberOfButtons()) return {};
  return buttons_[static_cast<std::size_t>(index)];
}

int ActionSheet::indexOfButton(const std::string& title) const {
  // When titles repeat, the first match wins.
  for (int i = 0; i < numberOfButtons(); ++i) {
    if (buttons_[static_cast<std::size_t>(i)] == title) return i;
  }
  return -1;
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
  // A second show while the sheet is up is ignored. With no window at all, the sheet logs a
  // warning and stays hidden.
  if (visible_) return;
  auto window = view ? view->window() : nullptr;
  if (!window) window = Window::mainWindow();
  if (!window) {
    foundation::Log::warning("action sheet without a window: " + description());
    return;
  }
  visible_ = true;
  view_ = view;
  window_ = window;
  window->addActionSheet(shared_from_this());
}

void ActionSheet::dismissWithClickedButtonIndex(int, bool) {
  if (!visible_) return;
  // Keeps the sheet alive in case the window held its last shared reference.
  auto self = shared_from_this();
  visible_ = false;
  if (auto window = window_.lock()) window->removeActionSheet(this);
}

bool ActionSheet::pressButtonAtIndex(int index) {
  if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
  auto self = shared_from_this();
  // The delegate runs before the dismissal, so it still sees the sheet as visible.
  if (auto d = delegate()) d->actionSheetClickedButtonAtIndex(*this, index);
  dismissWithClickedButtonIndex(index, true);
  return true;
}

std::string ActionSheet::description() const {
  std::string out = title_ + " | [";
  for (std::size_t i = 0; i < buttons_.size(); ++i) out += (i ? ", " : "") + buttons_[i];
  return out + "]";
}

}  // namespace ui
