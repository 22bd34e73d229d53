#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "app/ScriptRunner.h"
#include "net/MHNetworkManager.h"
#include "net/ProgressOverlay.h"
#include "payment/PayViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/render/Canvas.h"
#include "platform/sdk/MapsApp.h"
#include "platform/sdk/PaymentApp.h"
#include "platform/sdk/WXApi.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "support/ScriptedServer.h"
#include "support/StandinRoadFixture.h"

namespace velmorta {
namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // A first launch: the guide, with the empty-key alert in front when `emptyKey`.
  void launch(bool emptyKey = false) {
    if (emptyKey) {
      auto settings = foundation::Settings::current();
      settings.mapApiKey = "";
      foundation::Settings::setCurrent(settings);
    }
    h.launch<AppDelegate>();
  }

  // The error of a command that must fail.
  std::string failure(const std::string& line) {
    std::string error;
    EXPECT_FALSE(runner.perform(line, error)) << line;
    return error;
  }

  // For the few tests that need one; the harness, made after it, goes first.
  testsupport::ScriptedServer server;
  AppHarness h;
  std::ostringstream out;
  std::ostringstream err;
  ScriptRunner runner{out, err};
};

TEST_F(ScriptRunnerTest, CommandThatFindsNothingOrDoesNotFitSaysWhy) {
  launch();
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {.line = "tap 没有这行字", .error = "no visible \"没有这行字\""},
      {.line = "tap", .error = "expected: tap <visible text>"},
      {.line = "tap-at left top", .error = "expected: tap-at <x> <y>"},
      {.line = "tap-at 10", .error = "expected: tap-at <x> <y>"},
      {.line = "drag 1 2 3", .error = "expected: drag <x1> <y1> <x2> <y2>"},
      {.line = "drag 1 2 3 nan", .error = "expected: drag <x1> <y1> <x2> <y2>"},
      {.line = "type 123", .error = "expected: type <text> into <placeholder>"},
      {.line = "type 123 into 没有的框", .error = "no visible field \"没有的框\""},
      {.line = "keys", .error = "expected: keys <text>"},
      {.line = "keys 135790", .error = "no field has the keyboard"},
      {.line = "scan-image pile.png", .error = "no camera is capturing"},
      {.line = "scan-image", .error = "expected: scan-image <png file>"},
      {.line = "screenshot", .error = "expected: screenshot <png file>"},
      {.line = "alert 确认", .error = "no alert or sheet is up"},
      {.line = "delete", .error = "no field has the keyboard"},
      {.line = "delete 0", .error = "expected: delete [<count>]"},
      {.line = "delete -1", .error = "expected: delete [<count>]"},
      {.line = "delete 1.5", .error = "expected: delete [<count>]"},
      {.line = "delete 2 3", .error = "expected: delete [<count>]"},
      {.line = "delete all", .error = "expected: delete [<count>]"},
      {.line = "tab 充电", .error = "there are no tabs"},
      {.line = "back", .error = "the navigation bar shows no back button"},
      {.line = "back twice", .error = "expected: back"},
      {.line = "wait soon", .error = "expected: wait <seconds>"},
      {.line = "wait -1", .error = "expected: wait <seconds>"},
      {.line = "scan VELM_AC00001", .error = "no camera is capturing"},
      {.line = "location 1e3 0", .error = "not a valid position"},
      {.line = "location north", .error = "expected: location <lat> <lon>"},
      {.line = "open-url", .error = "expected: open-url <url>"},
      {.line = "payment-app pay", .error = "no payment app is in front"},
      {.line = "payment-app later", .error = "expected: payment-app pay|cancel|fail"},
      {.line = "payment-apps gone", .error = "expected: payment-apps installed|missing"},
      {.line = "fly 10 10", .error = "unknown command \"fly\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(failure(c.line), c.error);
  }
}

TEST_F(ScriptRunnerTest, AlertInFrontRefusesTouchesUntilAnswered) {
  launch(/*emptyKey*/ true);
  // Every command a finger or the keyboard gives.
  for (const char* line :
       {"tap 我的", "tap-at 187 580", "drag 300 300 20 300", "type 13800000000 into 请输入手机号",
        "keys 135790", "delete", "delete 3", "tab 我的", "back"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(failure(line).rfind("an alert or sheet is in front: ", 0), 0u);
  }
  EXPECT_NE(failure("alert Cancel").find("the alert has no button \"Cancel\""), std::string::npos);
  std::string error;
  EXPECT_TRUE(runner.perform("alert OK", error)) << error;
  EXPECT_TRUE(h.alerts().empty());
}

// A payment app in front is shown in the dump and keeps fingers off the app until it is
// answered; the payment apps can be taken off the phone.
TEST_F(ScriptRunnerTest, PaymentAppInFrontRefusesTouchesUntilAnswered) {
  launch();
  sdk::PayReq request;
  request.prepayId = "P-1";
  request.package = "Sign=WXPay&total_fee=1085";
  ASSERT_TRUE(sdk::WXApi::sendReq(request));
  EXPECT_EQ(failure("tap-at 187 580"),
            "an alert or sheet is in front: 微信支付 · ¥10.85 | [确认支付, 取消]");
  ASSERT_TRUE(runner.run({"dump"}));
  EXPECT_NE(out.str().find("Sheet 微信支付 · ¥10.85 | [确认支付, 取消]\n"), std::string::npos);
  std::string error;
  ASSERT_TRUE(runner.perform("payment-app cancel", error)) << error;
  EXPECT_FALSE(sdk::PaymentApp::inFront());
  EXPECT_TRUE(h.actionSheets().empty());
  EXPECT_EQ(sdk::PaymentApp::returnedURLs(),
            std::vector<std::string>{sdk::WXApi::returnURLForErrCode(-2, "用户取消")});
  EXPECT_TRUE(runner.perform("drag 300 300 20 300", error)) << error;

  // The sheet's buttons are pressed as an alert's; paying waits for the app's confirmation,
  // which the service (none here) cannot give.
  ASSERT_TRUE(sdk::WXApi::sendReq(request));
  EXPECT_EQ(failure("alert 支付"),
            "the sheet has no button \"支付\": 微信支付 · ¥10.85 | [确认支付, 取消]");
  ASSERT_TRUE(runner.perform("alert 确认支付", error)) << error;
  EXPECT_FALSE(sdk::PaymentApp::inFront());
  EXPECT_TRUE(h.actionSheets().empty());
  EXPECT_EQ(sdk::PaymentApp::returnedURLs().size(), 2u);

  ASSERT_TRUE(runner.perform("payment-apps missing", error)) << error;
  EXPECT_FALSE(sdk::WXApi::isWXAppInstalled());
  ASSERT_TRUE(runner.perform("payment-apps installed", error)) << error;
  EXPECT_TRUE(sdk::WXApi::isWXAppInstalled());
}

TEST_F(ScriptRunnerTest, TapsReachWhatTakesTheTouchButNotThroughAnOverlay) {
  launch();
  std::string error;
  for (const char* line : {"drag 300 300 20 300", "drag 300 300 20 300", "tap-at 187 580"}) {
    ASSERT_TRUE(runner.perform(line, error)) << line << ": " << error;
  }
  ASSERT_NE(h.tabBarController(), nullptr);
  EXPECT_EQ(failure("tab 地图"), "no visible tab \"地图\"");
  ASSERT_TRUE(runner.perform("tab 我的", error)) << error;
  EXPECT_EQ(h.selectedTab(), 3);
  // The header's invisible button over the text takes the tap, as it would take a finger's.
  ASSERT_TRUE(runner.perform("tap 未登录", error)) << error;
  EXPECT_NE(h.top<LoginViewController>(), nullptr);
  ASSERT_TRUE(runner.perform("back", error)) << error;
  EXPECT_EQ(h.currentNavigationController()->viewControllers().size(), 1u);

  // The window overlay of a running request takes the tap meant for the row beneath it.
  ProgressOverlay::showHUD();
  const std::string covered = failure("tap 我的钱包");
  EXPECT_EQ(covered.rfind("Label \"我的钱包\"", 0), 0u) << covered;
  EXPECT_NE(covered.find(" is covered by ProgressHUD"), std::string::npos) << covered;
  EXPECT_EQ(h.currentNavigationController()->viewControllers().size(), 1u) << "no row was opened";
}

TEST_F(ScriptRunnerTest, ScreenshotKeepsWhatTheUserSeesAndPicturesGoToTheRunningCamera) {
  launch();
  std::string error;
  for (const char* line : {"drag 300 300 20 300", "drag 300 300 20 300", "tap-at 187 580"}) {
    ASSERT_TRUE(runner.perform(line, error)) << line << ": " << error;
  }
  const std::string shot = h.dataDir() + "/tabs.png";
  ASSERT_TRUE(runner.perform("screenshot " + shot, error)) << error;
  const render::Canvas picture = render::Canvas::readPng(shot, &error);
  ASSERT_FALSE(picture.isEmpty()) << error;
  EXPECT_EQ(picture.width(), 750);
  EXPECT_EQ(picture.height(), 1334);
  // The tab bar's light grey at the bottom, between the tabs' pictures and titles.
  EXPECT_NEAR(picture.pixel(4, 1330).red, 247, 1);
  EXPECT_EQ(failure("screenshot " + h.dataDir() + "/no/such/folder.png")
                .rfind("cannot write " + h.dataDir(), 0),
            0u);

  // The scan tab runs the camera: a picture without a code is seen and nothing is read.
  ASSERT_TRUE(runner.perform("tab 充电", error)) << error;
  const std::string blank = h.dataDir() + "/blank.png";
  ASSERT_TRUE(render::Canvas(40, 40).writePng(blank, &error)) << error;
  EXPECT_EQ(failure("scan-image " + blank), "no code in " + blank);
  EXPECT_EQ(failure("scan-image " + h.dataDir() + "/missing.png")
                .rfind("cannot read " + h.dataDir() + "/missing.png", 0),
            0u);
}

TEST_F(ScriptRunnerTest, KeysGoToTheFieldThatHasTheKeyboardOneAtATime) {
  launch();
  std::string error;
  for (const char* line : {"drag 300 300 20 300", "drag 300 300 20 300", "tap-at 187 580",
                           "tab 我的", "tap 未登录", "type 138 into 请输入手机号"}) {
    ASSERT_TRUE(runner.perform(line, error)) << line << ": " << error;
  }
  auto field = h.findField("请输入手机号");
  ASSERT_TRUE(field);
  int changes = 0;
  field->addTarget({}, "count", ui::Action([&](const ui::Sender&) { ++changes; }),
                   ui::ControlEventEditingChanged);
  ASSERT_TRUE(runner.perform("keys 00000000", error)) << error;
  EXPECT_EQ(field->text(), "13800000000");
  EXPECT_EQ(changes, 8);

  // A key is a whole character: one beyond 16 bits, one with a skin tone, one with an accent.
  changes = 0;
  ASSERT_TRUE(runner.perform("keys 好😀👍🏽e\u0301 a&b=c", error)) << error;
  EXPECT_EQ(field->text(), "13800000000好😀👍🏽e\u0301 a&b=c");
  EXPECT_EQ(changes, 10);
}

// A field and a text view.
class NoteScreen : public ui::ViewController {
 public:
  void viewDidLoad() override {
    field = std::make_shared<ui::TextField>(ui::Rect{20, 100, 335, 40});
    field->setPlaceholder("昵称");
    note = std::make_shared<ui::TextView>(ui::Rect{20, 160, 335, 100});
    view()->addSubview(field);
    view()->addSubview(note);
  }
  std::shared_ptr<ui::TextField> field;
  std::shared_ptr<ui::TextView> note;
};

TEST_F(ScriptRunnerTest, DeleteTakesTheLastWholeCharacterWhereTheKeyboardIs) {
  auto screen = std::make_shared<NoteScreen>();
  h.host(screen);
  int changes = 0;
  screen->field->addTarget({}, "count", ui::Action([&](const ui::Sender&) { ++changes; }),
                           ui::ControlEventEditingChanged);
  struct Input {
    std::vector<std::string> focus;  // gives it the keyboard and types the text
    std::function<std::string()> text;
  };
  // A character beyond 16 bits, one with a skin tone, one with a combining accent.
  const std::string typed = "好😀👍🏽e\u0301";
  const Input inputs[] = {
      {.focus = {"type " + typed + " into 昵称"}, .text = [&] { return screen->field->text(); }},
      {.focus = {"tap-at 187 210", "keys " + typed}, .text = [&] { return screen->note->text(); }},
  };
  for (const auto& input : inputs) {
    SCOPED_TRACE(input.focus.front());
    std::string error;
    for (const auto& line : input.focus) ASSERT_TRUE(runner.perform(line, error)) << error;
    ASSERT_EQ(input.text(), typed);
    changes = 0;
    ASSERT_TRUE(runner.perform("delete", error)) << error;
    EXPECT_EQ(input.text(), "好😀👍🏽");
    ASSERT_TRUE(runner.perform("delete 2", error)) << error;
    EXPECT_EQ(input.text(), "好");
  }
  EXPECT_EQ(changes, 0) << "the field has no keyboard while the text view has";
  // More presses than characters empty the one with the keyboard, and only that one.
  std::string error;
  ASSERT_TRUE(runner.perform("delete 9", error)) << error;
  EXPECT_EQ(screen->note->text(), "");
  EXPECT_EQ(screen->field->text(), "好");
  ASSERT_TRUE(runner.perform("tap-at 187 120", error)) << error;
  ASSERT_TRUE(runner.perform("delete 3", error)) << error;
  EXPECT_EQ(screen->field->text(), "");
  EXPECT_EQ(changes, 1) << "one change a press that takes a character";
}

TEST_F(ScriptRunnerTest, SessionStopsAtTheFirstFailingLineAndShowsTheWindow) {
  launch();
  const bool ok = runner.run({"# the guide", "", "dump", "tap 下一步", "dump"});
  EXPECT_FALSE(ok);
  EXPECT_EQ(err.str(), "line 4: tap 下一步: no visible \"下一步\"\n");
  const std::string printed = out.str();
  EXPECT_NE(printed.find("> dump\n"), std::string::npos);
  EXPECT_NE(printed.find("> tap 下一步\n"), std::string::npos);
  EXPECT_EQ(printed.find("> dump", printed.find("> tap 下一步")), std::string::npos)
      << "nothing runs after the failing line";
  EXPECT_NE(printed.find("Window"), printed.rfind("Window")) << "dumped by `dump` and at the end";
}

// A command returns once what it started is done: the answer of a request sent without the overlay,
// and the work due shortly after it, but neither later work nor a timer that ticks for ever.
TEST_F(ScriptRunnerTest, CommandSettlesOnTheWorkItStartedAndNoLonger) {
  launch();
  server.start();
  server.answer("/ping.ajax", R"({"msg":"success"})");
  auto& loop = foundation::RunLoop::main();
  bool answered = false;
  bool soonRan = false;
  bool laterRan = false;
  MHNetworkManager::postReqeustWithURL(
      server.baseUrl() + "/ping.ajax", {},
      [&](const foundation::Json&, long long, const std::optional<std::string>&) {
        answered = true;
        loop.postAfter(0.5, [&] { soonRan = true; });
        loop.postAfter(0.9, [&] { laterRan = true; });
      },
      [](const NetworkError&) {}, /*showHUD*/ false);
  // Steady background activity, as a scan line's: one step every 0.02 s.
  auto ticker = foundation::Timer::scheduled(
      0.02, true, [&](foundation::Timer&) { loop.postAfter(0.02, [] {}); });
  const double before = loop.now();

  std::string error;
  ASSERT_TRUE(runner.perform("wait 0", error)) << error;
  EXPECT_TRUE(answered);
  EXPECT_TRUE(soonRan);
  EXPECT_FALSE(laterRan);
  // Time went on as far as the last work it waited for, not to the end of the horizon.
  EXPECT_DOUBLE_EQ(loop.now() - before, 0.5);
  ticker->invalidate();
}

// The script against the whole app and the stand-in service.
class ScriptRoadTest : public StandinRoadFixture {
 protected:
  void TearDown() override {
    foundation::Log::setSink(previousSink_);
    StandinRoadFixture::TearDown();
  }

  void play(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
      std::string error;
      ASSERT_TRUE(runner.perform(line, error)) << line << ": " << error;
    }
  }

  // The lines logged from now on.
  void captureLog() {
    previousSink_ = foundation::Log::setSink(
        [this](foundation::LogLevel, const std::string& line) { logged.push_back(line); });
  }

  std::vector<std::string> logged;
  std::ostringstream out;
  std::ostringstream err;
  ScriptRunner runner{out, err};

 private:
  foundation::Log::Sink previousSink_;
};

TEST_F(ScriptRoadTest, DirectionsFromTheStationListGoToTheRowsStationInTheMapsApp) {
  foundation::UserDefaults::standard().setBool("YESORNO", true);
  h->launch<AppDelegate>();
  settle();
  captureLog();
  // Rows further down hold the same button below the screen: the one tapped is the fourth row's,
  // the last on the screen.
  ASSERT_NO_FATAL_FAILURE(play({"tap 列表", "tap 导航"}));
  ASSERT_EQ(h->actionSheets().size(), 1u);
  EXPECT_EQ(h->actionSheets().back()->description(), "导航 | [苹果自带地图导航, 取消]");
  std::string error;
  EXPECT_FALSE(runner.perform("alert 高德地图", error));
  EXPECT_EQ(error, "the sheet has no button \"高德地图\": 导航 | [苹果自带地图导航, 取消]");
  ASSERT_NO_FATAL_FAILURE(play({"alert 苹果自带地图导航"}));
  EXPECT_TRUE(h->actionSheets().empty());

  ASSERT_EQ(sdk::MapsApp::openings().size(), 1u);
  const auto& items = sdk::MapsApp::openings().back().items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items.back().name(), "余杭塘路充电站");
  EXPECT_EQ(std::count(logged.begin(), logged.end(),
                       "maps app: driving directions to 余杭塘路充电站 at 30.292600, 120.056600"),
            1);
}

TEST_F(ScriptRoadTest, PayTapOpensThePayPageOfTheUnpaidOrderOnTheScreen) {
  // Two unpaid orders, each row taller than half the screen: the second row's button is below it.
  ASSERT_NO_FATAL_FAILURE(launchAndLogIn("13700000002", "demo789"));
  settle();
  ASSERT_NO_FATAL_FAILURE(play({"tap 我的订单", "tap 去支付"}));
  auto pay = h->top<PayViewController>();
  ASSERT_TRUE(pay);
  EXPECT_EQ(pay->orderId, "VELM_AC0000120240801083000008");
}

}  // namespace
}  // namespace velmorta
