#include "payment/PayOrderTableViewCell.h"

namespace velmorta {

namespace {

void showText(const std::shared_ptr<ui::Label>& label, const std::string& text) {
  if (label) label->setText(text);
}

}  // namespace

PayOrderTableViewCell::PayOrderTableViewCell() {
  outlet("p_orderNum", p_orderNum);
  outlet("p_stationName", p_stationName);
  outlet("p_place", p_place);
  outlet("p_poleNum", p_poleNum);
  outlet("p_time", p_time);
  outlet("p_dushu", p_dushu);
  outlet("p_price", p_price);
  outlet("servePrice", servePrice);
  outlet("p_money", p_money);
  outlet("p_coupon", p_coupon);
  outlet("p_amount", p_amount);
  outlet("p_payButton", p_payButton);
  action("userPayAction", [this](const ui::Sender&) { userPayAction(); });
  action("userCouponAction", [this](const ui::Sender&) { userCouponAction(); });
}

std::shared_ptr<PayOrderTableViewCell> PayOrderTableViewCell::create(
    const std::string& reuseIdentifier) {
  auto cell = ui::TableViewCell::fromInterfaceFile<PayOrderTableViewCell>("PayOrderTableViewCell");
  if (!cell) cell = std::make_shared<PayOrderTableViewCell>();
  cell->setReuseIdentifier(reuseIdentifier);
  if (cell->p_payButton) {
    cell->p_payButton->layer().setBorderColor(ui::Color::gray());
    cell->p_payButton->layer().setBorderWidth(0.5);
    cell->p_payButton->layer().setCornerRadius(5);
    cell->p_payButton->setClipsToBounds(true);
  }
  return cell;
}

void PayOrderTableViewCell::show(const PayModel& order) {
  showText(p_orderNum, order.orderId);
  showText(p_stationName, order.stationName);
  showText(p_place, order.location);
  showText(p_poleNum, order.userPile);
  showText(p_time, order.period + "分钟");
  showText(p_dushu, order.electricityAmount + "度");
  showText(p_price, order.electricityPrice + "元");
  showText(servePrice, order.serviceCharge + "元");
  showText(p_money, order.electricityConsuption + "元");
  showText(p_coupon, "0元");
  showText(p_amount, order.totalConsumption + "元");
}

void PayOrderTableViewCell::userPayAction() {}

void PayOrderTableViewCell::userCouponAction() {}

}  // namespace velmorta
