// Opens nothing itself: a tap on an order asks the order screen to open its detail. Sends
// "/getAllOrderByStatusAPP.ajax" for the paid orders.
#include "payment/FinishViewController.h"

#include <cstddef>

#include "payment/FinishsTableViewCell.h"

namespace velmorta {

// Sets up the shared order list for "PAYED" orders, with 130-point rows and no refusedLog.
FinishViewController::FinishViewController()
    : OrderListViewController({.orderStatus = "PAYED",
                               .emptyText = "未发现已支付订单",
                               .rowHeight = kRowHeight,
                               .refusedLog = nullptr}) {}

std::shared_ptr<ui::TableViewCell> FinishViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<FinishsTableViewCell>(
      table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
  if (!cell) cell = FinishsTableViewCell::create(kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // fillModel fills the member `model` from this row before the cell shows it, so the cell always
  // gets the row it is drawing.
  fillModel(static_cast<std::size_t>(indexPath.row));
  cell->show(model);
  return cell;
}

void FinishViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                            const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row past the answer's data does nothing, and so does a delegate that is already gone;
  // otherwise the owner gets the raw element of "data".
  if (row >= dataArray.size()) return;
  if (auto owner = delegate.lock()) owner->trans(dataArray[row]);
}

}  // namespace velmorta
