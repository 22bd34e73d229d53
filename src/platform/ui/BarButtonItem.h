#pragma once

#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace ui {

class View;

// An item of a navigation bar: a custom view, or a title or image with an action.
class BarButtonItem {
 public:
  // The bar shows `view` as it is (its origin is the bar's to choose).
  explicit BarButtonItem(std::shared_ptr<View> customView);
  // A plain item; the bar shows it as a system button that sends the action on a tap.
  BarButtonItem(const std::string& title, std::weak_ptr<const void> target,
                const std::string& actionName, Action action);
  BarButtonItem(ImagePtr image, std::weak_ptr<const void> target, const std::string& actionName,
                Action action);

  const std::shared_ptr<View>& customView() const { return customView_; }
  const std::string& title() const { return title_; }
  const ImagePtr& image() const { return image_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // The view the bar shows: the custom view, or a button made once for a plain item.
  std::shared_ptr<View> view();

 private:
  std::shared_ptr<View> customView_;
  std::string title_;
  ImagePtr image_;
  std::weak_ptr<const void> target_;
  std::string actionName_;
  Action action_;
  bool enabled_ = true;
  int tag_ = 0;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

}  // namespace ui
