/*
 * Binds four labels by outlet name and fills them from a PayModel, with "元" added to the total
 * (for example "25" shows as "25元"); a label missing from the interface file is skipped.
 */
#include "payment/FinishsTableViewCell.h"

namespace velmorta {

FinishsTableViewCell::FinishsTableViewCell() {
  outlet("f_stationName", f_stationName);
  outlet("f_orderNum", f_orderNum);
  outlet("f_money", f_money);
  outlet("f_creatTime", f_creatTime);
}

std::shared_ptr<FinishsTableViewCell> FinishsTableViewCell::create(
    const std::string& reuseIdentifier) {
  auto cell =
      ui::TableViewCell::loadCell<FinishsTableViewCell>("FinishsTableViewCell", reuseIdentifier);
  return cell;
}

void FinishsTableViewCell::show(const PayModel& order) {
  if (f_stationName) f_stationName->setText(order.stationName);
  if (f_orderNum) f_orderNum->setText(order.orderId);
  if (f_money) f_money->setText(order.totalConsumption + "元");
  if (f_creatTime) f_creatTime->setText(order.creatTime);
}

}  // namespace velmorta
