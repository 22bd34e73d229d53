#pragma once

#include <optional>

#include "platform/foundation/Url.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "资讯服务": asks the server for the news when it loads; shows nothing of it yet.
class InfoSerViewController : public BaseViewController {
 public:
  InfoSerViewController();

  // Inputs, set before the push.
  // The article the tab hands over; the page does not open it.
  std::optional<foundation::Url> URL;

  // ui::ViewController
  void viewDidLoad() override;

 private:
  void requestNews();
};

}  // namespace velmorta
