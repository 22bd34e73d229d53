#pragma once

#include <memory>

#include "app/AdvertizingView.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// The first-launch guide; its button builds the tab frame and records that the guide was passed.
class AdvertizingViewController : public ui::ViewController {
 public:
  AdvertizingViewController();

  void tapAdButton();

  std::shared_ptr<AdvertizingView> adView;

  // ui::ViewController
  void viewDidLoad() override;
};

}  // namespace velmorta
