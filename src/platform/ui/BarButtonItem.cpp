/*
 * Describes a bar item either as a given view or as a title or image with a target and action. The
 * latter is turned into a system button the first time the bar asks for its view.
 */
#include "platform/ui/BarButtonItem.h"

#include <algorithm>

#include "platform/ui/Button.h"

namespace ui {

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView)
    : customView_(std::move(customView)) {}

BarButtonItem::BarButtonItem(const std::string& title, std::weak_ptr<const void> target,
                             const std::string& actionName, Action action)
    : title_(title),
      target_(std::move(target)),
      actionName_(actionName),
      action_(std::move(action)) {}

BarButtonItem::BarButtonItem(ImagePtr image, std::weak_ptr<const void> target,
                             const std::string& actionName, Action action)
    : image_(std::move(image)),
      target_(std::move(target)),
      actionName_(actionName),
      action_(std::move(action)) {}

std::shared_ptr<View> BarButtonItem::view() {
  // The made button is stored as customView_, so later calls return the same button. It carries
  // the title, image, enabled state and tag as they were at the first call, is at least 30 points
  // wide and 30 high, and gets a target only when an action was given.
  if (customView_) return customView_;
  auto button = std::make_shared<Button>(ButtonType::System);
  button->setTitle(title_);
  if (image_) button->setImage(image_);
  button->setEnabled(enabled_);
  button->setTag(tag_);
  button->setFrame({0, 0, std::max(30.0, button->sizeThatFits({}).width), 30});
  if (action_) button->addTarget(target_, actionName_, action_);
  customView_ = button;
  return customView_;
}

}  // namespace ui
