// The pile page opens the charge monitor after a successful start, and on the server's refusals the
// order lists, the recharge page or the login screen. It sends "/startChargingAPP.ajax".
#include "charging/BeginChargingViewController.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "charging/ChargMonitorViewController.h"
#include "charging/ScanModel.h"
#include "charging/TariffRows.h"
#include "net/MHNetworkManager.h"
#include "payment/ChongzhiViewController.h"
#include "payment/MyOrderViewController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

namespace velmorta {

namespace {

// Alert tags; alertViewClickedButtonAtIndex reads them to pick the screen the confirm button
// opens.
constexpr int kUnpaidOrderTag = 10;
constexpr int kNotLoggedInTag = 11;
constexpr int kLowBalanceTag = 12;

}  // namespace

BeginChargingViewController::BeginChargingViewController() {
  // Each use of these bound views below checks it for null first.
  outlet("pileNum", pileNum);
  outlet("image", image);
  outlet("tishiImg", tishiImg);
  outlet("diView", diView);
  outlet("shiduanLabel", shiduanLabel);
  outlet("cddanjiaLabel", cddanjiaLabel);
  outlet("fuwufeiLabel", fuwufeiLabel);
  outlet("zifeiView", zifeiView);
  outlet("textLabel", textLabel);
}

void BeginChargingViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("电桩信息");
  creatBtn();
  if (pileNum) {
    pileNum->setText("桩编码：" + pileSN);
    pileNum->setFont(ui::Font::named("Arial-BoldMT", 17));
  }
  // The picture tells AC piles (交流) from DC piles (直流) by the pile's serial.
  if (image) image->setImage(ui::Image::named(ScanModel::isACSerial(pileSN) ? "交流" : "直流"));
  if (tishiImg) tishiImg->setHidden(true);
  creatShuoMingKuang();

  // The number of tariff periods picks the layout: 0 shows the no-tariff text, 1 one 20-point row,
  // 2 or more one 15-point row every 20 points.
  std::size_t periods = foundation::array(transArr).size();
  if (periods == 0) {
    if (textLabel) textLabel->setHidden(false);
  } else if (periods == 1) {
    creatTime1();
  } else {
    if (textLabel) textLabel->setHidden(true);
    creatTime3();
  }
}

void BeginChargingViewController::creatBtn() {
  double W = ui::mainScreenBounds().width;
  // The button goes 20 points below diView, or 20 from the top when there is no diView, centred
  // and 100 points wide.
  double top = diView ? diView->frame().maxY() + 20 : 20;
  auto button =
      std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{W / 2 - 50, top, 100, 40});
  button->setTitle("开始充电", ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFont(20));
  button->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
  button->layer().setCornerRadius(5);
  button->setClipsToBounds(true);
  button->addTarget(*this, "clickBeginChargeAction",
                    &BeginChargingViewController::clickBeginChargeAction);
  view()->addSubview(button);

  if (textLabel) {
    textLabel->setText("暂无资费说明");
    textLabel->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(textLabel);
  }
}

void BeginChargingViewController::creatShuoMingKuang() {
  if (!tishiImg) return;
  // The three hint lines hug the right edge of the box: with a box 200 wide they start at x 120,
  // on rows 10, 25 and 40.
  double x = tishiImg->frame().width - 80;
  auto hint = [&](double y, const std::string& text) {
    auto label = std::make_shared<ui::Label>(ui::Rect{x, y, 80, 10});
    label->setText(text);
    label->setFont(ui::Font::systemFont(8));
    tishiImg->addSubview(label);
    return label;
  };
  pileBianHao = hint(10, "接口标准 ：旧国标");
  voltage = hint(25, "充电电压 ：" + pileDY);
  electricity = hint(40, "额定电流 ：" + pileDL);
}

void BeginChargingViewController::addRow(const TariffRow& row, double y, double height) {
  double W = ui::mainScreenBounds().width;
  const std::string* texts[] = {&row.period, &row.energyPrice, &row.serviceFee};
  for (int column = 0; column < 3; ++column) {
    // Three equal columns for period, energy price and service fee; on a 375-point screen they
    // start at x 0, 125 and 250.
    auto label = std::make_shared<ui::Label>(ui::Rect{column * W / 3, y, W / 3, height});
    label->setText(*texts[column]);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::systemFont(12));
    zifeiView->addSubview(label);
  }
}

double BeginChargingViewController::firstRowY() const {
  // The first row goes 10 points below the period heading, or at 10 when there is none.
  return (shiduanLabel ? shiduanLabel->frame().maxY() : 0) + 10;
}

void BeginChargingViewController::creatTime1() {
  if (!zifeiView) return;
  auto rows = tariffRows(transArr);
  // tariffRows can give no row even when the period count was 1; then neither the row nor the
  // explanation button appears.
  if (rows.empty()) return;
  addRow(rows[0], firstRowY(), 20);
  addExplanationButton();
}

void BeginChargingViewController::creatTime3() {
  if (!zifeiView) return;
  double y = firstRowY();
  for (const auto& row : tariffRows(transArr)) {
    addRow(row, y, 15);
    // Rows are 15 high on a 20-point pitch, leaving 5 points between them: from a first y of 40,
    // three periods land at 40, 60 and 80.
    y += 20;
  }
  addExplanationButton();
}

void BeginChargingViewController::addExplanationButton() {
  double W = ui::mainScreenBounds().width;
  auto button = std::make_shared<ui::Button>(
      ui::ButtonType::Custom, ui::Rect{W - 100, zifeiView->frame().height - 20, 80, 15});
  button->setTitle("电价时段说明", ui::ControlStateNormal);
  button->setTitleColor(ui::Color::orange(), ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::systemFont(10));
  zifeiView->addSubview(button);
}

void BeginChargingViewController::touchesBegan(const ui::TouchSet&, const ui::Event&) {
  // The pile's details box shows only while a finger is down on the page.
  if (tishiImg) tishiImg->setHidden(false);
}

void BeginChargingViewController::touchesEnded(const ui::TouchSet&, const ui::Event&) {
  if (tishiImg) tishiImg->setHidden(true);
}

// A cancelled touch also ends, so the box never stays up without a finger on the screen.
void BeginChargingViewController::touchesCancelled(const ui::TouchSet&, const ui::Event&) {
  if (tishiImg) tishiImg->setHidden(true);
}

void BeginChargingViewController::clickBeginChargeAction() {
  std::string phone = LoginState::userPhone();
  // With no stored number nothing is sent; the alert's confirm button leads to the login screen.
  if (phone.empty()) {
    showAlert("你还没有登录，请先登录", "取消", kNotLoggedInTag, {"确认"});
    return;
  }
  postFor(
      *this, "/startChargingAPP.ajax", {{"userPhone", phone}, {"pileSN", pileSN}},
      [](BeginChargingViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        self.handleStartAnswer(answer.dic);
      },
      LogFailure{"请求数据失败"}, Overlay::Window);
}

void BeginChargingViewController::handleStartAnswer(const foundation::Json& dic) {
  // Codes are compared by their text, so a number the server sends for one still matches.
  std::string msg = foundation::text(dic["msg"]);
  const std::string orderId = foundation::text(dic["orderId"]);
  const std::string token = foundation::text(dic["token"]);
  // Without its order and token a charge could be neither watched nor stopped: that is no start.
  if (msg == "success" && (orderId.empty() || token.empty())) msg = "fail";
  // Only a success with both an order id and a token reaches the monitor, which gets both together
  // with the pile.
  if (msg == "success") {
    auto monitor = std::make_shared<ChargMonitorViewController>();
    monitor->orderId = orderId;
    monitor->token = token;
    monitor->pileSN = pileSN;
    if (auto nav = navigationController()) nav->pushViewController(monitor, true);
  } else if (msg == "unpayed") {
    showAlert("您有未支付订单\n请先去支付", "取消", kUnpaidOrderTag, {"确认"});
  } else if (msg == "unavailable") {
    hud("暂时无法充电");
  } else if (msg == "charging") {
    hud("正在充电中");
  } else if (msg == "fail") {
    hud("启动失败");
  } else {
    // Any other msg falls back to status: "2" and "3" are the two minimum-balance refusals, and
    // any other status shows nothing at all.
    std::string status = foundation::text(dic["status"]);
    if (status == "2") {
      showAlert("此站点充电余额需大于30元,请充值", "取消", kLowBalanceTag, {"去充值"});
    } else if (status == "3") {
      showAlert("此站点充电余额需大于10元,请充值", "取消", kLowBalanceTag, {"去充值"});
    }
  }
}

void BeginChargingViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                                int buttonIndex) {
  // Index 0 is the cancel button of each of these alerts; only the confirm button at index 1 moves
  // on.
  if (buttonIndex != 1) return;
  std::shared_ptr<ui::ViewController> next;
  switch (alertView.tag()) {
    case kUnpaidOrderTag:
      next = std::make_shared<MyOrderViewController>();
      break;
    case kNotLoggedInTag:
      next = std::make_shared<LoginViewController>();
      break;
    case kLowBalanceTag:
      next = std::make_shared<ChongzhiViewController>();
      break;
    // Alerts without one of the three tags open nothing.
    default:
      return;
  }
  // Without a navigation controller the chosen screen is dropped.
  if (auto nav = navigationController()) nav->pushViewController(next, true);
}

}  // namespace velmorta
