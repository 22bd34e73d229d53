#pragma once

#include <memory>

#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "订单信息": the details of one paid order. Its layout comes from the interface file named
// after the class; it sends nothing.
class PayFinishViewController : public BaseViewController {
 public:
  PayFinishViewController();

  // Input, set before the push: the order, an element of the paid orders' "data".
  foundation::Json dic = foundation::Json::object();

  // ui::ViewController
  void viewDidLoad() override;

 private:
  // Outlets of the interface file.
  std::shared_ptr<ui::Label> p_orderNum;     // order id
  std::shared_ptr<ui::Label> p_stationName;  // station
  std::shared_ptr<ui::Label> p_place;        // station address
  std::shared_ptr<ui::Label> p_poleNum;      // pile used
  std::shared_ptr<ui::Label> p_time;         // charging time, "分钟"
  std::shared_ptr<ui::Label> p_dushu;        // energy, "度"
  std::shared_ptr<ui::Label> servePrice;     // service fee
  std::shared_ptr<ui::Label> p_money;        // energy cost
  std::shared_ptr<ui::Label> p_amount;       // total paid
};

}  // namespace velmorta
