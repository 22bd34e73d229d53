/*
 * Tests the page where a pile number is typed in: its layout, the lookup request built from the
 * field text, the push of the pile page, the alert for an unknown number, and how the keyboard is
 * closed. The fixture stores a phone number and hosts a tab frame with a single navigation stack.
 * The page is pushed onto that stack so that hiding the tab bar can be seen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "account/LoginState.h"
#include "charging/BeginChargingViewController.h"
#include "charging/PileLookup.h"
#include "charging/SecondViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UI.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

constexpr const char* kKnown = R"({"msg":"success","success":1,
    "data":{"stationId":12,"stationName":"东站","pileSN":"ABCD_AC00001","pileName":"1号桩",
            "voltageMax":220,"electricCurrentMax":32},
    "list":[{"chargePeroid":"全天","eCharge":1.2,"sCharge":0.8}]})";

class SecondViewControllerTest : public ScreenFixture {
 protected:
  void SetUp() override {
    foundation::UserDefaults::standard().setString(LoginState::kUserPhoneKey, "13800000000");
    tabs = std::make_shared<ui::TabBarController>();
    nav = ui::NavigationController::create(std::make_shared<ui::ViewController>());
    tabs->setViewControllers({nav});
    tabs->setSelectedIndex(0);
    h->host(tabs);
    page = std::make_shared<SecondViewController>();
    nav->pushViewController(page, false);
    h->runPending();
  }

  std::shared_ptr<ui::TextField> field() const { return h->findField("请输入电桩上二维码编号"); }
  std::shared_ptr<ui::TabBarController> tabs;
  std::shared_ptr<ui::NavigationController> nav;
  std::shared_ptr<SecondViewController> page;
};

TEST_F(SecondViewControllerTest, PageIsBuiltDownFromTheHint) {
  EXPECT_EQ(page->title(), "输入终端号");
  EXPECT_FALSE(tabs->isTabBarVisible());
  ASSERT_TRUE(field());
  // The hint label ends at 135; the field starts 26 points lower, at 161, the button 20 below the
  // field at 221, and the logo at 361.
  EXPECT_EQ(field()->frame(), (ui::Rect{40, 161, 295, 40}));
  EXPECT_EQ(field()->keyboardType(), ui::KeyboardType::EmailAddress);
  EXPECT_EQ(h->findButton("确认")->frame(), (ui::Rect{40, 221, 295, 40}));
  auto logos = h->findAllOf<ui::ImageView>();
  ASSERT_FALSE(logos.empty());
  EXPECT_EQ(logos.back()->frame(), (ui::Rect{124.5, 361, 126, 80}));
  EXPECT_EQ(h->findLabel("输入二维码下方的桩编码进行充电")->frame(), (ui::Rect{20, 114, 335, 21}));
}

TEST_F(SecondViewControllerTest, SendsTheTextAsTyped) {
  // The text is sent exactly as typed, spaces included. An empty field still sends a pileSN field,
  // empty. "busy" keeps the page on top, so the loop can go on.
  for (const char* typed : {" ABCD_AC00001 ", ""}) {
    SCOPED_TRACE(typed);
    server.clear();
    server.answer(PileLookup::kPath, R"({"msg":"busy"})");
    h->clear(field());
    // Typing is skipped for the empty case; clear alone leaves the field empty.
    if (*typed) {
      ASSERT_TRUE(h->type(field(), typed));
    }
    ASSERT_TRUE(h->tap(h->findButton("确认")));
    settle();
    ASSERT_EQ(server.requestCount(PileLookup::kPath), 1u);
    EXPECT_EQ(server.requests(PileLookup::kPath)[0].field("pileSN"), typed);
    EXPECT_TRUE(server.requests(PileLookup::kPath)[0].hasField("pileSN"));
    EXPECT_EQ(h->topViewController(), page);
  }
}

TEST_F(SecondViewControllerTest, PilePageGetsTheSerialThatWasSentNotALaterEdit) {
  server.answer(PileLookup::kPath, kKnown);
  server.hold(PileLookup::kPath);
  ASSERT_TRUE(h->type(field(), "ABCD_AC00001"));
  ASSERT_TRUE(h->tap(h->findButton("确认")));
  // Waits until the held lookup is queued, so the edit below happens while it is running.
  h->runUntil([&] { return server.waitingCount(PileLookup::kPath) == 1; });
  // An edit while the lookup runs (the overlay blocks taps, so it comes from code here).
  field()->setText("ABCD_AC0000");
  server.release(PileLookup::kPath);
  h->runUntil([&] { return h->top<BeginChargingViewController>() != nullptr; }, 5.0,
              "the pile page");

  auto pilePage = h->top<BeginChargingViewController>();
  // The pile page gets the serial that was sent. Unlike the scan page, it gets an empty
  // stationName while stationId is "12".
  EXPECT_EQ(pilePage->pileSN, "ABCD_AC00001");
  EXPECT_EQ(pilePage->stationName, "");
  EXPECT_EQ(pilePage->stationId, "12");
  EXPECT_EQ(pilePage->transArr.size(), 1u);
  EXPECT_FALSE(tabs->isTabBarVisible());
}

TEST_F(SecondViewControllerTest, UnknownNumberKeepsTheTextForCorrection) {
  server.answer(PileLookup::kPath, R"({"msg":"false"})");
  ASSERT_TRUE(h->type(field(), "WXYZ_AC99999"));
  ASSERT_TRUE(h->tap(h->findButton("确认")));
  h->runUntil([&] { return !h->alerts().empty(); }, 5.0, "the alert");
  EXPECT_EQ(h->topAlert()->message(), "此终端号无法识别");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  EXPECT_EQ(h->topViewController(), page);
  // The field keeps the rejected text, so the user can correct it rather than type it again.
  EXPECT_EQ(field()->text(), "WXYZ_AC99999");
}

TEST_F(SecondViewControllerTest, TouchOnThePageClosesTheKeyboard) {
  ASSERT_TRUE(h->type(field(), "A"));
  EXPECT_TRUE(field()->isFirstResponder());
  // A tap at a point away from the controls must take first responder from the field.
  ASSERT_TRUE(h->tapAt({200, 600}));
  EXPECT_FALSE(field()->isFirstResponder());
}

}  // namespace
}  // namespace velmorta
