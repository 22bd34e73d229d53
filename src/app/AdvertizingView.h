#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace velmorta {

// Three full-screen pictures on a paging scroll view; an invisible button near the bottom of the
// third one leaves the guide.
class AdvertizingView : public ui::View {
 public:
  explicit AdvertizingView(const ui::Rect& frame);

  // The guide's controller wires the button.
  std::shared_ptr<ui::Button> commitButton;  // invisible, near the bottom of the third picture
  std::shared_ptr<ui::ScrollView> scrollView;

  // ui::View
  void didMoveToSuperview() override;

 private:
  void build();

  bool built_ = false;
};

}  // namespace velmorta
