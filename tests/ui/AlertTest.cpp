/*
 * Tests alert views and action sheets through AppHarness: how their buttons are indexed, and what
 * their delegates hear when a button is pressed. AlertScreen acts as the delegate for both kinds
 * and records each callback as a line of text. Each test shows the dialogs, often drops its own
 * references, and presses buttons by title or index through the harness. It then compares the
 * recorded lines with the expected ones.
 */
#include <gtest/gtest.h>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;
using Log = std::vector<std::string>;

// Screen and delegate at once. Alerts and sheets reach it through weak references, so dropping the
// last shared_ptr to it silences their callbacks.
class AlertScreen : public ViewController, public AlertViewDelegate, public ActionSheetDelegate {
 public:
  void alertViewClickedButtonAtIndex(AlertView& alert, int index) override {
    log.push_back("tag " + std::to_string(alert.tag()) + " button " + std::to_string(index) + " " +
                  alert.buttonTitleAtIndex(index));
  }
  void actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) override {
    log.push_back("sheet button " + std::to_string(index) + " " + sheet.buttonTitleAtIndex(index));
  }
  Log log;
};

// With an empty cancel title, "OK" takes index 0 and there is no cancel index. Alerts stack in the
// order shown, and each press acts on the top one. "OK" closes "无", index 1 on tag 12 is "去充值",
// and "取消" on tag 10 is index 0.
TEST(Alerts, ButtonsAreIndexedCancelFirstAndReportTheirTag) {
  AppHarness h;
  auto screen = std::make_shared<AlertScreen>();
  h.host(screen);
  auto unpaid = std::make_shared<AlertView>("提示", "您有未支付订单\n请先去支付",
                                            screen->weakAs<AlertViewDelegate>(), "取消",
                                            std::vector<std::string>{"确认"});
  unpaid->setTag(10);
  auto low = std::make_shared<AlertView>("提示", "此站点充电余额需大于30元,请充值",
                                         screen->weakAs<AlertViewDelegate>(), "取消",
                                         std::vector<std::string>{"去充值"});
  low->setTag(12);
  auto plain = std::make_shared<AlertView>("提示", "无", std::weak_ptr<AlertViewDelegate>(), "",
                                           std::vector<std::string>{"OK"});
  EXPECT_EQ(plain->cancelButtonIndex(), -1);
  EXPECT_EQ(plain->buttonTitleAtIndex(0), "OK");

  unpaid->show();
  low->show();
  plain->show();
  unpaid.reset();
  low.reset();
  plain.reset();  // the window keeps them while they are up
  ASSERT_EQ(h.alerts().size(), 3u);
  EXPECT_EQ(h.topAlert()->message(), "无");

  ASSERT_TRUE(h.pressAlertButton("OK"));  // no delegate: only closes
  ASSERT_TRUE(h.pressAlertButton(1));
  ASSERT_TRUE(h.pressAlertButton("取消"));
  EXPECT_TRUE(h.alerts().empty());
  EXPECT_EQ(screen->log, (Log{"tag 12 button 1 去充值", "tag 10 button 0 取消"}));
}

// Only a weak delegate is handed over, so once its last owner is gone, the button press reaches no
// one and only takes the alert down.
TEST(Alerts, AlertOutlivingItsDelegateOnlyCloses) {
  AppHarness h;
  h.host(std::make_shared<ViewController>());
  auto delegate = std::make_shared<AlertScreen>();
  auto alert =
      std::make_shared<AlertView>("提示", "", delegate->weakAs<AlertViewDelegate>(), "确定");
  alert->show();
  delegate.reset();
  EXPECT_TRUE(h.pressAlertButton("确定"));
  EXPECT_TRUE(h.alerts().empty());
}

// Buttons are ordered destructive, then the others, then cancel, so "删除", "a", "b", "取消" get
// indices 0 to 3. Without a destructive title, the one other button is 0 and cancel is 1.
TEST(ActionSheets, OrderDestructiveOthersCancel) {
  AppHarness h;
  auto screen = std::make_shared<AlertScreen>();
  h.host(screen);
  auto full = std::make_shared<ActionSheet>("t", screen->weakAs<ActionSheetDelegate>(), "取消",
                                            "删除", std::vector<std::string>{"a", "b"});
  EXPECT_EQ(full->buttonTitles(), (std::vector<std::string>{"删除", "a", "b", "取消"}));
  EXPECT_EQ(full->destructiveButtonIndex(), 0);
  EXPECT_EQ(full->cancelButtonIndex(), 3);

  auto navi = std::make_shared<ActionSheet>("导航", screen->weakAs<ActionSheetDelegate>(), "取消",
                                            "", std::vector<std::string>{"苹果自带地图导航"});
  navi->showInView(screen->view());
  EXPECT_EQ(navi->cancelButtonIndex(), 1);
  ASSERT_TRUE(h.pressSheetButton("苹果自带地图导航"));
  EXPECT_EQ(screen->log, (Log{"sheet button 0 苹果自带地图导航"}));
  EXPECT_TRUE(h.actionSheets().empty());
}

}  // namespace
