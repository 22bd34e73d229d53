/*
 * Implements the bottom tab strip. It sizes itself against the screen's bottom edge, keeps its
 * items and the selected item, and takes each color from its own setting, else the shared
 * appearance, else a fixed default. A finished touch becomes an item index handed to onSelectItem.
 * The shared appearance is a function-local static that the registrar resets at the Values stage.
 */
#include "platform/ui/TabBar.h"

#include <algorithm>

#include "platform/foundation/ProcessState.h"

namespace ui {

// Spans the full screen width, with its top kHeight above the bottom: on a 320×568 screen the
// frame is {0, 519, 320, 49}.
TabBar::TabBar()
    : View(Rect{0, mainScreenBounds().height - kHeight, mainScreenBounds().width, kHeight}) {}

TabBar::Appearance& TabBar::appearance() {
  static Appearance shared;
  return shared;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::Values,
                                                    [] { TabBar::appearance().reset(); });

void TabBar::setItems(std::vector<TabBarItemPtr> items) {
  items_ = std::move(items);
  // A selection that is no longer among the new items is dropped, so selectedIndex reports -1
  // instead of a stale item.
  if (selected_ && std::find(items_.begin(), items_.end(), selected_) == items_.end()) {
    selected_.reset();
  }
}

int TabBar::selectedIndex() const {
  auto it = std::find(items_.begin(), items_.end(), selected_);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

Color TabBar::effectiveTintColor() const {
  if (ownTint_) return *ownTint_;
  if (appearance().tintColor()) return *appearance().tintColor();
  return Color::rgb(0, 122, 255);
}

Color TabBar::effectiveBarTintColor() const {
  if (ownBarTint_) return *ownBarTint_;
  if (appearance().barTintColor()) return *appearance().barTintColor();
  return Color::white(0.97);
}

Rect TabBar::frameForItem(std::size_t index) const {
  if (items_.empty() || index >= items_.size()) return Rect();
  // The slots are equal in width: with 4 items on a 320-wide bar each slot is 80 wide, and item 2
  // starts at x=160.
  double width = bounds().width / static_cast<double>(items_.size());
  return {width * static_cast<double>(index), 0, width, bounds().height};
}

void TabBar::touchesEnded(const TouchSet& touches, const Event&) {
  if (touches.empty() || !onSelectItem) return;
  Point p = touches.front().locationInView(this);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (frameForItem(i).contains(p)) {
      // The call goes through a copy, so replacing onSelectItem during the call
      // (setViewControllers does so) cannot destroy the function that is running.
      auto select = onSelectItem;
      select(i);
      return;
    }
  }
}

std::string TabBar::describeProperties() const {
  std::string out = " items=";
  for (std::size_t i = 0; i < items_.size(); ++i) {
    out += (i ? "," : "") + std::string("\"") + items_[i]->title() + "\"";
  }
  out += " selected=" + std::to_string(selectedIndex());
  out += " tint=" + effectiveTintColor().description();
  // The push-hiding is noted only when the hand-set hidden flag does not already account for the
  // bar being hidden.
  if (hiddenForPush_ && !isHidden()) out += " hidden-for-push";
  return out + View::describeProperties();
}

}  // namespace ui
