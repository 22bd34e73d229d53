/*
 * Makes the alert with the fixed "提示" title and tags it, so a delegate shared by several alerts
 * can tell them apart. It then shows the alert at once and returns it.
 */
#include "widgets/TipAlert.h"

namespace velmorta {

std::shared_ptr<ui::AlertView> showTipAlert(std::weak_ptr<ui::AlertViewDelegate> delegate,
                                            const std::string& message,
                                            const std::string& cancelTitle, int tag,
                                            std::vector<std::string> otherTitles) {
  auto alert = std::make_shared<ui::AlertView>("提示", message, std::move(delegate), cancelTitle,
                                               std::move(otherTitles));
  alert->setTag(tag);
  alert->show();
  return alert;
}

}  // namespace velmorta
