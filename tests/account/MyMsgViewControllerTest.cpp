/*
 * Tests of the my-information page. They cover its request for consumption totals by the stored
 * number and how the four totals show with a smaller unit. They also check which answers leave the
 * totals empty, which control opens the password change, and what logout does for each server
 * answer.
 */
#include "account/ChangePwdViewController.h"
#include "account/LoginState.h"
#include "account/MyMsgViewController.h"
#include "centre/UserCentreFixture.h"

namespace velmorta {
namespace {

constexpr const char* kTotalsPath = "/getUserInfoByConsumeNEWAPP.ajax";
constexpr const char* kSignOutPath = "/userSignOutAPP.ajax";
// The four units a shown total ends with; shownTotals uses them to pick the totals out of all
// visible text.
const char* const kUnits[] = {"元", "度", "分", "次"};

class MyMsgViewControllerTest : public UserCentreFixture {
 protected:
  // nameStr is set before the push because the page shows it. The settle lets the totals request
  // be answered before any check.
  std::shared_ptr<MyMsgViewController> showPage(const std::string& nameStr) {
    auto page = std::make_shared<MyMsgViewController>();
    page->nameStr = nameStr;
    showPushed(page);
    settle();
    return page;
  }

  // The visible texts that end in a unit: the four totals as shown.
  std::vector<std::string> shownTotals() const {
    std::vector<std::string> totals;
    for (const auto& text : h->visibleTexts()) {
      for (const char* unit : kUnits) {
        // A text that ends in one of the units counts as a total; every other visible text is
        // skipped.
        if (text.ends_with(unit)) totals.push_back(text);
      }
    }
    return totals;
  }
};

TEST_F(MyMsgViewControllerTest, TotalsOfTheStoredNumberShowWithASmallerUnit) {
  storePhone("13800000000");
  server.answer(kTotalsPath, R"({"msg":"success","success":1,"uInfoList":[{"totalConsumption":12.5,
      "electricityAmount":30,"amountTime":"95","rechargeCount":4}]})");
  // The page shows nameStr, 13900000000, yet asks for the totals of the stored 13800000000.
  auto page = showPage("13900000000");

  EXPECT_EQ(page->title(), "我的信息");
  EXPECT_EQ(server.requestCount(kTotalsPath), 1u);
  EXPECT_EQ(server.lastRequest(kTotalsPath)->field("userPhone"), "13800000000");
  EXPECT_TRUE(h->isShowing("13900000000"));

  struct Total {
    const char* shown;
    const char* unit;
  } totals[] = {{"12.5元", "元"}, {"30度", "度"}, {"95分", "分"}, {"4次", "次"}};
  for (const auto& t : totals) {
    SCOPED_TRACE(t.shown);
    auto label = h->findLabel(t.shown);
    ASSERT_TRUE(label);
    ASSERT_TRUE(label->attributedText());
    const auto& text = *label->attributedText();
    const auto unit = text.rangeOf(t.unit);
    ASSERT_TRUE(unit);
    // The unit must be the last characters of the label's text.
    EXPECT_EQ(unit->location + unit->length, text.length());
    EXPECT_EQ(text.fontAt(unit->location), ui::Font::systemFont(15));
    // The number is in system 20, taken from the label's own font when the attributed text sets
    // none at its start, while the unit is in system 15.
    EXPECT_EQ(text.fontAt(0).value_or(label->font()), ui::Font::systemFont(20));
  }
}

TEST_F(MyMsgViewControllerTest, MissingTotalsLeaveTheirLabelsEmpty) {
  struct Case {
    const char* name;
    const char* body;
    int status;
    std::vector<std::string> shown;
  } cases[] = {
      {.name = "no list", .body = R"({"msg":"success"})", .status = 200},
      {.name = "empty list", .body = R"({"msg":"success","uInfoList":[]})", .status = 200},
      {.name = "null and missing values",
       .body =
           R"({"msg":"success","uInfoList":[{"totalConsumption":null,"electricityAmount":30}]})",
       .status = 200,
       .shown = {"30度"}},
      {.name = "element not a record",
       .body = R"({"msg":"success","uInfoList":["12"]})",
       .status = 200},
      {.name = "refusal",
       .body = R"({"msg":"fail","uInfoList":[{"totalConsumption":1,"rechargeCount":2}]})",
       .status = 200},
      {.name = "server error", .body = R"({"msg":"success"})", .status = 500},
  };
  storePhone("13800000000");
  // A missing or empty list, an element that is not a record, a refusal or a server error each
  // show no total. A null or missing value hides only its own total, so 30度 still shows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.answer(kTotalsPath, c.body, c.status);
    showPage("13800000000");
    EXPECT_EQ(shownTotals(), c.shown);
    // No label may show "(null)" for a value that is absent.
    for (const auto& text : h->visibleTexts()) EXPECT_EQ(text.find("(null)"), std::string::npos);
  }
}

TEST_F(MyMsgViewControllerTest, OnlyTheArrowOpensTheLoginPasswordChange) {
  storePhone("13800000000");
  server.answer(kLevelPath, levelAnswer(R"("黄金会员")", "1"));
  server.answer(kTotalsPath, R"({"msg":"success","uInfoList":[]})");
  showUserCentre();
  settle();
  ASSERT_TRUE(tapHeader());
  settle();
  auto page = h->top<MyMsgViewController>();
  ASSERT_TRUE(page);

  // Neither the caption nor the rest of its row reacts.
  auto caption = h->findLabel("修改密码");
  ASSERT_TRUE(caption);
  // Taps at the caption's centre and at the screen's middle on the same row. Neither may open a
  // page.
  for (double x : {caption->frame().midX(), ui::mainScreenBounds().width / 2}) {
    SCOPED_TRACE(x);
    h->tapAt({x, caption->frame().midY()});
    EXPECT_EQ(h->topViewController(), page);
  }

  std::shared_ptr<ui::Button> arrow;
  // The arrow is found by its background image; if several match, the last one is used.
  for (const auto& button : h->findAllOf<ui::Button>()) {
    auto image = button->currentBackgroundImage();
    if (image && image->name() == "带圈小箭头@2x") arrow = button;
  }
  ASSERT_TRUE(arrow);
  ASSERT_TRUE(h->tap(arrow));
  EXPECT_TRUE(h->top<ChangePwdViewController>());
  // The password change page also keeps the tab bar hidden.
  EXPECT_FALSE(tabBarVisible());
}

TEST_F(MyMsgViewControllerTest, LogoutOnlyASuccessLogsOutAndReturnsToTheUserCentre) {
  struct Case {
    const char* name;
    const char* body;
    int status;
    bool loggedOut;
    const char* alert;
  } cases[] = {
      {.name = "success",
       .body = R"({"msg":"success","success":1})",
       .status = 200,
       .loggedOut = true,
       .alert = ""},
      {.name = "refusal",
       .body = R"({"msg":"fail","success":0})",
       .status = 200,
       .alert = "提示 | 退出失败 | [确认] tag=3"},
      {.name = "server error", .body = R"({"msg":"success"})", .status = 500, .alert = ""},
  };
  // The level and totals answers are set once; each case sets only its sign-out answer.
  server.answer(kLevelPath, levelAnswer(R"("黄金会员")", "1"));
  server.answer(kTotalsPath, R"({"msg":"success","uInfoList":[]})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case restores the stored phone and userDic, since the success case clears both.
    storePhone("13800000000");
    foundation::UserDefaults::standard().setObject(
        "userDic", foundation::Json::object({{"userPhone", "13800000000"}}));
    showUserCentre();
    settle();
    ASSERT_TRUE(tapHeader());
    settle();
    auto page = h->top<MyMsgViewController>();
    ASSERT_TRUE(page);
    auto backOuts = countPosts("backOut");
    server.answer(kSignOutPath, c.body, c.status);

    h->tapText("退出登录");
    settle();
    // Logout sends exactly the stored number and the device id, and nothing else.
    EXPECT_EQ(server.lastRequest(kSignOutPath)->fields,
              (foundation::FormFields{{"userPhone", "13800000000"}, {"identifyId", kDeviceId}}));
    EXPECT_EQ(topAlertText(), c.alert);
    // Only the refusal alerts, tagged 3; success and a server error show nothing.
    if (*c.alert) h->pressAlertButton("确认");
    h->runPending();
    EXPECT_TRUE(h->alerts().empty());

    // A server error keeps the user logged in, as a refusal does, and posts no backOut.
    EXPECT_EQ(LoginState::isLoggedIn(), !c.loggedOut);
    EXPECT_EQ(foundation::UserDefaults::standard().objectForKey("userDic").isNull(), c.loggedOut);
    EXPECT_EQ(*backOuts, c.loggedOut ? 1 : 0);
    if (!c.loggedOut) {
      EXPECT_EQ(h->topViewController(), page);
      continue;
    }
    // After a successful logout the screen returns to the user centre, which shows 未登录 with the
    // tab bar back.
    EXPECT_EQ(h->topViewController(), centre);
    EXPECT_TRUE(h->isShowing("未登录"));
    EXPECT_TRUE(tabBarVisible());
    tapCentreRow("我的钱包");
    // Logged out, the wallet row asks for a login with tag 1 instead of opening.
    EXPECT_EQ(topAlertText(), "提示 | 您尚未登录,请先登录 | [否, 是] tag=1");
    // Answering 否 clears the prompt, so no alert is left when the next case starts.
    h->pressAlertButton("否");
  }
}

}  // namespace
}  // namespace velmorta
