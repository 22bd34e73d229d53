/*
 * Tests the pile page. A page is opened with a serial, a voltage, a current and a list of tariff
 * periods, then its labels, picture, hint box, tariff rows and layout are checked. The tests also
 * check what tapping the start button does for each kind of start answer.
 * BeginChargingViewControllerTestAccess reads page members that no visible text names, such as the
 * hint box and the tariff container. PilePageTest::open() pushes a new page each call and keeps
 * its navigation stack in nav, so the screens pushed later can be counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "charging/BeginChargingViewController.h"
#include "charging/ChargMonitorViewController.h"
#include "net/MHAsiNetworkHandler.h"
#include "payment/ChongzhiViewController.h"
#include "payment/MyOrderViewController.h"
#include "platform/ui/UI.h"
#include "support/ScreenFixture.h"

namespace velmorta {

// What the tests read of the pile page that a user cannot name by its text: the hint box (up only
// while a finger is down), the picture and the tariff container with its headers.
class BeginChargingViewControllerTestAccess {
 public:
  using Page = BeginChargingViewController;
  // Each accessor returns the page's own member, so identity can be compared with what the harness
  // finds by text.
  static const std::shared_ptr<ui::Label>& pileNum(const Page& p) { return p.pileNum; }
  static const std::shared_ptr<ui::ImageView>& image(const Page& p) { return p.image; }
  static const std::shared_ptr<ui::ImageView>& tishiImg(const Page& p) { return p.tishiImg; }
  static const std::shared_ptr<ui::View>& diView(const Page& p) { return p.diView; }
  static const std::shared_ptr<ui::View>& zifeiView(const Page& p) { return p.zifeiView; }
  // The three header labels of the tariff container.
  static std::vector<std::shared_ptr<ui::Label>> headers(const Page& p) {
    // Listed in the order of the three columns the row labels fill.
    return {p.shiduanLabel, p.cddanjiaLabel, p.fuwufeiLabel};
  }
  // The hint box's texts: connector standard, voltage, rated current.
  static std::vector<std::string> hints(const Page& p) {
    // Reads the labels' texts, so the page must have loaded its view first.
    return {p.pileBianHao->text(), p.voltage->text(), p.electricity->text()};
  }
};

namespace {

using Access = BeginChargingViewControllerTestAccess;

// The start request the button sends, and the status poll the monitor makes.
constexpr const char* kStart = "/startChargingAPP.ajax";
constexpr const char* kPoll = "/monitorChargingStatusAPP.ajax";
// The serial open() uses by default.
constexpr const char* kSerial = "ABCD_DC00007";
// Three periods with rising prices. The page lists them highest first: 峰 0.9/0.3, 平 0.6/0.2, 谷
// 0.3/0.1.
constexpr const char* kThreePeriods =
    R"([{"chargePeroid":"a","eCharge":"0.3","sCharge":"0.1"},
        {"chargePeroid":"b","eCharge":"0.6","sCharge":"0.2"},
        {"chargePeroid":"c","eCharge":"0.9","sCharge":"0.3"}])";

class PilePageTest : public ScreenFixture {
 protected:
  // Every test starts with the poll refused with success 0, set before any page opens.
  void SetUp() override { server.answer(kPoll, R"({"msg":"false","success":0})"); }

  std::shared_ptr<BeginChargingViewController> open(const std::string& serial = kSerial,
                                                    const std::string& periods = "[]") {
    // The fields are set before the page is pushed, so they are in place when its view loads.
    auto page = std::make_shared<BeginChargingViewController>();
    page->pileSN = serial;
    page->pileDY = "380";
    page->pileDL = "32";
    // value() requires the periods text to parse as JSON.
    page->transArr = foundation::Json::parse(periods).value();
    // Later pushes from the page land on this stack, so the tests compare its size.
    nav = showPushed(page);
    return page;
  }

  // The labels the page added under the tariff headers, one per row and column.
  static std::vector<std::shared_ptr<ui::Label>> rowLabels(
      const BeginChargingViewController& page) {
    const auto headers = Access::headers(page);
    std::vector<std::shared_ptr<ui::Label>> labels;
    // Keeps every label in the tariff container that is not one of the three headers, in subview
    // order.
    for (const auto& v : Access::zifeiView(page)->subviews()) {
      auto label = std::dynamic_pointer_cast<ui::Label>(v);
      if (label && std::find(headers.begin(), headers.end(), label) == headers.end())
        labels.push_back(label);
    }
    return labels;
  }

  // Their texts, row by row.
  static std::vector<std::vector<std::string>> rowTexts(const BeginChargingViewController& page) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    // Groups the labels three to a row: six labels give rows 0–2 and 3–5. std::exchange hands over
    // the full row and leaves row empty for the next one.
    for (const auto& label : rowLabels(page)) {
      row.push_back(label->text());
      if (row.size() == 3) rows.push_back(std::exchange(row, {}));
    }
    // A leftover partial row means the labels did not come in threes.
    EXPECT_TRUE(row.empty()) << "row labels come in threes";
    return rows;
  }

  static std::shared_ptr<ui::Button> explanationButton(const BeginChargingViewController& page) {
    // The first button in the tariff container titled 电价时段说明, or null when the page added none.
    for (const auto& v : Access::zifeiView(page)->subviews())
      if (auto b = std::dynamic_pointer_cast<ui::Button>(v);
          b && b->currentTitle() == "电价时段说明")
        return b;
    return nullptr;
  }

  std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(PilePageTest, ShowsSerialPictureAndHintBoxWhileTouched) {
  struct Case {
    const char* serial;
    const char* picture;
  };
  // The picture depends on the serial. Only an uppercase AC serial gets 交流; lowercase ac, DC and a
  // short serial all get 直流.
  for (const Case& c : {Case{.serial = "ABCD_AC00001", .picture = "交流"},
                        Case{.serial = "ABCD_ac00001", .picture = "直流"},
                        Case{.serial = "ABCD_DC00001", .picture = "直流"},
                        Case{.serial = "ABC", .picture = "直流"}}) {
    SCOPED_TRACE(c.serial);
    auto page = open(c.serial);
    EXPECT_EQ(page->title(), "电桩信息");
    auto serial = h->findLabel(std::string("桩编码：") + c.serial);
    ASSERT_TRUE(serial);
    // The label found by its text must be the page's own pileNum, not another label with the same
    // text.
    EXPECT_EQ(serial, Access::pileNum(*page));
    EXPECT_EQ(serial->font(), ui::Font::named("Arial-BoldMT", 17));
    ASSERT_TRUE(Access::image(*page)->image());
    EXPECT_EQ(Access::image(*page)->image()->name(), c.picture);
  }

  auto page = open();
  auto hintBox = Access::tishiImg(*page);
  // Voltage and current come from the pileDY "380" and pileDL "32" that open() sets.
  EXPECT_EQ(Access::hints(*page),
            (std::vector<std::string>{"接口标准 ：旧国标", "充电电压 ：380", "额定电流 ：32"}));
  EXPECT_TRUE(hintBox->isHidden());
  // Touching down at (10, 600) shows the hint box, and lifting the finger hides it again.
  ASSERT_TRUE(h->touchDown({10, 600}));
  EXPECT_FALSE(hintBox->isHidden());
  ASSERT_TRUE(h->touchUp());
  EXPECT_TRUE(hintBox->isHidden());
  // A whole tap on the page's background ends hidden again.
  h->tapAt({10, 600});
  EXPECT_TRUE(hintBox->isHidden());

  auto button = h->findButton("开始充电");
  ASSERT_TRUE(button);
  // A 100-wide button at x 137.5, so its centre lies at 137.5 + 50 = 187.5, placed 20 below
  // diView's bottom.
  EXPECT_EQ(button->frame(),
            (ui::Rect{137.5, Access::diView(*page)->frame().maxY() + 20, 100, 40}));
}

TEST_F(PilePageTest, TariffRowsAndExplanationButtonOnlyWithPeriods) {
  struct Case {
    const char* name;
    std::string periods;
    std::vector<std::vector<std::string>> rows;
  };
  // The expected rows. One period keeps its own name in a single row. Two or more fold into 峰/平/谷
  // rows, each with a distinct charge price, highest first. With four periods, 1.2, 1.0 and 0.5
  // fill the rows and the second 0.5 is merged. With two equal prices, 0.8 goes to the 谷 row and
  // the upper rows stay blank.
  const std::vector<Case> cases = {
      {.name = "none", .periods = "[]"},
      {.name = "one",
       .periods = R"([{"chargePeroid":"00:00-24:00","eCharge":"1.2","sCharge":"0.6"}])",
       .rows = {{"00:00-24:00", "1.2", "0.6"}}},
      {.name = "two with equal prices",
       .periods = R"([{"chargePeroid":"a","eCharge":"0.8","sCharge":"0.5"},
           {"chargePeroid":"b","eCharge":"0.8","sCharge":"0.5"}])",
       .rows = {{"峰", "", ""}, {"平", "", ""}, {"谷", "0.8", "0.5"}}},
      {.name = "three",
       .periods = kThreePeriods,
       .rows = {{"峰", "0.9", "0.3"}, {"平", "0.6", "0.2"}, {"谷", "0.3", "0.1"}}},
      {.name = "four",
       .periods = R"([{"chargePeroid":"a","eCharge":"0.5","sCharge":"0.8"},
           {"chargePeroid":"b","eCharge":"1.0","sCharge":"0.8"},
           {"chargePeroid":"c","eCharge":"0.5","sCharge":"0.8"},
           {"chargePeroid":"d","eCharge":"1.2","sCharge":"0.8"}])",
       .rows = {{"峰", "1.2", "0.8"}, {"平", "1.0", "0.8"}, {"谷", "0.5", "0.8"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = open(kSerial, c.periods);
    EXPECT_EQ(rowTexts(*page), c.rows);
    // The button and the 暂无资费说明 text exclude each other: the button shows exactly when there are
    // rows.
    EXPECT_EQ(explanationButton(*page) != nullptr, !c.rows.empty());
    EXPECT_EQ(h->isShowing("暂无资费说明"), c.rows.empty());
  }
}

TEST_F(PilePageTest, TariffRowsSitUnderTheHeaders) {
  struct Case {
    std::string periods;
    std::vector<double> ys;
    double height;
  };
  // One period gives a single row 20 high. Three periods give rows 20 apart, each 15 high.
  const std::vector<Case> cases = {
      {.periods = R"([{"chargePeroid":"全天","eCharge":"1.2","sCharge":"0.6"}])",
       .ys = {0},
       .height = 20},
      {.periods = kThreePeriods, .ys = {0, 20, 40}, .height = 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.periods);
    auto page = open(kSerial, c.periods);
    // Rows start 10 below the bottom of the first header.
    double top = Access::headers(*page).front()->frame().maxY() + 10;
    std::vector<ui::Rect> frames;
    for (const auto& l : rowLabels(*page)) {
      frames.push_back(l->frame());
      EXPECT_EQ(l->font(), ui::Font::systemFont(12));
      EXPECT_EQ(l->textAlignment(), ui::TextAlignment::Center);
    }
    ASSERT_EQ(frames.size(), 3 * c.ys.size());
    // Label i sits in column i % 3 and row i / 3. Label 4, for example, lies at x 125 and y top +
    // 20.
    for (std::size_t i = 0; i < frames.size(); ++i)
      EXPECT_EQ(frames[i], (ui::Rect{125.0 * (i % 3), top + c.ys[i / 3], 125, c.height}));
    auto button = explanationButton(*page);
    ASSERT_TRUE(button);
    // The button sits at x 275, 20 above the bottom edge of the container.
    EXPECT_EQ(button->frame(),
              (ui::Rect{275, Access::zifeiView(*page)->frame().height - 20, 80, 15}));
    EXPECT_EQ(button->currentTitleColor(), ui::Color::orange());
  }
}

TEST_F(PilePageTest, LoggedOutPromptsForLoginAndSendsNothing) {
  // Covers never logged in, and logged in with an empty number; the second case sets the empty
  // login itself.
  for (bool emptyNumber : {false, true}) {
    SCOPED_TRACE(emptyNumber ? "empty number" : "no number");
    if (emptyNumber) LoginState::logIn("");
    open();
    ASSERT_TRUE(h->tap(h->findButton("开始充电")));
    auto alert = h->topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "你还没有登录，请先登录");
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", "确认"}));
    EXPECT_EQ(alert->tag(), 11);
    // No request was sent, so no window overlay covers the page.
    EXPECT_TRUE(h->windowOverlays().empty());
    h->pressAlertButton("确认");
    // Confirming pushes the login screen, and the start path was never called.
    EXPECT_TRUE(h->top<LoginViewController>());
    EXPECT_EQ(server.requestCount(kStart), 0u);
  }
}

TEST_F(PilePageTest, StartAnswers) {
  struct Case {
    const char* name;
    std::string body;
    std::string toast;
    std::string alertMessage;
    std::string alertConfirm;
    int alertTag;
  };
  // Each answer gives one toast, one alert, or nothing. msg fail wins over a status. A success
  // needs both an orderId and a non-empty token. The status may be a string or a number, and
  // status 4 or an empty answer gives nothing.
  const std::vector<Case> cases = {
      {.name = "unpaid order",
       .body = R"({"msg":"unpayed","success":0})",
       .alertMessage = "您有未支付订单\n请先去支付",
       .alertConfirm = "确认",
       .alertTag = 10},
      {.name = "unavailable",
       .body = R"({"msg":"unavailable","success":0})",
       .toast = "暂时无法充电"},
      {.name = "charging", .body = R"({"msg":"charging","success":0})", .toast = "正在充电中"},
      {.name = "fail wins over status",
       .body = R"({"msg":"fail","status":"2"})",
       .toast = "启动失败"},
      // A start the monitor could not follow or stop is reported as failed.
      {.name = "success without an order",
       .body = R"({"msg":"success","token":"t-1"})",
       .toast = "启动失败"},
      {.name = "success without a token",
       .body = R"({"msg":"success","orderId":"ABCD_DC0000720160101","token":""})",
       .toast = "启动失败"},
      {.name = "status 2",
       .body = R"({"msg":"false","status":"2"})",
       .alertMessage = "此站点充电余额需大于30元,请充值",
       .alertConfirm = "去充值",
       .alertTag = 12},
      {.name = "status 3",
       .body = R"({"msg":"false","status":"3"})",
       .alertMessage = "此站点充电余额需大于10元,请充值",
       .alertConfirm = "去充值",
       .alertTag = 12},
      {.name = "status 2 as a number",
       .body = R"({"msg":"false","status":2})",
       .alertMessage = "此站点充电余额需大于30元,请充值",
       .alertConfirm = "去充值",
       .alertTag = 12},
      {.name = "status 3 as a number, no msg",
       .body = R"({"status":3})",
       .alertMessage = "此站点充电余额需大于10元,请充值",
       .alertConfirm = "去充值",
       .alertTag = 12},
      {.name = "other status", .body = R"({"msg":"false","status":"4"})"},
      {.name = "no answer"},
  };
  LoginState::logIn("13800000000");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the previous case's answer and count, so the count check below sees only this case's
    // request.
    server.clear();
    server.answer(kStart, c.body);
    auto page = open();
    // Holds the request between the tap and the release, so the overlay can be counted while the
    // request waits.
    server.hold(kStart);
    ASSERT_TRUE(h->tap(h->findButton("开始充电")));
    EXPECT_EQ(h->windowOverlays().size(), 1u) << "the window overlay covers the request";
    server.release(kStart);
    settle();

    ASSERT_EQ(server.requestCount(kStart), 1u);
    auto request = *server.lastRequest(kStart);
    EXPECT_EQ(request.field("userPhone"), "13800000000");
    EXPECT_EQ(request.field("pileSN"), kSerial);
    // For every answer in this table, the page stays on top; nothing is pushed.
    EXPECT_EQ(h->topViewController(), page);

    auto toasts = h->toastTexts(page->view());
    EXPECT_EQ(toasts,
              c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    auto alert = h->topAlert();
    // No alert is expected, so the alert checks are skipped.
    if (c.alertMessage.empty()) {
      EXPECT_FALSE(alert);
      continue;
    }
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), c.alertMessage);
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"取消", c.alertConfirm}));
    EXPECT_EQ(alert->tag(), c.alertTag);
    // Cancel leaves the page on top.
    h->pressAlertButton("取消");
    EXPECT_EQ(h->topViewController(), page);
  }
}

TEST_F(PilePageTest, AlertConfirmOpensItsScreen) {
  struct Case {
    const char* body;  // empty: logged out
    std::function<bool(AppHarness&)> opened;
  };
  // An empty body means logged out: logIn("") makes the tap raise the login prompt instead of
  // sending the request.
  const std::vector<Case> cases = {
      {.body = R"({"msg":"unpayed"})",
       .opened = [](AppHarness& app) { return !!app.top<MyOrderViewController>(); }},
      {.body = "", .opened = [](AppHarness& app) { return !!app.top<LoginViewController>(); }},
      {.body = R"({"msg":"false","status":"3"})",
       .opened = [](AppHarness& app) { return !!app.top<ChongzhiViewController>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    std::string body = c.body;
    LoginState::logIn(body.empty() ? "" : "13800000000");
    server.answer(kStart, body);
    open();
    ASSERT_TRUE(h->tap(h->findButton("开始充电")));
    settle();
    ASSERT_TRUE(h->topAlert());
    // Index 1 is the second button, which is the confirming one in all three alerts.
    h->pressAlertButton(1);
    EXPECT_TRUE(c.opened(*h));
    // The confirmed screen is pushed one above the page, giving three controllers on nav.
    EXPECT_EQ(nav->viewControllers().size(), 3u);
  }
}

TEST_F(PilePageTest, SuccessOpensMonitorWithTheStartedOrder) {
  struct Case {
    const char* body;
    const char* orderId;
    const char* token;
  };
  LoginState::logIn("13800000000");
  // orderId and token may come as JSON numbers; the monitor receives them as text, "20160101" and
  // "7".
  for (const Case& c :
       {Case{.body = R"({"msg":"success","orderId":"ABCD_DC0000720160101","token":"t-1"})",
       .orderId = "ABCD_DC0000720160101",
       .token = "t-1"},
        Case{.body = R"({"msg":"success","orderId":20160101,"token":7})",
        .orderId = "20160101",
        .token = "7"}}) {
    SCOPED_TRACE(c.body);
    server.answer(kStart, c.body);
    open();
    ASSERT_TRUE(h->tap(h->findButton("开始充电")));
    settle();
    auto monitor = h->top<ChargMonitorViewController>();
    ASSERT_TRUE(monitor);
    EXPECT_EQ(monitor->orderId, c.orderId);
    EXPECT_EQ(monitor->token, c.token);
    // The serial the page was opened with is passed on to the monitor.
    EXPECT_EQ(monitor->pileSN, kSerial);
    EXPECT_FALSE(h->topAlert());
  }
}

}  // namespace
}  // namespace velmorta
