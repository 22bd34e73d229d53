#pragma once

#include <memory>
#include <string>

#include "charging/EndModel.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// The live view of a running charge: polls its values on every appearance, every 120 s while it
// stays on screen and on pull-down, and stops the charge after a confirmation.
class ChargMonitorViewController : public ui::ViewController, public ui::AlertViewDelegate {
 public:
  ChargMonitorViewController();

  // One poll of the live values.
  void parseJsonURL();
  // "结束充电": asks for confirmation.
  void clickEndChargeAction();
  // The back button: leaves the whole stack for the first tab.
  void showMainMenu();
  // The 2.0 s toast over this screen (it is no base screen).
  void hud(const std::string& text);

  // Inputs, set before the push.
  std::string orderId;
  std::string token;
  std::string pileSN;

  // ui::ViewController
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

 private:
  friend class ChargMonitorViewControllerTestAccess;

  // The poll timer's tick.
  void requestTimeAction();
  // The header stops spinning at once; the poll's overlay shows that the request runs.
  void pullDownRefresh();
  void stopTimer();
  void showValues();
  void sendStop();
  void handleStopAnswer(const foundation::Json& dic);
  void returnToFirstTab();

  EndModel endModel;  // the last poll's values
  // Runs from viewDidLoad until the screen first disappears, goes back or gets a stop answer.
  std::shared_ptr<foundation::Timer> requestTimer;

  std::shared_ptr<ui::ScrollView> scrollview;  // everything, with the pull-down header
  std::shared_ptr<ui::Label> zbmLabel;         // "桩编码：<serial>" ("zhuang bianma")
  std::shared_ptr<ui::ImageView> scrolImage;   // the charging animation
  std::shared_ptr<ui::ImageView> cheImg;       // the car ("che"), on AC charges
  std::shared_ptr<ui::Label> c_SOC;            // the battery's charge state, on DC charges
  // Captions: energy ("dianliang"), amount ("jine"), voltage ("dianya"), current ("dianliu"),
  // time; and under each its value ("...Text").
  std::shared_ptr<ui::Label> c_dianliang;
  std::shared_ptr<ui::Label> c_jine;
  std::shared_ptr<ui::Label> c_dianya;
  std::shared_ptr<ui::Label> c_dianliu;
  std::shared_ptr<ui::Label> c_time;
  std::shared_ptr<ui::Label> c_dliangText;
  std::shared_ptr<ui::Label> c_jeText;
  std::shared_ptr<ui::Label> c_dyText;
  std::shared_ptr<ui::Label> c_dliuText;
  std::shared_ptr<ui::Label> c_timeText;
};

}  // namespace velmorta
