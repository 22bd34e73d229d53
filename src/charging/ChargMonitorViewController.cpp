// The charge monitor opens the bill after a stopped charge and returns to the first tab on its back
// button or when no order was made. It sends "/monitorChargingStatusAPP.ajax" and
// "/stopChargingAPP.ajax".
#include "charging/ChargMonitorViewController.h"

#include <optional>
#include <vector>

#include "account/LoginState.h"
#include "charging/EndJoinOrderViewController.h"
#include "charging/ScanModel.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TabBarController.h"
#include "widgets/Layout.h"
#include "widgets/TipAlert.h"
#include "widgets/Toast.h"

namespace velmorta {

namespace {

// The tags tell the two alerts apart in alertViewClickedButtonAtIndex: 1000 marks the stop
// confirmation, whose button 1 ("确认") sends the stop, and 1111 marks the no-order notice, whose
// button 0 leaves for the first tab.
constexpr int kStopConfirmTag = 1000;
constexpr int kNoOrderTag = 1111;
// Seconds between polls; the timer in viewDidLoad repeats at this interval until stopTimer
// invalidates it.
constexpr double kPollInterval = 120.0;
// Passed with the "充电" picture to ui::Image::animatedNamed, here and again on each showValues.
constexpr double kAnimationCycle = 10.0;

// Every text is centred in its half of the screen: a caption grey, the value under it black.
const LabelStyle kCaption{.color = ui::Color::gray(), .alignment = ui::TextAlignment::Center};
const LabelStyle kValue{.alignment = ui::TextAlignment::Center};

// "12.5度" with the unit in the smaller font; the number keeps the label's own.
ui::AttributedString withUnit(const std::string& value, const std::string& unit) {
  // For value "12.5" and unit "度" the text is "12.5度"; only the "度" range gets the 13-point system
  // font, and a unit that is not found leaves the whole string in the label's font.
  ui::AttributedString styled(value + unit);
  // The value may itself contain the unit character; the first occurrence is the one styled.
  if (auto range = styled.rangeOf(unit)) styled.addFont(ui::Font::systemFont(13), *range);
  return styled;
}

}  // namespace

ChargMonitorViewController::ChargMonitorViewController() = default;

void ChargMonitorViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setTitle("实时监控");
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  double W = ui::mainScreenBounds().width;
  double H = ui::mainScreenBounds().height;

  // The scroll view fills the whole screen and carries every label, the pictures and the end
  // button, so the pull-down header moves all of them.
  scrollview = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H});
  scrollview->setContentSize({W, H - 60});
  view()->addSubview(scrollview);
  // The header calls pullDownRefresh through weakCall, as the timer below does.
  ui::RefreshHeader::attach(scrollview, weakCall(&ChargMonitorViewController::pullDownRefresh));

  zbmLabel = addLabel(scrollview, {0, 10, W, 20}, "桩编码：" + pileSN, 14, kValue);
  // Each later frame is placed from the one above it. With the code label at y 10 and 20 high,
  // below is 30: the animation spans 45 to 205, the car starts at 105 and the SOC label at 120, so
  // both sit inside the animation.
  double below = zbmLabel->frame().maxY();

  scrolImage = std::make_shared<ui::ImageView>(ui::Rect{W / 2 - 90, below + 15, 180, 160});
  scrolImage->setImage(ui::Image::animatedNamed("充电", kAnimationCycle));
  scrollview->addSubview(scrolImage);

  cheImg = std::make_shared<ui::ImageView>(ui::Rect{W / 2 - 60, below + 75, 120, 60});
  cheImg->setImage(ui::Image::named("汽车_03"));
  scrollview->addSubview(cheImg);

  // The SOC label and the car share the animation's middle; showValues hides one of them depending
  // on the order's current type.
  c_SOC = addLabel(scrollview, {W / 2 - 30, below + 90, 60, 30}, "", 25, kValue);

  // With below at 30 the caption row starts at 205 + 15 = 220. Energy, voltage and time fill the
  // left half, amount and current the right half, each value directly under its caption.
  double row = scrolImage->frame().maxY() + 15;
  c_dianliang = addLabel(scrollview, {0, row, W / 2, 20}, "已充电量", 14, kCaption);
  c_dliangText = addLabel(scrollview, {0, c_dianliang->frame().maxY(), W / 2, 30}, "", 20, kValue);
  c_jine = addLabel(scrollview, {W / 2, row, W / 2, 20}, "已充金额", 14, kCaption);
  c_jeText = addLabel(scrollview, {W / 2, c_jine->frame().maxY(), W / 2, 30}, "", 20, kValue);
  c_dianya = addLabel(scrollview, {0, c_dliangText->frame().maxY() + 5, W / 2, 20}, "实时电压", 14,
                      kCaption);
  c_dyText = addLabel(scrollview, {0, c_dianya->frame().maxY(), W / 2, 30}, "", 20, kValue);
  c_dianliu = addLabel(scrollview, {W / 2, c_jeText->frame().maxY() + 5, W / 2, 20}, "实时电流", 14,
                       kCaption);
  c_dliuText = addLabel(scrollview, {W / 2, c_dianliu->frame().maxY(), W / 2, 30}, "", 20, kValue);
  c_time =
      addLabel(scrollview, {0, c_dyText->frame().maxY() + 5, W / 2, 20}, "充电时长", 14, kCaption);
  c_timeText = addLabel(scrollview, {0, c_time->frame().maxY(), W / 2, 30}, "", 20, kValue);

  // The end button is placed from the screen height alone, 64 + 45 + 49 above the bottom (509 on a
  // 667-point screen), not from the labels above it.
  auto endBtn = std::make_shared<ui::Button>(ui::ButtonType::Custom,
                                             ui::Rect{W / 2 - 50, H - 64 - 45 - 49, 100, 40});
  endBtn->setTitle("结束充电", ui::ControlStateNormal);
  endBtn->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
  endBtn->addTarget(*this, "clickEndChargeAction",
                    &ChargMonitorViewController::clickEndChargeAction);
  scrollview->addSubview(endBtn);

  auto back = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, 13, 25});
  back->setBackgroundImage(ui::Image::named("返回图标"), ui::ControlStateNormal);
  back->addTarget(*this, "showMainMenu", &ChargMonitorViewController::showMainMenu);
  navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));

  endModel = EndModel();
  // The timer holds the screen only weakly, so a monitor that has left its stack is not kept.
  requestTimer = foundation::Timer::scheduled(
      kPollInterval, true,
      [poll = weakCall(&ChargMonitorViewController::requestTimeAction)](foundation::Timer&) {
        poll();
      });
}

void ChargMonitorViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // Each appearance polls once, including a return to this screen after the timer has stopped.
  parseJsonURL();
}

void ChargMonitorViewController::viewDidDisappear(bool animated) {
  ui::ViewController::viewDidDisappear(animated);
  // The timer is only created in viewDidLoad, so after the first disappearance the values refresh
  // only on appearance and pull-down.
  stopTimer();
}

void ChargMonitorViewController::requestTimeAction() {
  parseJsonURL();
}

void ChargMonitorViewController::stopTimer() {
  // requestTimer is empty until viewDidLoad has run.
  if (requestTimer) requestTimer->invalidate();
}

void ChargMonitorViewController::hud(const std::string& text) {
  showToast(view(), text);
}

void ChargMonitorViewController::pullDownRefresh() {
  foundation::Log::info("刷新");
  parseJsonURL();
  if (auto header = ui::RefreshHeader::of(*scrollview)) header->endRefreshing();
}

void ChargMonitorViewController::parseJsonURL() {
  postFor(
      *this, "/monitorChargingStatusAPP.ajax",
      {{"orderId", orderId}, {"pileSN", pileSN}, {"userPhone", LoginState::userPhone()}},
      [](ChargMonitorViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        // An unsuccessful answer leaves the labels showing the previous poll's values.
        if (!answer.succeeded()) return;
        self.endModel.getEndModelDict(answer.dic["data"]);
        self.showValues();
      },
      [](ChargMonitorViewController& self, const NetworkError&) {
        foundation::Log::info("数据请求失败");
        self.hud("数据请求失败");
      },
      Overlay::Window);
}

void ChargMonitorViewController::showValues() {
  // An order id starts with its pile's serial, so it carries the AC mark too.
  if (ScanModel::isACSerial(orderId)) {
    // An AC order keeps the car and hides the SOC; a DC order hides the car and shows the SOC.
    // Nothing shows the car again, since one order keeps its type.
    c_SOC->setHidden(true);
  } else {
    cheImg->setHidden(true);
    c_SOC->setHidden(false);
  }
  scrolImage->setImage(ui::Image::animatedNamed("充电", kAnimationCycle));

  // No charging time yet: the pile has not started delivering.
  if (endModel.used_time.empty()) {
    // Plain zero placeholders, without the smaller unit font that the live values get.
    c_dliangText->setText("0度");
    c_jeText->setText("0元");
    c_dyText->setText("0伏");
    c_dliuText->setText("0安");
    c_timeText->setText("0分");
    c_SOC->setText("0%");
    return;
  }
  c_dliangText->setAttributedText(withUnit(endModel.used_power, "度"));
  c_jeText->setAttributedText(withUnit(endModel.money, "元"));
  c_dyText->setAttributedText(withUnit(endModel.voltage, "伏"));
  c_dliuText->setAttributedText(withUnit(endModel.electric, "安"));
  c_timeText->setAttributedText(withUnit(endModel.used_time, "分"));
  // The charge percentage is plain text; only the five values above get the smaller unit.
  c_SOC->setText(endModel.currentSOC + "%");
}

void ChargMonitorViewController::clickEndChargeAction() {
  // "取消" is button 0 and "确认" button 1; the answer arrives in alertViewClickedButtonAtIndex under
  // kStopConfirmTag.
  showTipAlert(weakAs<ui::AlertViewDelegate>(), "是否停止充电", "取消", kStopConfirmTag, {"确认"});
}

void ChargMonitorViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                               int buttonIndex) {
  if (alertView.tag() == kStopConfirmTag && buttonIndex == 1) {
    sendStop();
  } else if (alertView.tag() == kNoOrderTag && buttonIndex == 0) {
    returnToFirstTab();
  }
}

void ChargMonitorViewController::sendStop() {
  postFor(
      *this, "/stopChargingAPP.ajax",
      {{"token", token},
       {"pileSN", pileSN},
       {"userPhone", LoginState::userPhone()},
       {"orderId", orderId}},
      [](ChargMonitorViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        self.handleStopAnswer(answer.dic);
      },
      [](ChargMonitorViewController&, const NetworkError&) {
        foundation::Log::info("数据请求失败");
        // The charge may still be running, so the timer keeps polling.
        showTipAlert({}, "结束充电失败");
      },
      Overlay::Window);
}

void ChargMonitorViewController::handleStopAnswer(const foundation::Json& dic) {
  // Any answer stops the polling, including one whose "msg" is neither "success" nor "zero"; that
  // case shows nothing more.
  stopTimer();
  std::string msg = foundation::text(dic["msg"]);
  if (msg == "success") {
    auto bill = std::make_shared<EndJoinOrderViewController>();
    // The bill receives the answer's "order" object.
    bill->dic = foundation::object(dic["order"]);
    if (auto nav = navigationController()) nav->pushViewController(bill, true);
  } else if (msg == "zero") {
    // The notice's only button, "确认", is index 0, and under kNoOrderTag it leads to
    // returnToFirstTab.
    showTipAlert(weakAs<ui::AlertViewDelegate>(), "未产生充电费用，无订单生成", "确认",
                 kNoOrderTag);
  }
}

void ChargMonitorViewController::returnToFirstTab() {
  // The navigation controller is taken before the tab switch and popped afterwards, so the stack
  // holding this screen goes back to its root even though another tab is now selected.
  auto nav = navigationController();
  if (auto tabs = tabBarController()) tabs->setSelectedIndex(0);
  if (nav) nav->popToRootViewControllerAnimated(true);
}

void ChargMonitorViewController::showMainMenu() {
  returnToFirstTab();
  stopTimer();
}

}  // namespace velmorta
