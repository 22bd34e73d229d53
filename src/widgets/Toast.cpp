/*
 * Builds a text-only HUD over the given view. A null view shows nothing and returns null.
 */
#include "widgets/Toast.h"

#include "platform/ui/Geometry.h"

namespace velmorta {

std::shared_ptr<ui::ProgressHUD> showToast(const std::shared_ptr<ui::View>& view,
                                           const std::string& text, ToastPlace place) {
  if (!view) return nullptr;
  auto hud = std::make_shared<ui::ProgressHUD>(view);
  hud->setColor(ui::Color::lightGray());
  hud->setLabelText(text);
  hud->show(true);
  // The HUD hides itself after kToastDuration seconds and is removed on hide, so the view's
  // subviews end as they began.
  hud->hide(true, kToastDuration);
  // With a 667-high screen the box sits 266.8 points below the centre.
  if (place == ToastPlace::BelowCentre) hud->setYOffset(0.4 * ui::mainScreenBounds().height);
  hud->setLabelFont(ui::Font::systemFont(14));
  hud->setMode(ui::ProgressHUDMode::Text);
  hud->setRemoveFromSuperViewOnHide(true);
  view->addSubview(hud);
  return hud;
}

}  // namespace velmorta
