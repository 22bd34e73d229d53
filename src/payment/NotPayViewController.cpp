// Opens nothing itself: its pay buttons ask the order screen to open the pay page. Sends
// "/getAllOrderByStatusAPP.ajax" for the unpaid orders.
#include "payment/NotPayViewController.h"

#include <cstddef>

#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "payment/OrderList.h"
#include "payment/PayOrderTableViewCell.h"
#include "platform/foundation/Log.h"

namespace velmorta {

NotPayViewController::NotPayViewController() = default;

void NotPayViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  tableView = OrderList::addTable(*this, kRowHeight);
  jsonData();
}

void NotPayViewController::jsonData() {
  postFor(
      *this, OrderList::kPath, {{"userPhone", LoginState::userPhone()}, {"orderStatus", "UNPAYED"}},
      [](NotPayViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        if (!answer.succeeded()) {
          foundation::Log::info("没有支付订单");
          return;
        }
        self.dataArray = OrderList::orders(answer.dic["data"]);
        self.tableView->reloadData();
        self.showlabel();
      },
      LogFailure{"获取数据失败"}, Overlay::Window);
}

void NotPayViewController::showlabel() {
  if (dataArray.size() == 0) OrderList::addEmptyText(*tableView, "未发现可支付订单");
}

int NotPayViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(dataArray.size());
}

std::shared_ptr<ui::TableViewCell> NotPayViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PayOrderTableViewCell>(
      table.dequeueReusableCellWithIdentifier(OrderList::kReuseIdentifier));
  if (!cell) {
    cell = PayOrderTableViewCell::create(OrderList::kReuseIdentifier);
    // Once per cell: a reused cell keeps its action, and a tap pays once.
    if (cell->payButton()) {
      cell->payButton()->addTarget(*this, "userSurePayAction",
                                   &NotPayViewController::userSurePayAction);
    }
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  model.getPayModelDic(dataArray[static_cast<std::size_t>(indexPath.row)]);
  cell->show(model);
  return cell;
}

void NotPayViewController::userSurePayAction(const ui::Sender& sender) {
  // The button's own cell tells the row, wherever the finger was.
  auto cell = sender ? ui::TableViewCell::cellContaining(*sender) : nullptr;
  auto indexPath = cell ? tableView->indexPathForCell(*cell) : std::nullopt;
  if (!indexPath) return;
  model.getPayModelDic(dataArray[static_cast<std::size_t>(indexPath->row)]);
  if (auto owner = delegate.lock()) {
    owner->transMoney(model.totalConsumption, model.orderId, *tableView);
  }
}

}  // namespace velmorta
