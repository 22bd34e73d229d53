#pragma once

#include <memory>

#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// The bill of a stopped charge: the order as the stop answer delivered it, the way to its pay page
// and a way back to the first tab. Its layout comes from the interface file named after the class.
class EndJoinOrderViewController : public BaseViewController {
 public:
  EndJoinOrderViewController();

  // The pay button: opens the pay page for this order.
  void userPayAction();
  // The coupon control; there are no coupons to choose from.
  void userCouponAction();
  // The left bar button: the first tab, with this stack back at its root.
  void showMainMenu();
  // The title-less right bar button: tells the server the order is to be paid by WeChat Pay.
  void showHomeAction();
  // Replaces the base screen's back button and adds the right button.
  void createNavigation();

  // Input, set before the push: the "order" of the stop answer.
  foundation::Json dic = foundation::Json::object();

  // ui::ViewController
  void viewDidLoad() override;

 private:
  // Outlets of the interface file.
  std::shared_ptr<ui::Label> p_orderNum;     // order number
  std::shared_ptr<ui::Label> p_stationName;  // station
  std::shared_ptr<ui::Label> p_place;        // station address
  std::shared_ptr<ui::Label> p_poleNum;      // pile name
  std::shared_ptr<ui::Label> p_time;         // charging period, minutes
  std::shared_ptr<ui::Label> p_dushu;        // energy, "度"
  std::shared_ptr<ui::Label> servePrice;     // service fee
  std::shared_ptr<ui::Label> p_money;        // energy fee
  std::shared_ptr<ui::Label> p_coupon;       // coupon, always none
  std::shared_ptr<ui::Label> p_amount;       // total
};

}  // namespace velmorta
