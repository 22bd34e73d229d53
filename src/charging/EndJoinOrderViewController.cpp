// The bill opens the pay page (PayViewController) and returns to the first tab; it sends
// "/changeOrderStatusAPP.ajax" from its right bar button.
#include "charging/EndJoinOrderViewController.h"

#include <string>

#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "payment/PayViewController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

namespace velmorta {

// Binds each named outlet to its label member and each named action to its handler. viewDidLoad
// later fills only the labels that were bound and skips any that stayed null.
EndJoinOrderViewController::EndJoinOrderViewController() {
  outlet("p_orderNum", p_orderNum);
  outlet("p_stationName", p_stationName);
  outlet("p_place", p_place);
  outlet("p_poleNum", p_poleNum);
  outlet("p_time", p_time);
  outlet("p_dushu", p_dushu);
  outlet("servePrice", servePrice);
  outlet("p_money", p_money);
  outlet("p_coupon", p_coupon);
  outlet("p_amount", p_amount);
  action("userPayAction", &EndJoinOrderViewController::userPayAction);
  action("userCouponAction", &EndJoinOrderViewController::userCouponAction);
}

void EndJoinOrderViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("订单");
  createNavigation();

  // Logs the whole order dictionary before any label is filled.
  foundation::Log::info(dic.dump());
  auto show = [](const std::shared_ptr<ui::Label>& label, const std::string& text) {
    if (label) label->setText(text);
  };
  // Reads one key of `dic` as text. Each label below gets that text with its unit appended, so an
  // absent key shows just the unit, such as "度".
  auto value = [this](const char* key) { return foundation::text(dic[key]); };
  show(p_orderNum, value("orderId"));
  show(p_stationName, value("stationName"));
  show(p_place, value("location"));
  show(p_poleNum, value("pileName"));
  show(p_time, value("chargingPeriod"));
  show(p_dushu, value("electricityAmount") + "度");
  // An order without a service fee shows none rather than a bare unit.
  const std::string service = value("serviceCharge");
  // For example, a service charge of "" shows "0元", and "3.5" shows "3.5元".
  show(servePrice, (service.empty() ? "0" : service) + "元");
  show(p_money, value("electricityConsuption") + "元");
  // The coupon always shows "0元", whatever `dic` holds.
  show(p_coupon, "0元");
  show(p_amount, value("totalConsumption") + "元");
}

void EndJoinOrderViewController::createNavigation() {
  const double W = ui::mainScreenBounds().width;

  // A 13-by-25 back button at x 10. Tapping it runs showMainMenu, not a plain pop.
  auto left = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 0, 13, 25});
  left->setBackgroundImage(ui::Image::named("返回图标"), ui::ControlStateNormal);
  left->addTarget(*this, "showMainMenu", &EndJoinOrderViewController::showMainMenu);
  navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(left));

  // Shows nothing, yet its square still answers taps.
  auto right = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{W - 50, 0, 40, 40});
  right->setTitle("", ui::ControlStateNormal);
  right->setTitleColor(ui::Color::black(), ui::ControlStateNormal);
  // Tapping the invisible square runs showHomeAction, which posts the order status change.
  right->addTarget(*this, "showHomeAction", &EndJoinOrderViewController::showHomeAction);
  navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(right));
}

// Hands the pay page three values from the same `dic` the bill shows, each as text: the total, the
// order id and "userStation". The page is pushed only when this screen sits on a navigation stack.
void EndJoinOrderViewController::userPayAction() {
  auto pay = std::make_shared<PayViewController>();
  pay->moneyStr = foundation::text(dic["totalConsumption"]);
  pay->orderId = foundation::text(dic["orderId"]);
  pay->stationId = foundation::text(dic["userStation"]);
  if (auto nav = navigationController()) nav->pushViewController(pay, true);
}

void EndJoinOrderViewController::userCouponAction() {}

void EndJoinOrderViewController::showMainMenu() {
  // The navigation controller is fetched before the tab switch and popped to its root after it.
  // The bill's stack is reset while the first tab is selected.
  auto nav = navigationController();
  if (auto tabs = tabBarController()) tabs->setSelectedIndex(0);
  if (nav) nav->popToRootViewControllerAnimated(true);
}

void EndJoinOrderViewController::showHomeAction() {
  // The success handler ignores the answer, and a failure is only logged. The window overlay
  // covers the screen while the request runs.
  postFor(
      *this, "/changeOrderStatusAPP.ajax",
      {{"userPhone", LoginState::userPhone()},
       {"orderId", foundation::text(dic["orderId"])},
       {"payType", "WXPAY"}},
      [](EndJoinOrderViewController&, const Answer&) {}, LogFailure{"数据请求失败"},
      Overlay::Window);
}

}  // namespace velmorta
