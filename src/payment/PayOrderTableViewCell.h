#pragma once

#include <memory>
#include <string>

#include "payment/OrderLabels.h"
#include "payment/PayModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceOwner.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace velmorta {

// One unpaid order of the order lists: where and how long it charged, what it cost, and a pay
// button. Its layout comes from the interface file named after the class.
class PayOrderTableViewCell : public ui::TableViewCell, public ui::InterfaceOwner {
 public:
  PayOrderTableViewCell();
  // A cell laid out by its interface file (a bare cell when the file is missing).
  static std::shared_ptr<PayOrderTableViewCell> create(const std::string& reuseIdentifier);

  // Shows the order; every label is set, so nothing of a row shown before stays.
  void show(const PayModel& order);
  // The pay button, which the list page gives its own action (null without the interface file).
  const std::shared_ptr<ui::Button>& payButton() const { return p_payButton; }

  // The cell's own actions; the list page's action on the pay button is what pays.
  void userPayAction();
  void userCouponAction();

  // ui::InterfaceOwner
  std::weak_ptr<const void> actionTarget() const override { return weak_from_this(); }

 private:
  // Outlets of the interface file.
  OrderLabels labels;
  std::shared_ptr<ui::Label> p_price;   // energy price
  std::shared_ptr<ui::Label> p_coupon;  // coupon, always none
  std::shared_ptr<ui::Button> p_payButton;
};

}  // namespace velmorta
