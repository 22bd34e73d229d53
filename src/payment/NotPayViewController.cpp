// Opens nothing itself: its pay buttons ask the order screen to open the pay page. Sends
// "/getAllOrderByStatusAPP.ajax" for the unpaid orders.
#include "payment/NotPayViewController.h"

#include <cstddef>

#include "payment/PayOrderTableViewCell.h"

namespace velmorta {

NotPayViewController::NotPayViewController()
    : OrderListViewController({.orderStatus = "UNPAYED",
                               .emptyText = "未发现可支付订单",
                               .rowHeight = kRowHeight,
                               .refusedLog = "没有支付订单"}) {}

std::shared_ptr<ui::TableViewCell> NotPayViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PayOrderTableViewCell>(
      table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) {
    cell = PayOrderTableViewCell::create(kReuseIdentifier);
    // Once per cell: a reused cell keeps its action, and a tap pays once.
    if (cell->payButton()) {
      cell->payButton()->addTarget(*this, "userSurePayAction",
                                   &NotPayViewController::userSurePayAction);
    }
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  fillModel(static_cast<std::size_t>(indexPath.row));
  cell->show(model);
  return cell;
}

void NotPayViewController::userSurePayAction(const ui::Sender& sender) {
  // The button's own cell tells the row, wherever the finger was.
  auto cell = sender ? ui::TableViewCell::cellContaining(*sender) : nullptr;
  auto indexPath = cell ? tableView->indexPathForCell(*cell) : std::nullopt;
  if (!indexPath) return;
  fillModel(static_cast<std::size_t>(indexPath->row));
  if (auto owner = delegate.lock()) {
    owner->transMoney(model.totalConsumption, model.orderId, *tableView);
  }
}

}  // namespace velmorta
