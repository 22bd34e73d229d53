// Opens the WeChat or Alipay app with the payment the server prepared and goes back one screen
// after a confirmed top-up; sends "/rechargeForUserAPP.ajax".
#include "payment/ChongzhiViewController.h"

#include <cstddef>

#include "account/LoginState.h"
#include "payment/ChongTableViewCell.h"
#include "payment/PaymentHandOff.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "widgets/Layout.h"

namespace velmorta {

namespace {

// Each of the two rows is 60 tall, so the table's height of 120 fits both.
constexpr double kRowHeight = 60;
constexpr double kDeselectDelay = 0.5;

// Row numbers follow the order of arr and image; clickBtnAction sends "WXPAY" for row 0 and
// "ALIPAY" for row 1.
enum Row { kWeChatRow = 0, kAlipayRow = 1 };

constexpr double kLabelSize = 20;
const LabelStyle kCaption{.alignment = ui::TextAlignment::Center};
const LabelStyle kStripCaption{.color = ui::Color::white(), .alignment = ui::TextAlignment::Center};

}  // namespace

ChongzhiViewController::ChongzhiViewController() {
  setEndsEditingOnTouch(true);
}

void ChongzhiViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("充值");
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  const double W = ui::mainScreenBounds().width;

  auto header = std::make_shared<ui::View>(ui::Rect{0, 74, W, 50});
  header->setBackgroundColor(ui::Color::white());
  view()->addSubview(header);
  auto caption = addLabel(header, {10, 0, 60, 50}, "金 额", kLabelSize, kCaption);
  // The field starts 20 past the caption (10 + 60 + 20 = 90) and is W - 100 wide, so it ends 10
  // short of the right edge.
  tf = std::make_shared<ui::TextField>(ui::Rect{caption->frame().maxX() + 20, 0, W - 100, 50});
  tf->setPlaceholder("请输入充值金额");
  tf->setClipsToBounds(true);
  // Nothing checks the amount beyond emptiness, so the typed text is sent as it is.
  tf->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
  header->addSubview(tf);

  auto strip = std::make_shared<ui::View>(ui::Rect{0, 144, W, 40});
  if (auto pattern = ui::Image::named("矩形6拷贝@2x")) {
    strip->setBackgroundColor(ui::Color::patternImage(pattern));
  }
  view()->addSubview(strip);
  addLabel(strip, {W / 2 - 100, 5, 200, 30}, "请选择充值方式", kLabelSize, kStripCaption);

  // arr and image must keep the same length and the same order as Row, because dataArr and the
  // cells read them by row.
  arr = {"微信充值", "支付宝充值"};
  image = {"微信支付logo@2x", "支付宝logo@2x"};
  // WeChat Pay results reach clickAlert through this delegate.
  WXApiManager::sharedManager().delegate = weakAs<WXApiManagerDelegate>();
  // Both start at kNoRow (5), which matches neither row, so confirming asks for a way of paying
  // until a row is tapped.
  index = kNoRow;
  rows = kNoRow;
  dataArr.clear();
  for (std::size_t i = 0; i < arr.size(); ++i) {
    auto model = std::make_shared<CellModel>();
    model->title = arr[i];
    model->images = image[i];
    dataArr.push_back(model);
  }

  // The table starts below the strip at y 144 + 40 = 184.
  table = std::make_shared<ui::TableView>(ui::Rect{0, strip->frame().maxY(), W, 120},
                                          ui::TableViewStyle::Plain);
  table->setRowHeight(kRowHeight);
  table->setDataSource(weakAs<ui::TableViewDataSource>());
  table->setDelegate(weakAs<ui::TableViewDelegate>());
  view()->addSubview(table);

  // The confirm button sits 50 below the table: 184 + 120 + 50 = 354.
  auto confirm = std::make_shared<ui::Button>(
      ui::ButtonType::Custom, ui::Rect{W / 2 - 50, table->frame().maxY() + 50, 100, 40});
  confirm->setTitle("确认", ui::ControlStateNormal);
  confirm->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
  confirm->layer().setCornerRadius(5);
  confirm->setClipsToBounds(true);
  confirm->addTarget(*this, "clickBtnAction", &ChongzhiViewController::clickBtnAction);
  view()->addSubview(confirm);
}

int ChongzhiViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(dataArr.size());
}

std::shared_ptr<ui::TableViewCell> ChongzhiViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ChongTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier("cell"));
  // With no reusable cell, a new one is loaded from its interface file under the same identifier.
  if (!cell) cell = ChongTableViewCell::create("cell");
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row with no model gets the cell without a logo, title or mark.
  if (row >= dataArr.size()) return cell;
  cell->showLogo(image[row]);
  cell->setModel(dataArr[row]);
  cell->setType(ChongTableViewCell::kNotSelected);
  // The mark follows `index`, so a reused cell that showed a tapped row is marked again only when
  // it shows that row.
  cell->setType(indexPath.row == index ? ChongTableViewCell::kSelected
                                       : ChongTableViewCell::kNotSelected);
  return cell;
}

void ChongzhiViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                              const ui::IndexPath& indexPath) {
  // Unmarks the cell of the row chosen before; when that lookup gives no ChongTableViewCell (for
  // example while index is still kNoRow), nothing is unmarked.
  if (auto previous = std::dynamic_pointer_cast<ChongTableViewCell>(
          tableView.cellForRowAtIndexPath({indexPath.section, index}))) {
    previous->setType(ChongTableViewCell::kNotSelected);
  }
  if (auto tapped = std::dynamic_pointer_cast<ChongTableViewCell>(
          tableView.cellForRowAtIndexPath(indexPath))) {
    tapped->setType(ChongTableViewCell::kSelected);
  }
  // Both take the row: index drives the marks in cellForRow, and rows drives the choice in
  // clickBtnAction.
  index = indexPath.row;
  std::weak_ptr<ui::TableView> weakTable = table;
  // The highlight is cleared after 0.5 s; the table is held weakly, so a page closed in the
  // meantime is not kept alive.
  foundation::mainQueue().after(kDeselectDelay, [weakTable, indexPath] {
    if (auto shown = weakTable.lock()) shown->deselectRowAtIndexPath(indexPath, true);
  });
  rows = indexPath.row;
  foundation::Log::info("rows = " + std::to_string(rows));
}

void ChongzhiViewController::clickBtnAction() {
  const std::string amount = tf->text();
  if (amount.empty()) {
    showAlert("请输入充值金额");
    return;
  }
  // While no row has been tapped, rows is kNoRow and takes the default branch.
  switch (rows) {
    case kAlipayRow:
      recharge("ALIPAY", amount);
      break;
    case kWeChatRow:
      recharge("WXPAY", amount);
      break;
    default:
      showAlert("请选择充值方式");
      break;
  }
}

void ChongzhiViewController::recharge(const std::string& payType, const std::string& amount) {
  // payType goes into the form and also to PaymentHandOff, together with the tag that a success
  // alert carries.
  PaymentHandOff::requestPayment(
      *this, "/rechargeForUserAPP.ajax",
      {{"userPhone", LoginState::userPhone()}, {"payType", payType}, {"velmortaMoney", amount}},
      payType, kSuccessTag);
}

void ChongzhiViewController::clickAlert(const std::string& message) {
  // The result alert gets the tag that weChatResultTag picks from the message; only kSuccessTag
  // ends the page when it is confirmed.
  showAlert(message, "确认", PaymentHandOff::weChatResultTag(message, kSuccessTag));
}

void ChongzhiViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView, int) {
  // Alerts with any other tag are dismissed and the page stays open.
  if (alertView.tag() != kSuccessTag) return;
  // A page the user has left is in no stack any more, so a late result pops nothing.
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
  // "chongzhi" is posted even when there is no navigation controller to pop.
  foundation::NotificationCenter::defaultCenter().post("chongzhi");
}

}  // namespace velmorta
