// Opens ChongzhiViewController or PasswordViewController (the recharge button, by whether the user
// has a pay password), ModityPayPwdViewController and PreRecordViewController (the rows); sends
// "/getBalanceAPP.ajax" and "/isHavePayPwdAPP.ajax".
#include "payment/MyMoneyViewController.h"

#include <cstddef>

#include "account/LoginState.h"
#include "account/ModityPayPwdViewController.h"
#include "net/MHNetworkManager.h"
#include "payment/ChongzhiViewController.h"
#include "payment/PasswordViewController.h"
#include "payment/PreRecordViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace velmorta {

namespace {

// Each of the two rows is 50 tall, which matches the table's height of 100.
constexpr double kRowHeight = 50;

// Builds a label with white text, centred unless another alignment is given.
std::shared_ptr<ui::Label> whiteLabel(const ui::Rect& frame, const ui::Font& font,
                                      ui::TextAlignment alignment = ui::TextAlignment::Center) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(font);
  label->setTextColor(ui::Color::white());
  label->setTextAlignment(alignment);
  return label;
}

}  // namespace

MyMoneyViewController::MyMoneyViewController() = default;

void MyMoneyViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("我的钱包");
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  const double W = ui::mainScreenBounds().width;

  // The green area; the recharge button inside it must answer taps.
  auto green = std::make_shared<ui::ImageView>(ui::Rect{0, 64, W, 296});
  green->setImage(ui::Image::named("钱包绿色背景@2x"));
  green->setUserInteractionEnabled(true);
  view()->addSubview(green);

  // The balance stays empty until the first successful answer to "/getBalanceAPP.ajax".
  moneyLabel = whiteLabel({10, 90, W - 20, 50}, ui::Font::named("Arial-BoldMT", 45));
  green->addSubview(moneyLabel);
  auto caption = whiteLabel({W / 2 - 100, moneyLabel->frame().maxY() + 8, 200, 20},
                            ui::Font::named("Arial-BoldMT", 20));
  caption->setText("沐橙币余额(元)");
  green->addSubview(caption);

  // The line sits at y 255 inside the green area, and the 40-point button below it runs from 256
  // to 296, the bottom of the 296-point green area.
  auto line = std::make_shared<ui::ImageView>(ui::Rect{0, 255, W, 1});
  line->setImage(ui::Image::named("白色分割线@2x"));
  green->addSubview(line);

  auto recharge = std::make_shared<ui::Button>(ui::ButtonType::Custom,
                                               ui::Rect{0, line->frame().maxY(), W, 40});
  recharge->addTarget(*this, "clickBtnAction", &MyMoneyViewController::clickBtnAction);
  auto rechargeTitle =
      whiteLabel({W / 2 - 30, 0, 40, 40}, ui::Font::systemFont(20), ui::TextAlignment::Natural);
  rechargeTitle->setText("充值");
  recharge->addSubview(rechargeTitle);
  auto rechargeIcon = std::make_shared<ui::ImageView>(ui::Rect{W / 2 + 15, 10, 20, 20});
  rechargeIcon->setImage(ui::Image::named("充值图标@2x"));
  recharge->addSubview(rechargeIcon);
  green->addSubview(recharge);

  // The two lists are read by the same row, and tableViewDidSelectRowAtIndexPath opens screens in
  // this same order.
  dataArr = {"修改支付密码", "充值记录"};
  imgArr = {"沐电币使用说明图标", "充值记录图标"};
  // The table starts 10 below the green area: 64 + 296 = 360, plus 10 gives 370.
  tableview = std::make_shared<ui::TableView>(ui::Rect{0, 370, W, 100}, ui::TableViewStyle::Plain);
  tableview->setRowHeight(kRowHeight);
  tableview->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  tableview->setDataSource(weakAs<ui::TableViewDataSource>());
  tableview->setDelegate(weakAs<ui::TableViewDelegate>());
  view()->addSubview(tableview);
}

void MyMoneyViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  // The balance is asked for again each time the page appears, so it changes after a recharge when
  // the user comes back.
  parseJsonURL();
}

void MyMoneyViewController::parseJsonURL() {
  // The handler gets the page as `self` instead of capturing it; a failure is only logged with
  // "请求数据失败", and the overlay covers the whole window while the request runs.
  postFor(
      *this, "/getBalanceAPP.ajax", {{"userPhone", LoginState::userPhone()}},
      [](MyMoneyViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        // An unsuccessful answer keeps the balance shown before.
        if (!answer.succeeded()) return;
        // The balance is read from data.money and shown through format2f.
        const foundation::Json& money = foundation::object(answer.dic["data"])["money"];
        self.moneyLabel->setText(foundation::format2f(foundation::number(money)));
      },
      LogFailure{"请求数据失败"}, Overlay::Window);
}

void MyMoneyViewController::clickBtnAction() {
  postFor(
      *this, "/isHavePayPwdAPP.ajax", {{"userPhone", LoginState::userPhone()}},
      [](MyMoneyViewController& self, const Answer& answer) {
        const std::string status = foundation::text(answer.dic["status"]);
        foundation::Log::info(answer.dic.dump());
        // The status is compared as text: only "1" opens the recharge page, and any other status
        // first opens the page for setting a pay password.
        if (status == "1") {
          self.push(std::make_shared<ChongzhiViewController>());
        } else {
          self.push(std::make_shared<PasswordViewController>());
        }
      },
      LogFailure{"数据发送失败"}, Overlay::Window);
}

// Without a navigation controller, nothing is pushed.
void MyMoneyViewController::push(std::shared_ptr<ui::ViewController> screen) {
  if (auto nav = navigationController()) nav->pushViewController(std::move(screen), true);
}

int MyMoneyViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(dataArr.size());
}

std::shared_ptr<ui::TableViewCell> MyMoneyViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("cell");
  // Rows are plain default-style cells reused under "cell".
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cell");
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row with no title keeps whatever text and image the reused cell had.
  if (row < dataArr.size()) {
    cell->textLabel()->setText(dataArr[row]);
    cell->imageView()->setImage(ui::Image::named(imgArr[row]));
  }
  return cell;
}

void MyMoneyViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) {
  // The highlight is cleared at once, without animation, before the next screen is pushed.
  tableView.deselectRowAtIndexPath(indexPath, false);
  // Row 0 opens the pay-password change and row 1 the recharge records; any other row does
  // nothing.
  if (indexPath.row == 0) {
    push(std::make_shared<ModityPayPwdViewController>());
  } else if (indexPath.row == 1) {
    push(std::make_shared<PreRecordViewController>());
  }
}

}  // namespace velmorta
