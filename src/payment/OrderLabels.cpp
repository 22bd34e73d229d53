/*
 * Fills an order's labels from a PayModel. Fee and quantity fields get their unit appended, and a
 * label the interface file lacks is skipped.
 */
#include "payment/OrderLabels.h"

namespace velmorta {

void OrderLabels::show(const std::shared_ptr<ui::Label>& label, const std::string& text) {
  if (label) label->setText(text);
}

void OrderLabels::show(const PayModel& order) const {
  show(p_orderNum, order.orderId);
  show(p_stationName, order.stationName);
  show(p_place, order.location);
  show(p_poleNum, order.userPile);
  // The unit is appended to the text, so period "45" shows "45分钟" and an empty period shows only
  // "分钟".
  show(p_time, order.period + "分钟");
  show(p_dushu, order.electricityAmount + "度");
  show(servePrice, order.serviceCharge + "元");
  show(p_money, order.electricityConsuption + "元");
  show(p_amount, order.totalConsumption + "元");
}

}  // namespace velmorta
