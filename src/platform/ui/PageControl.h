#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace ui {

// A row of dots, one per page, the current one marked. A tap on the right half of the control
// moves to the next page and a tap on the left half to the previous one, sending
// ControlEventValueChanged; setting the page in code sends nothing.
class PageControl : public Control {
 public:
  PageControl() = default;
  explicit PageControl(const Rect& frame) : Control(frame) {}
  std::string kind() const override { return "PageControl"; }

  int numberOfPages() const { return numberOfPages_; }
  void setNumberOfPages(int pages);
  // Kept within 0 ... numberOfPages - 1.
  int currentPage() const { return currentPage_; }
  void setCurrentPage(int page);
  // With this set a control of one page (or none) shows nothing.
  bool hidesForSinglePage() const { return hidesForSinglePage_; }
  void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }
  const Color& pageIndicatorTintColor() const { return pageIndicatorTintColor_; }
  void setPageIndicatorTintColor(const Color& color) { pageIndicatorTintColor_ = color; }
  const Color& currentPageIndicatorTintColor() const { return currentPageIndicatorTintColor_; }
  void setCurrentPageIndicatorTintColor(const Color& color) {
    currentPageIndicatorTintColor_ = color;
  }

  // Control
  void touchesEnded(const TouchSet& touches, const Event& event) override;

  // View
  bool isEffectivelyHidden() const override;
  std::string describeProperties() const override;

 private:
  int numberOfPages_ = 0;
  int currentPage_ = 0;
  bool hidesForSinglePage_ = false;
  Color pageIndicatorTintColor_ = Color::white(1.0, 0.2);
  Color currentPageIndicatorTintColor_ = Color::white();
};

}  // namespace ui
