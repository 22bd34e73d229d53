/*
 * Builds a table cell for one unpaid order. The constructor binds the OrderLabels, price, coupon
 * and pay-button outlets and the two actions by name. create loads the interface file and styles
 * the pay button. show fills every label from a PayModel.
 */
#include "payment/PayOrderTableViewCell.h"

namespace velmorta {

PayOrderTableViewCell::PayOrderTableViewCell() {
  // Each label OrderLabels holds is bound under the name that each passes with it.
  labels.each([this](const char* name, std::shared_ptr<ui::Label>& label) { outlet(name, label); });
  outlet("p_price", p_price);
  outlet("p_coupon", p_coupon);
  outlet("p_payButton", p_payButton);
  action("userPayAction", &PayOrderTableViewCell::userPayAction);
  action("userCouponAction", &PayOrderTableViewCell::userCouponAction);
}

std::shared_ptr<PayOrderTableViewCell> PayOrderTableViewCell::create(
    const std::string& reuseIdentifier) {
  auto cell =
      ui::TableViewCell::loadCell<PayOrderTableViewCell>("PayOrderTableViewCell", reuseIdentifier);
  // The border styling runs only when the interface file supplied the button; without it
  // p_payButton stays null and is left alone.
  if (cell->p_payButton) {
    cell->p_payButton->layer().setBorderColor(ui::Color::gray());
    cell->p_payButton->layer().setBorderWidth(0.5);
    cell->p_payButton->layer().setCornerRadius(5);
    cell->p_payButton->setClipsToBounds(true);
  }
  return cell;
}

void PayOrderTableViewCell::show(const PayModel& order) {
  labels.show(order);
  // The price shows as the model's electricityPrice with "元" appended, e.g. "12.5" shows as
  // "12.5元".
  OrderLabels::show(p_price, order.electricityPrice + "元");
  OrderLabels::show(p_coupon, "0元");
}

void PayOrderTableViewCell::userPayAction() {}

void PayOrderTableViewCell::userCouponAction() {}

}  // namespace velmorta
