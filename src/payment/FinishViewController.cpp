// Opens nothing itself: a tap on an order asks the order screen to open its detail. Sends
// "/getAllOrderByStatusAPP.ajax" for the paid orders.
#include "payment/FinishViewController.h"

#include <cstddef>

#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "payment/FinishsTableViewCell.h"
#include "payment/OrderList.h"
#include "platform/foundation/Log.h"

namespace velmorta {

FinishViewController::FinishViewController() = default;

void FinishViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  tableView = OrderList::addTable(*this, kRowHeight);
  jsonData();
}

void FinishViewController::jsonData() {
  postFor(
      *this, OrderList::kPath, {{"userPhone", LoginState::userPhone()}, {"orderStatus", "PAYED"}},
      [](FinishViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        if (!answer.succeeded()) return;
        self.dataArray = OrderList::orders(answer.dic["data"]);
        self.tableView->reloadData();
        self.showlabel();
      },
      LogFailure{"获取数据失败"}, Overlay::Window);
}

void FinishViewController::showlabel() {
  if (dataArray.size() == 0) OrderList::addEmptyText(*tableView, "未发现已支付订单");
}

int FinishViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(dataArray.size());
}

std::shared_ptr<ui::TableViewCell> FinishViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<FinishsTableViewCell>(
      table.dequeueReusableCellWithIdentifier(OrderList::kReuseIdentifier));
  if (!cell) cell = FinishsTableViewCell::create(OrderList::kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  model.getPayModelDic(dataArray[static_cast<std::size_t>(indexPath.row)]);
  cell->show(model);
  return cell;
}

void FinishViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                            const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= dataArray.size()) return;
  if (auto owner = delegate.lock()) owner->trans(dataArray[row]);
}

}  // namespace velmorta
