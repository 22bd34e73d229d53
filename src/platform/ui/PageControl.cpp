/*
 * A static initializer registers the "PageControl" kind with InterfaceLoader, so interface files
 * can build the control and set its page count, current page and single-page hiding. The setters
 * keep currentPage within the page range. A tap steps one page and sends the value-changed event
 * only when the step lands inside that range.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/foundation/Json.h"
#include "platform/ui/InterfaceLoader.h"

namespace ui {
namespace {

// {"kind": "PageControl", "numberOfPages": 3, "currentPage": 0, "hidesForSinglePage": true}
[[maybe_unused]] const bool kRegistered = [] {
  // This runs during static initialization; kRegistered exists only to force the call.
  InterfaceLoader::registerKind(
      "PageControl", [](const foundation::Json&) { return std::make_shared<PageControl>(); },
      [](View& view, const foundation::Json& node) {
        auto* control = dynamic_cast<PageControl*>(&view);
        if (!control) return;
        // The page count is applied before the current page, so the clamp uses the new count. With
        // {"numberOfPages": 3, "currentPage": 2} the page is 2; the other order would first clamp
        // 2 against 0 pages to 0.
        if (node["numberOfPages"].isNumber()) {
          control->setNumberOfPages(static_cast<int>(foundation::integer(node["numberOfPages"])));
        }
        if (node["currentPage"].isNumber()) {
          control->setCurrentPage(static_cast<int>(foundation::integer(node["currentPage"])));
        }
        if (node["hidesForSinglePage"].isBool()) {
          control->setHidesForSinglePage(node["hidesForSinglePage"].asBool());
        }
      });
  return true;
}();

}  // namespace

void PageControl::setNumberOfPages(int pages) {
  numberOfPages_ = std::max(0, pages);
  // Clamps the current page again when the count shrinks. For example, 5 pages on page 4 set to 3
  // pages leaves page 2.
  setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page) {
  // With zero pages the range is 0 ... 0, so the page is 0.
  currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
}

void PageControl::touchesEnded(const TouchSet& touches, const Event& event) {
  auto self = shared_from_this();  // an action may remove this control
  int page = currentPage_;
  if (isEnabled() && !touches.empty()) {
    const Point at = touches.front().locationInView(this);
    // A tap outside the bounds keeps the page; a tap exactly at midX counts as the right half.
    if (bounds().contains(at)) page += at.x >= bounds().midX() ? 1 : -1;
  }
  Control::touchesEnded(touches, event);
  // A step past either end sends nothing. For example, a left tap on page 0 gives -1.
  if (page == currentPage_ || page < 0 || page >= numberOfPages_) return;
  currentPage_ = page;
  sendActionsForControlEvents(ControlEventValueChanged, event);
}

bool PageControl::isEffectivelyHidden() const {
  return Control::isEffectivelyHidden() || (hidesForSinglePage_ && numberOfPages_ <= 1);
}

std::string PageControl::describeProperties() const {
  return " pages=" + std::to_string(numberOfPages_) + " current=" + std::to_string(currentPage_) +
         Control::describeProperties();
}

}  // namespace ui
