/*
 * Tests the station detail page. Each case builds a station-info answer from a Station
 * description, then pushes a detail page for station 12 carrying a name, an address and a
 * distance. The tests check what the page shows, how the price rows are built, how the favourite
 * heart follows the add and delete endpoints, and where the login prompts and buttons lead. The
 * access class exposes the scroll content, heart button and all-comments button. priceRows() reads
 * labels by their frame position in that content, so it depends on the page's layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "charging/EleStatusViewController.h"
#include "platform/foundation/Json.h"
#include "platform/ui/UI.h"
#include "stations/CommentsViewController.h"
#include "stations/EleDetailViewController.h"
#include "stations/EvaluateViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {

class EleDetailViewControllerTestAccess {
 public:
  // Returns the page's scrollview field. priceRows() reads label frames from its subviews.
  static std::shared_ptr<ui::ScrollView> content(const EleDetailViewController& d) {
    return d.scrollview;
  }
  static std::shared_ptr<ui::Button> heart(const EleDetailViewController& d) {
    return d.collectBtn;
  }
  static std::shared_ptr<ui::Button> allComments(const EleDetailViewController& d) {
    return d.allEvaBtn;
  }
};

namespace {

using Access = EleDetailViewControllerTestAccess;
using Texts = std::vector<std::string>;

// Station info, add favourite and delete favourite endpoints. The heart tests count the last two
// together.
constexpr const char* kInfo = "/getStationInfoNEWAPP.ajax";
constexpr const char* kAdd = "/addCollectionRecordAPP.ajax";
constexpr const char* kDelete = "/deleteCollectionAPP.ajax";
constexpr const char* kPhone = "13800000000";
constexpr const char* kRefusal = R"({"msg":"false","success":0})";
constexpr const char* kSuccess = R"({"msg":"success","success":1})";

// Builds one timeList entry. The fee defaults to "0.6", which is why most expected price rows end
// in "|0.6".
foundation::Json period(const std::string& when, const std::string& energy,
                        const std::string& fee = "0.6") {
  return foundation::Json::object({{"chargePeroid", when}, {"eCharge", energy}, {"sCharge", fee}});
}

// Describes one station answer. The defaults give one period, one comment, a station record and a
// numeric comment count of 7. favourite becomes "ifConllected" in the answer.
struct Station {
  int favourite = 0;
  std::vector<foundation::Json> periods = {period("00:00-24:00", "1.2", "0.8")};
  std::vector<foundation::Json> comments = {
      foundation::Json::object({{"COMMENT_CONTENT", "车位好找"},
                                {"COMMIT_TIME", "2024-07-15 10:00"},
                                {"USER_NAME", "139****0001"}})};
  bool withStation = true;
  foundation::Json commentCount = 7;
  bool withCommentCount = true;  // false: the record has no "COMMENT_COUNT" at all
};

// stationInfo is an array of zero or one record. COMMENT_COUNT is added only when withCommentCount
// is set, so a missing key can be told apart from an explicit null.
std::string answer(const Station& s) {
  std::vector<foundation::Json> info;
  if (s.withStation) {
    auto record = foundation::Json::object({{"STATION_NAME", "沐橙文三路充电站"},
                                            {"LOCATION", "杭州市西湖区文三路398号"},
                                            {"PILE_COUNT", "6"},
                                            {"OPEN_TIME_START", "00:00"},
                                            {"OPERATORS", "沐橙充电"}});
    if (s.withCommentCount) record = record.with("COMMENT_COUNT", s.commentCount);
    info.push_back(std::move(record));
  }
  return foundation::Json::object({{"msg", "success"},
                                   {"success", 1},
                                   {"ifConllected", s.favourite},
                                   {"timeList", foundation::Json::array(s.periods)},
                                   {"commentList", foundation::Json::array(s.comments)},
                                   {"stationInfo", foundation::Json::array(std::move(info))}})
      .dump();
}

class EleDetailViewControllerTest : public ScreenFixture {
 protected:
  // The answer is installed before the page is made. name and place go to nameStr and placeStr
  // unchanged, and the favourite cases vary them to block requests.
  void open(const Station& station = {}, const std::string& name = "沐橙文三路充电站",
            const std::string& place = "杭州市西湖区文三路398号") {
    server.answer(kInfo, answer(station));
    detail = std::make_shared<EleDetailViewController>();
    detail->stationId = 12;
    detail->meterStr = "1.23km";
    detail->nameStr = name;
    detail->placeStr = place;
    nav = showPushed(detail);
    settle();
  }

  std::string heartImage() const {
    auto image = Access::heart(*detail)->currentImage();
    return image ? image->name() : "";
  }
  // The price rows as shown, top to bottom and left to right, each "period|price|fee".
  Texts priceRows() const {
    std::vector<std::shared_ptr<ui::Label>> cells;
    for (const auto& view : Access::content(*detail)->subviews()) {
      auto label = std::dynamic_pointer_cast<ui::Label>(view);
      if (label && label->frame().y >= 407 && label->frame().y < 472) cells.push_back(label);
    }
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
      return std::pair(a->frame().y, a->frame().x) < std::pair(b->frame().y, b->frame().x);
    });
    Texts rows;
    // `i + 2 < size` stops before a trailing partial group, and the check after the loop reports
    // one if it exists.
    for (std::size_t i = 0; i + 2 < cells.size(); i += 3) {
      // A single row is 20 high; several rows are 15 high each.
      EXPECT_EQ(cells[i]->frame().height, cells.size() == 3 ? 20 : 15);
      rows.push_back(cells[i]->text() + "|" + cells[i + 1]->text() + "|" + cells[i + 2]->text());
    }
    EXPECT_EQ(cells.size() % 3, 0u);
    return rows;
  }
  Texts toasts() const { return h->toastTexts(detail->view()); }

  std::shared_ptr<EleDetailViewController> detail;
  std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(EleDetailViewControllerTest, ShowsTheStationAndItsLatestCommentAsTheStoredUser) {
  struct Case {
    bool loggedIn;
    bool commented;
  } cases[] = {{.loggedIn = true, .commented = true}, {.loggedIn = false, .commented = false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loggedIn);
    restartApp();
    if (c.loggedIn) LoginState::logIn(kPhone);
    Station station;
    if (!c.commented) station.comments.clear();
    open(station);
    auto request = server.lastRequest(kInfo);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->fields,
              (foundation::FormFields{{"stationId", "12"}, {"userId", c.loggedIn ? kPhone : ""}}));
    for (const char* text : {"电站详情", "沐橙文三路充电站", "杭州市西湖区文三路398号", "1.23km",
                             "6", "00:00", "0元", "充电币", "沐橙充电", "全部评价(7)"}) {
      EXPECT_TRUE(h->isShowing(text)) << text;
    }
    // With no comment in the answer, the page shows a fixed sample comment instead of an empty
    // area.
    const Texts comment = c.commented ? Texts{"车位好找", "2024-07-15 10:00", "139****0001"}
                                      : Texts{"充电很快，很好用", "2016年09月01日", "13812345678"};
    for (const auto& text : comment) EXPECT_TRUE(h->isShowing(text)) << text;
    EXPECT_EQ(heartImage(), "空心心形");
  }
}

TEST_F(EleDetailViewControllerTest, PricesByPeriodFollowTheRowsRule) {
  struct Case {
    std::vector<foundation::Json> periods;
    Texts rows;
    bool explained;
  } cases[] = {
      {.periods = {}, .rows = {}, .explained = false},
      {.periods = {period("08:00-22:00", "1.2", "0.8")},
       .rows = {"08:00-22:00|1.2|0.8"},
       .explained = false},
      {.periods = {period("a", "0.5"), period("b", "1.0")},
       .rows = {"峰||", "平|1.0|0.6", "谷|0.5|0.6"},
       .explained = true},
      {.periods = {period("a", "0.3"), period("b", "0.6"), period("c", "0.9")},
       .rows = {"峰|0.9|0.6", "平|0.6|0.6", "谷|0.3|0.6"},
       .explained = true},
      {.periods = {period("a", "0.5"), period("b", "1.0"), period("c", "0.5"), period("d", "1.2")},
       .rows = {"峰|1.2|0.6", "平|1.0|0.6", "谷|0.5|0.6"},
       .explained = true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.periods.size());
    restartApp();
    open({.periods = c.periods});
    EXPECT_EQ(priceRows(), c.rows);
    EXPECT_EQ(h->isShowing("电价时段说明"), c.explained);
  }
}

TEST_F(EleDetailViewControllerTest, HeartChangesOnlyWhenTheServerAgrees) {
  struct Case {
    const char* what;
    int favourite;
    std::string name, place;
    testsupport::Answer answer;
    const char* sentTo;  // nullptr: nothing sent
    const char* toast;
    const char* heartAfter;
  } cases[] = {
      {"added", 0, "站", "地址", {.body = kSuccess}, kAdd, "收藏成功", "红色实心心形@2x"},
      {"add refused", 0, "站", "地址", {.body = kRefusal}, kAdd, "收藏失败", "空心心形"},
      {"add failed", 0, "站", "地址", {.status = 500, .body = "x"}, kAdd, "收藏失败", "空心心形"},
      {"add without address", 0, "站", "", {.body = kSuccess}, nullptr, "收藏失败", "空心心形"},
      {"add without name", 0, "", "地址", {.body = kSuccess}, nullptr, "收藏失败", "空心心形"},
      {"removed", 1, "站", "地址", {.body = kSuccess}, kDelete, "取消成功", "空心心形@2x"},
      {"removed without address",
       1,
       "站",
       "",
       {.body = kSuccess},
       kDelete,
       "取消成功",
       "空心心形@2x"},
      {"remove refused",
       1,
       "站",
       "地址",
       {.body = kRefusal},
       kDelete,
       "取消失败",
       "红色实心心形@2x"},
      {"remove lost",
       1,
       "站",
       "地址",
       {.dropConnection = true},
       kDelete,
       "取消失败",
       "红色实心心形@2x"},
      {"remove without name",
       1,
       "",
       "地址",
       {.body = kSuccess},
       nullptr,
       "取消失败",
       "红色实心心形@2x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restartApp();
    server.clear();
    LoginState::logIn(kPhone);
    // The same answer serves both endpoints, so whichever one the heart picks meets the case's
    // answer.
    server.answer(kAdd, c.answer);
    server.answer(kDelete, c.answer);
    open({.favourite = c.favourite}, c.name, c.place);
    ASSERT_TRUE(h->tap(Access::heart(*detail)));
    settle();
    EXPECT_EQ(toasts(), Texts{c.toast});
    EXPECT_EQ(heartImage(), c.heartAfter);
    EXPECT_EQ(server.requestCount(kAdd) + server.requestCount(kDelete), c.sentTo ? 1u : 0u);
    if (c.sentTo) {
      EXPECT_EQ(server.lastRequest(c.sentTo)->fields,
                (foundation::FormFields{{"userId", kPhone}, {"stationId", "12"}}));
    }
    // The next tap asks for the other change only when this one went through.
    if (!c.sentTo || c.place.empty()) continue;
    h->advance(2.5);
    server.answer(kAdd, kSuccess);
    server.answer(kDelete, kSuccess);
    // A filled red heart means the station is now a favourite, so the next tap must go to delete.
    const bool nowFavourite = std::string(c.heartAfter).starts_with("红色");
    ASSERT_TRUE(h->tap(Access::heart(*detail)));
    settle();
    EXPECT_EQ(server.requests().back().endpoint, nowFavourite ? kDelete : kAdd);
  }
}

// The heart and comment prompts differ in button texts and comma. Either confirm button pushes a
// login screen that hides the bottom bar, and neither sends a favourite request.
TEST_F(EleDetailViewControllerTest, LoggedOutPromptsLeadToTheLoginScreen) {
  struct Case {
    const char* what;
    std::string alert;
    const char* confirm;
    const char* cancel;
  } cases[] = {
      {"heart", "提示 | 您尚未登录,请先登录 | [否, 是] tag=1", "是", "否"},
      {"评论", "提示 | 您尚未登录，请先登录 | [取消, 去登录] tag=1", "去登录", "取消"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restartApp();
    open();
    auto tap = [&] {
      return std::string(c.what) == "heart" ? h->tap(Access::heart(*detail)) : h->tapText("评论");
    };
    ASSERT_TRUE(tap());
    EXPECT_EQ(topAlertText(), c.alert);
    ASSERT_TRUE(h->pressAlertButton(c.cancel));
    h->runPending();
    EXPECT_EQ(h->topViewController(), detail);
    ASSERT_TRUE(tap());
    ASSERT_TRUE(h->pressAlertButton(c.confirm));
    h->runPending();
    auto login = h->top<LoginViewController>();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->hidesBottomBarWhenPushed());
    EXPECT_EQ(server.requestCount(kAdd) + server.requestCount(kDelete), 0u);
  }

  // Logged in, "评论" opens the comment page for this station.
  LoginState::logIn(kPhone);
  ASSERT_TRUE(h->tapBack());
  settle();
  ASSERT_TRUE(h->tapText("评论"));
  h->runPending();
  auto write = h->top<CommentsViewController>();
  ASSERT_TRUE(write);
  EXPECT_EQ(write->staId, 12);
}

TEST_F(EleDetailViewControllerTest,
       AllCommentsGetTheStationsCountAsReceivedAndThePileGridTheStation) {
  constexpr const char* kAll = "/getCommentsByStationAPP.ajax";
  struct Case {
    const char* what;
    foundation::Json count;
    bool sent = true;
    const char* shown = nullptr;  // the count in the title; nullptr: no title, inactive
  } cases[] = {
      {"number", 4, true, "4"},
      {"numeric text", "4", true, "4"},
      {"text with a unit", "4条", true, "4条"},
      {"zero as text", "0", true, "0"},
      {"empty", "", true},
      {"null", nullptr, true},
      {"object", foundation::Json::object({{"n", 4}}), true},
      {"array", foundation::Json::array({4}), true},
      {"missing", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restartApp();
    server.clear();
    server.answer(kAll, R"({"msg":"success","data":[]})");
    open({.comments = {}, .commentCount = c.count, .withCommentCount = c.sent});
    auto button = Access::allComments(*detail);
    if (!c.shown) {
      EXPECT_EQ(button->currentTitle(), "");
      EXPECT_FALSE(button->isEnabled());
      continue;
    }
    const std::string title = "全部评价(" + std::string(c.shown) + ")";
    EXPECT_EQ(button->currentTitle(), title);
    EXPECT_TRUE(button->isEnabled());
    // The button stands below the first screenful.
    ASSERT_TRUE(h->drag(Access::content(*detail), {0, 182}));
    ASSERT_TRUE(h->tapText(title));
    settle();
    auto all = h->top<EvaluateViewController>();
    ASSERT_TRUE(all);
    EXPECT_EQ(all->stationId, 12);
    auto request = server.lastRequest(kAll);
    ASSERT_TRUE(request);
    // The limit field equals the text shown in the title, for example "4条" for the text-with-unit
    // case.
    EXPECT_EQ(request->field("limit"), c.shown);
    EXPECT_EQ(request->field("stationId"), "12");
  }
  restartApp();
  open();
  // After the loop, a fresh page checks that the pile status button pushes the status page for the
  // same station.
  ASSERT_TRUE(h->tapText("电桩状态"));
  h->runPending();
  auto status = h->top<EleStatusViewController>();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->stationId, 12);
}

TEST_F(EleDetailViewControllerTest, WithoutAStationAnswerTheTextsStayEmptyAndTheButtonsInactive) {
  struct Case {
    const char* what;
    std::string body;
    bool heartActive;
    bool describedStation;  // the record's texts are shown, only the count is missing
  } cases[] = {
      {"refused", kRefusal, false, false},
      {"no station", answer({.withStation = false}), true, false},
      {"station not a list", R"({"msg":"success","stationInfo":"x","ifConllected":"1"})", true,
       false},
      {"first record not an object",
       R"({"msg":"success","stationInfo":[7,{"STATION_NAME":"后站","COMMENT_COUNT":3}]})", true,
       false},
      {"no comment count", answer({.commentCount = nullptr}), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restartApp();
    LoginState::logIn(kPhone);
    server.answer(kInfo, c.body);
    // No stationId is set here. Each case checks only what is shown and which buttons are enabled.
    detail = std::make_shared<EleDetailViewController>();
    detail->nameStr = "站";
    showPushed(detail);
    settle();
    EXPECT_EQ(h->isShowing("沐橙文三路充电站"), c.describedStation);
    for (const char* text : {"0元", "充电币", "后站"}) {
      EXPECT_EQ(h->isShowing(text), c.describedStation && std::string(text) != "后站") << text;
    }
    EXPECT_FALSE(h->isShowing("0")) << "no pile count for a station never described";
    EXPECT_EQ(Access::allComments(*detail)->currentTitle(), "");
    EXPECT_FALSE(Access::allComments(*detail)->isEnabled());
    EXPECT_EQ(Access::heart(*detail)->isEnabled(), c.heartActive);
  }
}

// Returning from the status page as the same user asks nothing new. Returning after a login from
// the heart prompt asks again with that user, shows the filled heart, and rebuilds the price rows
// without doubling them.
TEST_F(EleDetailViewControllerTest, ReappearingAsAnotherUserAsksAgain) {
  open({.periods = {period("a", "0.3"), period("b", "0.6"), period("c", "0.9")}});
  EXPECT_EQ(heartImage(), "空心心形");
  // Back from a page with the same user: nothing is asked.
  ASSERT_TRUE(h->tapText("电桩状态"));
  settle();
  ASSERT_TRUE(h->tapBack());
  settle();
  EXPECT_EQ(server.requestCount(kInfo), 1u);

  // Logged in from the heart's prompt: the heart is that user's.
  ASSERT_TRUE(h->tap(Access::heart(*detail)));
  ASSERT_TRUE(h->pressAlertButton("是"));
  h->runPending();
  ASSERT_TRUE(h->top<LoginViewController>());
  LoginState::logIn(kPhone);
  server.answer(kInfo,
                answer({.favourite = 1,
                        .periods = {period("a", "0.3"), period("b", "0.6"), period("c", "0.9")}}));
  ASSERT_TRUE(h->tapBack());
  settle();
  EXPECT_EQ(server.requestCount(kInfo), 2u);
  EXPECT_EQ(lastField(kInfo, "userId"), kPhone);
  EXPECT_EQ(heartImage(), "红色实心心形@2x");
  EXPECT_EQ(priceRows(), (Texts{"峰|0.9|0.6", "平|0.6|0.6", "谷|0.3|0.6"})) << "rows not doubled";
  ASSERT_TRUE(h->tap(Access::heart(*detail)));
  settle();
  // The heart now follows the reloaded favourite state, so its tap goes to delete.
  EXPECT_EQ(server.requestCount(kDelete), 1u);
}

}  // namespace
}  // namespace velmorta
