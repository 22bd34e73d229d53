/*
 * Each setter stores its value and then calls changed(), which runs the onChange callback when one
 * is set, so whoever wired the item redraws at once.
 */
#include "platform/ui/NavigationItem.h"

namespace ui {

std::string NavigationItem::title() const {
  // A title that was set wins even when it is empty. Otherwise the fallback is used, and with no
  // fallback the result is the empty title_.
  if (hasTitle_ || !fallbackTitle_) return title_;
  return fallbackTitle_();
}

void NavigationItem::setTitle(const std::string& title) {
  title_ = title;
  hasTitle_ = true;
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItemPtr item) {
  left_ = std::move(item);
  changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItemPtr item) {
  right_ = std::move(item);
  changed();
}

void NavigationItem::setBackBarButtonItem(BarButtonItemPtr item) {
  back_ = std::move(item);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides) {
  hidesBackButton_ = hides;
  changed();
}

void NavigationItem::changed() {
  if (onChange_) onChange_();
}

}  // namespace ui
