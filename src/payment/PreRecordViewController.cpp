// Opens nothing; sends "/getRechargeInfoListAPP.ajax".
#include "payment/PreRecordViewController.h"

#include <cstddef>
#include <string>
#include <vector>

#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "payment/PreTableViewCell.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Geometry.h"

namespace velmorta {

namespace {

// How a record's "TYPE" reads; any other type keeps the cell's own text.
std::string methodText(const std::string& type) {
  // Only these two types get a label. The empty string makes PreTableViewCell fall back to its
  // interface file's text.
  if (type == "WXPAY") return "微信充值";
  if (type == "ALIPAY") return "支付宝充值";
  return "";
}

}  // namespace

PreRecordViewController::PreRecordViewController() = default;

void PreRecordViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("充值记录");
  view()->setBackgroundColor(ui::Color::white());
  parseJsonUrl();
  table = std::make_shared<ui::TableView>(ui::mainScreenBounds(), ui::TableViewStyle::Plain);
  table->setRowHeight(kRowHeight);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setDataSource(weakAs<ui::TableViewDataSource>());
  table->setDelegate(weakAs<ui::TableViewDelegate>());
  view()->addSubview(table);
}

void PreRecordViewController::parseJsonUrl() {
  postFor(
      *this, "/getRechargeInfoListAPP.ajax", {{"userPhone", LoginState::userPhone()}},
      [](PreRecordViewController& self, const Answer& answer) {
        // An answer that did not succeed leaves the records as they were; a network failure is
        // only logged.
        if (answer.succeeded()) self.showRecords(answer.dic["data"]);
      },
      LogFailure{"数据获取失败"}, Overlay::Window);
}

void PreRecordViewController::showRecords(const foundation::Json& data) {
  // New records are appended to those already held, so a later answer adds to the list instead of
  // replacing it.
  std::vector<foundation::Json> records = dataArr.items();
  for (const auto& record : foundation::array(data).items()) {
    // Entries that are not objects are dropped, so every row indexes an object.
    if (record.isObject()) records.push_back(record);
  }
  dataArr = foundation::Json::array(std::move(records));
  foundation::Log::info(dataArr.dump());
  // The empty-state label is made only when no record is held at all, and !label stops a second
  // one on a later empty answer. It also hides the table.
  if (dataArr.size() == 0 && !label) {
    const auto screen = ui::mainScreenBounds();
    // A 40-tall label inset 30 each side and centred vertically; on a 375 by 667 screen it sits at
    // x 30, y 313.5, width 315.
    label =
        std::make_shared<ui::Label>(ui::Rect{30, screen.height / 2 - 20, screen.width - 60, 40});
    label->setText("您还没有充值记录");
    label->setTextColor(ui::Color::gray());
    label->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(label);
    table->setHidden(true);
  }
  // The reload runs even when the table is hidden, so the row count always follows dataArr.
  table->reloadData();
}

int PreRecordViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(dataArr.size());
}

std::shared_ptr<ui::TableViewCell> PreRecordViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PreTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier("cell"));
  if (!cell) cell = PreTableViewCell::create("cell");
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // The row is always within dataArr, since the row count is dataArr.size().
  const foundation::Json& record = dataArr[static_cast<std::size_t>(indexPath.row)];
  // MONEY gets "元" appended, e.g. "50" shows as "50元"; TIME is shown as sent.
  cell->show(methodText(foundation::text(record["TYPE"])), foundation::text(record["MONEY"]) + "元",
             foundation::text(record["TIME"]));
  return cell;
}

}  // namespace velmorta
