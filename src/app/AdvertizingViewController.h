#pragma once

#include <memory>

#include "app/AdvertizingView.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// The first-launch guide; its button builds the tab frame and records that the guide was passed.
class AdvertizingViewController : public ui::ViewController {
 public:
  AdvertizingViewController();

  // The button on the last picture.
  void tapAdButton();

  // ui::ViewController
  void viewDidLoad() override;

 private:
  std::shared_ptr<AdvertizingView> adView;  // the three pictures
};

}  // namespace velmorta
