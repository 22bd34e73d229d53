#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/BarButtonItem.h"

namespace ui {

class View;

// What a screen shows in the navigation bar while it is on top: a title or title view and the
// items at the left and right. The bar follows changes at once.
class NavigationItem {
 public:
  NavigationItem() = default;

  // The title; when never set, the screen's title.
  std::string title() const;
  void setTitle(const std::string& title);
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);
  const BarButtonItemPtr& leftBarButtonItem() const { return left_; }
  void setLeftBarButtonItem(BarButtonItemPtr item);
  const BarButtonItemPtr& rightBarButtonItem() const { return right_; }
  void setRightBarButtonItem(BarButtonItemPtr item);
  // The back item that screens pushed above this one show (the platform's own back button).
  const BarButtonItemPtr& backBarButtonItem() const { return back_; }
  void setBackBarButtonItem(BarButtonItemPtr item);
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides);

  // Wiring to the owning screen and the bar (set by the platform).
  void setFallbackTitle(std::function<std::string()> fallback) {
    fallbackTitle_ = std::move(fallback);
  }
  void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
  // Tells the bar to show the item again (the screen's title changed).
  void refresh() { changed(); }

 private:
  void changed();

  std::string title_;
  bool hasTitle_ = false;
  std::shared_ptr<View> titleView_;
  BarButtonItemPtr left_;
  BarButtonItemPtr right_;
  BarButtonItemPtr back_;
  bool hidesBackButton_ = false;
  std::function<std::string()> fallbackTitle_;
  std::function<void()> onChange_;
};

}  // namespace ui
