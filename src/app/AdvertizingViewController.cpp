// The first-launch guide: opens the tab frame; sends nothing.
#include "app/AdvertizingViewController.h"

#include "app/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Geometry.h"

namespace velmorta {

AdvertizingViewController::AdvertizingViewController() = default;

void AdvertizingViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  adView = std::make_shared<AdvertizingView>(
      ui::Rect{0, 0, ui::mainScreenBounds().width, view()->frame().height});
  view()->addSubview(adView);
  // The button exists from construction even though the view adds it to a picture only when it
  // joins a superview, so it can be wired here.
  adView->commitButton->addTarget(*this, "tapAdButton", &AdvertizingViewController::tapAdButton);
}

void AdvertizingViewController::tapAdButton() {
  // The tab frame replaces the guide as root before the flag is stored. When the delegate is not
  // an AppDelegate, only the flag is stored.
  if (auto delegate = ui::Application::shared().delegateAs<AppDelegate>()) delegate->creatTabbar();
  auto& defaults = foundation::UserDefaults::standard();
  defaults.setBool(AppDelegate::kGuidePassedKey, true);
  defaults.synchronize();
}

}  // namespace velmorta
