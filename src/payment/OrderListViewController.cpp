/*
 * Builds the page's table and sends one request for the logged-in user's orders of the kind's
 * status when the view loads. From the answer's "data" it keeps the object elements in dataArray,
 * reloads the table and adds the empty text when there are none. Subclasses build the cells and
 * read a row through fillModel, which refills the one shared model.
 */
#include "payment/OrderListViewController.h"

#include <vector>

#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

namespace velmorta {

namespace {

constexpr double kBarsHeight = 64;
constexpr double kButtonsHeight = 35;

// The objects of a list, in order; a value that is no list gives none.
foundation::Json ordersOf(const foundation::Json& data) {
  std::vector<foundation::Json> items;
  for (const auto& item : foundation::array(data).items()) {
    if (item.isObject()) items.push_back(item);
  }
  return foundation::Json::array(std::move(items));
}

}  // namespace

OrderListViewController::OrderListViewController(Kind kind) : kind_(kind) {}

double OrderListViewController::pageHeight() {
  return ui::mainScreenBounds().height - kBarsHeight - kButtonsHeight;
}

void OrderListViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  tableView = std::make_shared<ui::TableView>(
      ui::Rect{0, 0, ui::mainScreenBounds().width, pageHeight()}, ui::TableViewStyle::Plain);
  tableView->setBackgroundColor(ui::Color::white());
  tableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  // The row height comes from the kind: 405 on the unpaid page.
  tableView->setRowHeight(kind_.rowHeight);
  tableView->setDataSource(weakAs<ui::TableViewDataSource>());
  tableView->setDelegate(weakAs<ui::TableViewDelegate>());
  view()->addSubview(tableView);
  // The request is sent only after the table exists, because the answer reloads it.
  jsonData();
}

void OrderListViewController::jsonData() {
  postFor(
      *this, "/getAllOrderByStatusAPP.ajax",
      {{"userPhone", LoginState::userPhone()}, {"orderStatus", kind_.orderStatus}},
      [](OrderListViewController& self, const Answer& answer) {
        // The whole answer is logged before it is checked.
        foundation::Log::info(answer.dic.dump());
        if (!answer.succeeded()) {
          // A refused answer leaves dataArray as it was, empty at first. Nothing is reloaded and
          // no empty text is shown.
          if (self.kind_.refusedLog) foundation::Log::info(self.kind_.refusedLog);
          return;
        }
        // Only the object elements of "data" are kept, in the server's order.
        self.dataArray = ordersOf(answer.dic["data"]);
        self.tableView->reloadData();
        self.showlabel();
      },
      LogFailure{"获取数据失败"}, Overlay::Window);
}

void OrderListViewController::showlabel() {
  // Runs after every successful answer; the text is added only when the list came back empty.
  if (dataArray.size() != 0) return;
  const auto screen = ui::mainScreenBounds();
  auto label = std::make_shared<ui::Label>(
      ui::Rect{screen.width / 2 - 100, screen.height / 2 - 20 - kBarsHeight, 200, 40});
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setText(kind_.emptyText);
  tableView->addSubview(label);
}

int OrderListViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(dataArray.size());
}

void OrderListViewController::fillModel(std::size_t row) {
  // Overwrites model on every call, so its fields hold only the last row filled.
  model.getPayModelDic(dataArray[row]);
}

}  // namespace velmorta
