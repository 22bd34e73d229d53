/*
 * Tests the scan tab page. When the page is shown, it asks the server whether the stored phone
 * number has a charge running. If so it pushes the charge monitor; if not it sets up the camera
 * under its overlay. Codes the camera reads are looked up as pile serials, which lead to the pile
 * page or to an alert. QRViewControllerTestAccess reads the page's camera objects, overlay, torch
 * flag and pile data. Each case scripts the fake server before showScanTab selects the tab, since
 * the selection is what sends the check. The camera fakes are reset around every test, and log
 * lines are captured so they can be searched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "charging/BeginChargingViewController.h"
#include "charging/ChargMonitorViewController.h"
#include "charging/ChoosePileViewController.h"
#include "charging/PileLookup.h"
#include "charging/QRViewController.h"
#include "charging/SecondViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/CaptureDevice.h"
#include "platform/sdk/CaptureSession.h"
#include "platform/ui/UI.h"
#include "support/ScreenFixture.h"

namespace velmorta {

// What the tests read of the scan page that the window does not show as text: the camera it set
// up, the overlay, the torch flag and the looked-up pile.
class QRViewControllerTestAccess {
 public:
  using Page = QRViewController;
  static const std::shared_ptr<sdk::CaptureSession>& session(const Page& p) { return p.session; }
  static const std::shared_ptr<sdk::CaptureMetadataOutput>& output(const Page& p) {
    return p.output;
  }
  static const std::shared_ptr<sdk::CaptureVideoPreviewLayer>& preview(const Page& p) {
    return p.preview;
  }
  static const std::shared_ptr<QRView>& qrView(const Page& p) { return p.qrView; }
  // The page's own flag, which can disagree with the device's torch mode once the page has been
  // set up again.
  static bool isLightOn(const Page& p) { return p.isLightOn; }
  static const foundation::Json& pileDic(const Page& p) { return p.pileDic; }
};

namespace {

using Access = QRViewControllerTestAccess;

// Path of the running-charge check; lookedUp and the counts below tell it apart from the pile
// lookup path.
constexpr const char* kCheck = "/monitorGoonAPP.ajax";
// The default check answer scripted in SetUp, so every test starts with the camera running unless
// it scripts another answer.
constexpr const char* kNoCharge = R"({"msg":"false","success":0})";
// A pile lookup answer with pile data and one tariff row; the tests expect transArr to hold that
// one row and pileDL to be "32" from electricCurrentMax.
constexpr const char* kKnownPile = R"({"msg":"success","success":1,
    "data":{"stationId":12,"stationName":"东站","pileSN":"ABCD_AC00001","pileName":"1号桩",
            "voltageMax":220,"electricCurrentMax":32},
    "list":[{"chargePeroid":"全天","eCharge":1.2,"sCharge":0.8}]})";

// Builds what the camera reports for one code; std::nullopt models a code with no string value,
// and the type defaults to QR.
sdk::MetadataObject code(std::optional<std::string> value,
                         sdk::MetadataObjectType type = sdk::MetadataObjectType::QRCode) {
  return {type, std::move(value)};
}

class QRViewControllerTest : public ScreenFixture {
 protected:
  // The capture device and session fakes are static state shared by all tests, so they are reset
  // here; the previous log sink is kept so TearDown can put it back.
  void SetUp() override {
    sdk::CaptureDevice::reset();
    sdk::CaptureSession::reset();
    server.answer(kCheck, kNoCharge);
    previousSink = foundation::Log::setSink(
        [this](foundation::LogLevel, const std::string& line) { logLines.push_back(line); });
  }
  // The sink is restored first, because the recording lambda captures this and must not be called
  // after the fixture is gone.
  void TearDown() override {
    foundation::Log::setSink(previousSink);
    sdk::CaptureSession::reset();
    sdk::CaptureDevice::reset();
  }

  // A case of a table: a fresh app and camera, the server's scripts and log forgotten.
  void startOver() {
    // clear also drops scripted answers, so every table case scripts its check answer again after
    // startOver.
    server.clear();
    logLines.clear();
    restartApp();
    // Reset after the restart, so sessions left by the previous case's page do not count in
    // runningSessions.
    sdk::CaptureSession::reset();
  }

  // The tab frame with the scan page as its second tab, which is then selected. `phone`:
  // the stored number, if any.
  void showScanTab(std::optional<std::string> phone) {
    // std::nullopt writes nothing, which is how the cases without a number get no check.
    if (phone) foundation::UserDefaults::standard().setString(LoginState::kUserPhoneKey, *phone);
    scan = std::make_shared<QRViewController>();
    tabs = std::make_shared<ui::TabBarController>();
    scanNav = ui::NavigationController::create(scan);
    tabs->setViewControllers(
        {ui::NavigationController::create(std::make_shared<ui::ViewController>()), scanNav});
    // Starting on the first tab makes the later selection of index 1 a real change of tab, and
    // that change is what shows the scan page.
    tabs->setSelectedIndex(0);
    h->host(tabs);
    selectScanTab();
  }
  // Selects the tab and waits for the running-charge check, when one goes out.
  void selectScanTab() {
    tabs->setSelectedIndex(1);
    settle();
  }
  // The camera sees the codes; waits for the pile answer when a lookup went out.
  void seeCodes(const std::vector<sdk::MetadataObject>& objects) {
    // deliverToRunning hands the codes only to running sessions and returns how many received
    // them. runPending then runs the queued callback, and settle waits for any lookup answer.
    sdk::CaptureSession::deliverToRunning(objects);
    h->runPending();
    settle();
  }
  bool cameraRunning() const {
    const auto& session = Access::session(*scan);
    // False before set-up, when there is no session yet, and also after the camera has been
    // stopped.
    return session && session->isRunning();
  }
  std::vector<std::string> lookedUp() const {
    std::vector<std::string> serials;
    // One serial per lookup request, in the order sent, so a test can check that exactly one
    // lookup went out and which serial it carried.
    for (const auto& request : server.requests(PileLookup::kPath))
      serials.push_back(request.field("pileSN"));
    return serials;
  }

  foundation::Log::Sink previousSink;
  std::vector<std::string> logLines;
  std::shared_ptr<QRViewController> scan;
  std::shared_ptr<ui::NavigationController> scanNav;
  std::shared_ptr<ui::TabBarController> tabs;
};

TEST_F(QRViewControllerTest, RunningChargeCheckOpensTheMonitorOrStartsTheCamera) {
  struct Case {
    const char* name;
    std::optional<std::string> phone;  // the stored number
    // With nullptr, the check is answered with status 500 and body {}.
    const char* answer = nullptr;      // nullptr: HTTP 500
    bool checks = false;               // whether the running-charge check is sent
    // The monitor opened, with what it was given.
    bool monitor = false;
    const char* orderId = "";
    const char* pileSN = "";
    const char* token = "";
    bool camera = false;
  };
  // "token missing" also sends orderId as the number 20161212, and the monitor must get it as the
  // text "20161212". An empty stored number is still checked, with an empty userPhone. No stored
  // number sends no check and starts the camera. A failed check gives neither the monitor nor the
  // camera.
  const Case cases[] = {
      {.name = "charge running",
       .phone = "13800000000",
       .answer =
           R"({"msg":"success","orderId":"ABCD_AC0000120161212","pileSN":"ABCD_AC00001","token":"s3cr3t"})",
       .checks = true,
       .monitor = true,
       .orderId = "ABCD_AC0000120161212",
       .pileSN = "ABCD_AC00001",
       .token = "s3cr3t"},
      {.name = "charge running, token missing",
       .phone = "13800000000",
       .answer = R"({"msg":"success","orderId":20161212,"pileSN":"ABCD_DC00002"})",
       .checks = true,
       .monitor = true,
       .orderId = "20161212",
       .pileSN = "ABCD_DC00002"},
      {.name = "no charge",
       .phone = "13800000000",
       .answer = kNoCharge,
       .checks = true,
       .camera = true},
      {.name = "empty stored number",
       .phone = "",
       .answer = kNoCharge,
       .checks = true,
       .camera = true},
      {.name = "no stored number", .camera = true},
      {.name = "check fails", .phone = "13800000000", .answer = nullptr, .checks = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    if (c.answer) {
      server.answer(kCheck, c.answer);
    } else {
      server.answer(kCheck, "{}", 500);
    }
    showScanTab(c.phone);

    EXPECT_EQ(scan->title(), "充电");
    // A tab root, not a base screen: it sets the bar's look itself.
    EXPECT_EQ(scanNav->navigationBar()->barTintColor(), ui::Color::rgb(245, 245, 245));
    EXPECT_EQ(scanNav->navigationBar()->titleTextAttributes(),
              (ui::TextAttributes{ui::Font::systemFont(19), ui::Color::black()}));
    // Asserted rather than expected, so that requests(kCheck)[0] below is in range.
    ASSERT_EQ(server.requestCount(kCheck), c.checks ? 1u : 0u);
    if (c.checks) {
      EXPECT_EQ(server.requests(kCheck)[0].field("userPhone"), c.phone.value_or(""));
    }

    auto monitor = h->top<ChargMonitorViewController>();
    ASSERT_EQ(monitor != nullptr, c.monitor);
    if (monitor) {
      EXPECT_EQ(monitor->orderId, c.orderId);
      EXPECT_EQ(monitor->pileSN, c.pileSN);
      EXPECT_EQ(monitor->token, c.token);
      // The monitor goes onto the scan tab's own navigation stack, directly above the scan page.
      EXPECT_EQ(scanNav->viewControllers().size(), 2u);
    }
    EXPECT_EQ(cameraRunning(), c.camera);
    // The overlay exists only when the camera was set up, so it follows the same flag.
    EXPECT_EQ(Access::qrView(*scan) != nullptr, c.camera);
    // No captured log line may contain the token value from the first case.
    for (const std::string& line : logLines) EXPECT_EQ(line.find("s3cr3t"), std::string::npos);
  }
}

// Popping the monitor shows the scan page again, which sends a new check. With the same answer a
// new monitor is pushed, so the stack is back to two.
TEST_F(QRViewControllerTest, EveryShowingOfTheTabChecksAgain) {
  server.answer(kCheck, R"({"msg":"success","orderId":"A1","pileSN":"P1","token":"T1"})");
  showScanTab("13800000000");
  ASSERT_TRUE(h->top<ChargMonitorViewController>());

  scanNav->popViewControllerAnimated(false);
  settle();
  ASSERT_EQ(server.requestCount(kCheck), 2u);
  EXPECT_TRUE(h->top<ChargMonitorViewController>());
  EXPECT_EQ(scanNav->viewControllers().size(), 2u);

  // The charge has ended meanwhile: back on the page, the camera runs.
  server.answer(kCheck, kNoCharge);
  scanNav->popViewControllerAnimated(false);
  settle();
  ASSERT_EQ(server.requestCount(kCheck), 3u);
  EXPECT_EQ(h->topViewController(), scan);
  EXPECT_TRUE(cameraRunning());
}

// hold queues answers until release. With no number at first, showScanTab sends nothing; the
// number is stored afterwards, so each of the next two showings sends a check.
TEST_F(QRViewControllerTest, OnlyTheLatestCheckOfAShownPageIsActedOn) {
  server.answer(kCheck, R"({"msg":"success","orderId":"A1","pileSN":"P1","token":"T1"})");
  server.hold(kCheck);
  showScanTab(std::nullopt);  // no number yet: the camera starts at once
  foundation::UserDefaults::standard().setString(LoginState::kUserPhoneKey, "13800000000");

  // Shown, hidden, shown again, hidden again: two checks, both answered while hidden.
  tabs->setSelectedIndex(0);
  tabs->setSelectedIndex(1);
  tabs->setSelectedIndex(0);
  tabs->setSelectedIndex(1);
  // Waits up to 5 seconds until both held checks are queued at the server.
  h->runUntil([&] { return server.waitingCount(kCheck) == 2; }, 5.0, "two checks");
  EXPECT_TRUE(h->windowOverlays().empty());  // the check runs without the overlay
  tabs->setSelectedIndex(0);
  // Both checks are answered while the tab is hidden.
  server.release(kCheck);
  settle();
  // rfind at position 0 tests for the prefix. Both answers are logged, yet neither of them pushes
  // a monitor.
  EXPECT_EQ(
      std::count_if(logLines.begin(), logLines.end(),
                    [](const std::string& line) { return line.rfind("running charge:", 0) == 0; }),
      2);
  // Time is advanced so that a delayed push, if there were one, would have happened before the
  // stack is counted.
  h->advance(0.5);
  EXPECT_EQ(scanNav->viewControllers().size(), 1u);
  EXPECT_TRUE(sdk::CaptureSession::runningSessions().empty());

  // Shown once more: one check, one monitor.
  selectScanTab();
  EXPECT_EQ(scanNav->viewControllers().size(), 2u);
  EXPECT_TRUE(h->top<ChargMonitorViewController>());
}

// Checks how the camera is set up: session preset, the code types in their order, the preview as
// the first subview (so it lies under the overlay) across the 375 by 667 screen, and the overlay's
// parent.
TEST_F(QRViewControllerTest, SetUpJoinsCameraPreviewAndOverlayOverTheClearSquare) {
  showScanTab("13800000000");
  ASSERT_TRUE(Access::session(*scan));
  EXPECT_EQ(Access::session(*scan)->sessionPreset(), sdk::SessionPreset::High);
  EXPECT_EQ(Access::output(*scan)->metadataObjectTypes(),
            (std::vector<sdk::MetadataObjectType>{
                sdk::MetadataObjectType::EAN13Code, sdk::MetadataObjectType::EAN8Code,
                sdk::MetadataObjectType::Code128Code, sdk::MetadataObjectType::QRCode}));
  ASSERT_FALSE(scan->view()->subviews().empty());
  EXPECT_EQ(scan->view()->subviews().front(), Access::preview(*scan));
  EXPECT_EQ(Access::preview(*scan)->frame(), (ui::Rect{0, 0, 375, 667}));
  EXPECT_EQ(Access::preview(*scan)->videoGravity(), sdk::VideoGravity::Resize);
  EXPECT_EQ(Access::qrView(*scan)->superview(), scan->view());

  // The area of interest, height first, is the overlay's clear square (87.5, 183.5, 200, 200).
  ui::Rect interest = Access::output(*scan)->rectOfInterest();
  // The rect is in fractions of the screen, with the axes swapped: x = 183.5 / 667 and y = 87.5 /
  // 375, and likewise for the sizes.
  EXPECT_DOUBLE_EQ(interest.x * 667, 183.5);
  EXPECT_DOUBLE_EQ(interest.y * 375, 87.5);
  EXPECT_DOUBLE_EQ(interest.width * 667, 200);
  EXPECT_DOUBLE_EQ(interest.height * 375, 200);

  // Shown again: one camera runs, one preview lies under the one overlay.
  tabs->setSelectedIndex(0);
  // Leaving the tab removes the preview from the view.
  EXPECT_FALSE(Access::preview(*scan)->superview());
  selectScanTab();
  // Set-up runs again on each showing, but it must not leave a second session, preview or overlay
  // behind.
  EXPECT_EQ(sdk::CaptureSession::runningSessions().size(), 1u);
  EXPECT_EQ(h->findAllOf<sdk::CaptureVideoPreviewLayer>().size(), 1u);
  EXPECT_EQ(h->findAllOf<QRView>().size(), 1u);
}

TEST_F(QRViewControllerTest, FirstCodeWithTextIsLookedUpAndStopsTheCamera) {
  struct Case {
    const char* name;
    std::vector<sdk::MetadataObject> objects;
    const char* lookedUp;  // nullptr: the read is ignored
  };
  // Three reads are ignored and leave the camera running: an empty list, a code without a value,
  // and an empty string. Otherwise the first code with text is sent, even if a later code also has
  // text, and a bar code counts like a QR code.
  const Case cases[] = {
      {.name = "empty list"},
      {.name = "no string value", .objects = {code(std::nullopt)}},
      {.name = "empty string", .objects = {code("")}},
      {.name = "two codes",
       .objects = {code("ABCD_AC00001"), code("ABCD_DC00002")},
       .lookedUp = "ABCD_AC00001"},
      {.name = "first without text",
       .objects = {code(std::nullopt), code("ABCD_DC00002")},
       .lookedUp = "ABCD_DC00002"},
      {.name = "bar code",
       .objects = {code("6901234567892", sdk::MetadataObjectType::EAN13Code)},
       .lookedUp = "6901234567892"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    server.answer(kCheck, kNoCharge);
    // "busy" is neither a known pile nor an unknown one: no page is pushed and no alert is shown,
    // so the scan page stays on top.
    server.answer(PileLookup::kPath, R"({"msg":"busy"})");
    showScanTab("13800000000");
    ASSERT_TRUE(cameraRunning());

    seeCodes(c.objects);
    if (c.lookedUp) {
      EXPECT_FALSE(cameraRunning());
      EXPECT_EQ(lookedUp(), std::vector<std::string>{c.lookedUp});
    } else {
      // Still looking: the next code is the first one sent.
      EXPECT_TRUE(cameraRunning());
      seeCodes({code("NEXT_AC00003")});
      EXPECT_EQ(lookedUp(), std::vector<std::string>{"NEXT_AC00003"});
    }
    // "busy": the camera stays stopped, and later codes reach nobody.
    EXPECT_FALSE(cameraRunning());
    // Zero receivers, because no session is running any more.
    EXPECT_EQ(sdk::CaptureSession::deliverToRunning({code("LATE_AC00004")}), 0u);
    EXPECT_EQ(h->topViewController(), scan);
  }
}

// The code is passed on exactly as read, trailing space included. The lookup data is also kept in
// pileDic, the tab bar is hidden, and the camera is stopped with its preview removed.
TEST_F(QRViewControllerTest, KnownPileOpensThePilePageWithTheCodeRead) {
  server.answer(PileLookup::kPath, kKnownPile);
  showScanTab("13800000000");
  seeCodes({code("ABCD_AC00001 ")});
  auto pilePage = h->top<BeginChargingViewController>();
  ASSERT_TRUE(pilePage);
  EXPECT_EQ(pilePage->pileSN, "ABCD_AC00001 ");
  EXPECT_EQ(pilePage->stationName, "东站");
  EXPECT_EQ(pilePage->pileDL, "32");
  EXPECT_EQ(pilePage->transArr.size(), 1u);
  EXPECT_FALSE(tabs->isTabBarVisible());
  EXPECT_EQ(foundation::text(Access::pileDic(*scan)["stationName"]), "东站");
  EXPECT_FALSE(cameraRunning());
  EXPECT_FALSE(Access::preview(*scan)->superview());
}

TEST_F(QRViewControllerTest, AlertButtonsRestartTheCameraThenFollowTheTag) {
  struct Case {
    const char* name;
    std::optional<std::string> phone;
    const char* answer;
    const char* message;
    int tag;
    const char* button;
    int selectedTab;
    bool loginOnTop;
  };
  // Unknown pile: tag 2, and 确认 stays on tab 1. A known pile with no number or an empty number
  // gives the login prompt with tag 1. 否 leaves selectedTab at its default of 0, a switch to the
  // first tab; 是 pushes the login page over the scan page.
  const Case cases[] = {
      {.name = "unknown pile",
       .phone = "13800000000",
       .answer = R"({"msg":"false"})",
       .message = "无法识别",
       .tag = 2,
       .button = "确认",
       .selectedTab = 1},
      {.name = "login prompt 否",
       .answer = kKnownPile,
       .message = "您尚未登录,请先登录",
       .tag = 1,
       .button = "否"},
      {.name = "login prompt 是",
       .phone = "",
       .answer = kKnownPile,
       .message = "您尚未登录,请先登录",
       .tag = 1,
       .button = "是",
       .selectedTab = 1,
       .loginOnTop = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    server.answer(kCheck, kNoCharge);
    server.answer(PileLookup::kPath, c.answer);
    showScanTab(c.phone);
    seeCodes({code("ABCD_AC00001")});
    ASSERT_EQ(h->alerts().size(), 1u);
    EXPECT_EQ(h->topAlert()->message(), c.message);
    EXPECT_EQ(h->topAlert()->tag(), c.tag);
    EXPECT_FALSE(cameraRunning());

    ASSERT_TRUE(h->pressAlertButton(c.button));
    EXPECT_EQ(h->selectedTab(), c.selectedTab);
    auto login = h->top<LoginViewController>();
    EXPECT_EQ(login != nullptr, c.loginOnTop);
    if (login) {
      EXPECT_TRUE(login->hidesBottomBarWhenPushed());
    }
    // Under 否 the tab was left, and under 是 the login page covers the page, so only the
    // unknown-pile case is still shown.
    bool stillShown = h->topViewController() == scan;
    // The camera came back for the alert, and stopped again if the page went out of sight.
    EXPECT_EQ(cameraRunning(), stillShown);
    EXPECT_EQ(Access::preview(*scan)->superview() != nullptr, stillShown);
    // The camera that was started again has read nothing, so there is still exactly one lookup.
    EXPECT_EQ(server.requestCount(PileLookup::kPath), 1u);
  }
}

// The lookup is held until the tab has been left; the alert that arrives afterwards must not start
// a camera for a page that is out of sight.
TEST_F(QRViewControllerTest, AlertAnsweredAfterTheTabWasLeftStartsNoCamera) {
  server.answer(PileLookup::kPath, R"({"msg":"false"})");
  server.hold(PileLookup::kPath);
  showScanTab("13800000000");
  sdk::CaptureSession::deliverToRunning({code("ABCD_AC00001")});
  h->runUntil([&] { return server.waitingCount(PileLookup::kPath) == 1; }, 5.0, "lookup");
  tabs->setSelectedIndex(0);
  server.release(PileLookup::kPath);
  h->runUntil([&] { return !h->alerts().empty(); }, 5.0, "the alert");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  EXPECT_TRUE(sdk::CaptureSession::runningSessions().empty());
}

TEST_F(QRViewControllerTest, WithoutACameraTheAlertShowsAndTheEntryButtonsStillWork) {
  // false means there is no camera at all; true means a camera exists but access is denied. Both
  // must give the same alert with tag 0 and no session.
  for (bool denied : {false, true}) {
    SCOPED_TRACE(denied ? "access denied" : "no camera");
    restartApp();
    sdk::CaptureDevice::Conditions conditions;
    conditions.hasCamera = denied;
    conditions.accessDenied = denied;
    sdk::CaptureDevice::setConditions(conditions);
    showScanTab(std::nullopt);

    ASSERT_EQ(h->alerts().size(), 1u);
    EXPECT_EQ(h->topAlert()->title(), "您的手机不支持二维码扫描!");
    EXPECT_EQ(h->topAlert()->message(), "请在系统设置中允许访问相机");
    EXPECT_EQ(h->topAlert()->tag(), 0);
    EXPECT_FALSE(Access::session(*scan));
    ASSERT_TRUE(h->pressAlertButton("确认"));
    EXPECT_EQ(h->topViewController(), scan);

    ASSERT_TRUE(h->tapText("输入编号"));
    EXPECT_TRUE(h->top<SecondViewController>());
    EXPECT_FALSE(tabs->isTabBarVisible());
    scanNav->popViewControllerAnimated(false);
    // Every set-up shows the alert again; the buttons still act once per tap.
    ASSERT_TRUE(h->pressAlertButton("确认"));
    ASSERT_TRUE(h->tapText("选桩充电"));
    auto nearby = h->top<ChoosePileViewController>();
    ASSERT_TRUE(nearby);
    EXPECT_TRUE(nearby->hidesBottomBarWhenPushed());
    EXPECT_EQ(scanNav->viewControllers().size(), 2u);
    // Restores the default conditions, so the next pass and the next test start with a working
    // camera.
    sdk::CaptureDevice::reset();
  }
}

// In every case the flag and the button image toggle. The torch itself lights only when one exists
// and the lock succeeds, and the device is never left locked.
TEST_F(QRViewControllerTest, LightButtonSwitchesTheTorchWhereThePhoneLetsIt) {
  struct Case {
    const char* name;
    bool hasTorch;
    bool lockFails;
    sdk::TorchMode litTorch;
  };
  const Case cases[] = {
      {.name = "torch", .hasTorch = true, .litTorch = sdk::TorchMode::On},
      {.name = "lock refused",
       .hasTorch = true,
       .lockFails = true,
       .litTorch = sdk::TorchMode::Off},
      {.name = "no torch", .litTorch = sdk::TorchMode::Off},
  };
  // Returns "none" when there is no image, so a missing image fails the comparison instead of
  // dereferencing null.
  auto imageOf = [](const std::shared_ptr<ui::Button>& button) {
    auto image = button->imageForState(ui::ControlStateNormal);
    return image ? image->name() : std::string("none");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restartApp();
    sdk::CaptureDevice::reset();
    sdk::CaptureDevice::Conditions conditions;
    conditions.hasTorch = c.hasTorch;
    conditions.lockFails = c.lockFails;
    sdk::CaptureDevice::setConditions(conditions);
    showScanTab(std::nullopt);
    auto light = Access::qrView(*scan)->lightBtn;
    // The first image name carries "@2x", unlike the off image set by the second tap below.
    EXPECT_EQ(imageOf(light), "灯泡灰色@2x");

    ASSERT_TRUE(h->tap(light));
    EXPECT_TRUE(Access::isLightOn(*scan));
    EXPECT_EQ(imageOf(light), "灯泡点亮");
    EXPECT_EQ(sdk::CaptureDevice::currentTorchMode(), c.litTorch);

    ASSERT_TRUE(h->tap(light));
    EXPECT_FALSE(Access::isLightOn(*scan));
    EXPECT_EQ(imageOf(light), "灯泡灰色");
    EXPECT_EQ(sdk::CaptureDevice::currentTorchMode(), sdk::TorchMode::Off);
    EXPECT_FALSE(sdk::CaptureDevice::defaultDeviceWithMediaType(sdk::MediaType::Video)
                     ->isLockedForConfiguration());
  }
}

// Set-up resets the flag but leaves the torch and the lit button image as they were.
TEST_F(QRViewControllerTest, EachSetUpForgetsTheTorchFlagButNotTheTorch) {
  showScanTab(std::nullopt);
  ASSERT_TRUE(h->tap(Access::qrView(*scan)->lightBtn));
  ASSERT_EQ(sdk::CaptureDevice::currentTorchMode(), sdk::TorchMode::On);

  tabs->setSelectedIndex(0);
  selectScanTab();
  EXPECT_FALSE(Access::isLightOn(*scan));
  EXPECT_EQ(sdk::CaptureDevice::currentTorchMode(), sdk::TorchMode::On);
  EXPECT_EQ(Access::qrView(*scan)->lightBtn->imageForState(ui::ControlStateNormal)->name(),
            "灯泡点亮");

  // So the next tap switches it on (again) rather than off.
  ASSERT_TRUE(h->tap(Access::qrView(*scan)->lightBtn));
  EXPECT_TRUE(Access::isLightOn(*scan));
  EXPECT_EQ(sdk::CaptureDevice::currentTorchMode(), sdk::TorchMode::On);
}

}  // namespace
}  // namespace velmorta
