/*
 * Drives the favourites list pushed for a logged-in phone number, with the list, delete and detail
 * requests scripted. open() logs in, scripts all three answers, pushes the page and settles, so
 * every test starts from a loaded list. Rows are read through the access class as one pipe-joined
 * string, and names() keeps only the part before the first pipe. Removal tests hold or script the
 * delete answer to check the row that disappears at once and the row that returns when the request
 * fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RowSweep.h"
#include "account/LoginState.h"
#include "platform/foundation/Json.h"
#include "platform/ui/UI.h"
#include "stations/EleDetailViewController.h"
#include "stations/MyCollectViewController.h"
#include "stations/ShoucangTableViewCell.h"
#include "support/ScreenFixture.h"

namespace velmorta {

// What a row shows: "name|address|operator|opening|piles|stars" ("" for no star picture).
class ShoucangTableViewCellTestAccess {
 public:
  // Joins the row's name, address, operator, opening time, pile count and star image name with
  // pipes. No image gives an empty last field.
  static std::string shown(const ShoucangTableViewCell& cell) {
    auto image = cell.starImg->image();
    return cell.nameL->text() + "|" + cell.subnameL->text() + "|" + cell.operators->text() + "|" +
           cell.opentime->text() + "|" + cell.kxCount->text() + "|" + (image ? image->name() : "");
  }
};

namespace {

using foundation::Json;
using Texts = std::vector<std::string>;

constexpr const char* kList = "/getMyCollectionsAPP.ajax";
constexpr const char* kDelete = "/deleteCollectionAPP.ajax";
constexpr const char* kDetail = "/getStationInfoNEWAPP.ajax";
constexpr const char* kPhone = "13800000000";
constexpr const char* kSuccess = R"({"msg":"success","success":1})";
constexpr const char* kEmptyText = "您还没有收藏充电站";

// The id and the rating are JSON values so tests can send them as text or as numbers. The address
// is the name followed by "路1号".
Json station(const Json& id, const std::string& name, const Json& stars) {
  return Json::object({{"stationId", id},
                       {"stationName", name},
                       {"location", name + "路1号"},
                       {"operators", "沐橙充电"},
                       {"openTimeStart", "08:00"},
                       {"pileCount", 6},
                       {"star", stars}});
}

// The answer always carries success 1; only msg varies.
std::string answer(const Json& data, const char* msg = "success") {
  return Json::object({{"msg", msg}, {"success", 1}, {"data", data}}).dump();
}

// Three favourites; the middle one's id comes as a text with a leading zero.
const Json kThree =
    Json::array({station(5, "文三", "5"), station("07", "黄龙", "4"), station(9, "西溪", "3")});

class MyCollectViewControllerTest : public ScreenFixture {
 protected:
  // The detail answer is scripted as not successful so that opening a station does not depend on
  // its data. When nobody is logged in, no list request should be sent.
  void open(const testsupport::Answer& list, bool loggedIn = true) {
    if (loggedIn) LoginState::logIn(kPhone);
    server.answer(kList, list);
    server.answer(kDelete, kSuccess);
    server.answer(kDetail, R"({"msg":"false"})");
    page = std::make_shared<MyCollectViewController>();
    showPushed(page);
    settle();
  }
  // Returns the first table view among the page view's direct subviews.
  std::shared_ptr<ui::TableView> table() const {
    for (const auto& view : page->view()->subviews()) {
      if (auto found = std::dynamic_pointer_cast<ui::TableView>(view)) return found;
    }
    return nullptr;
  }
  std::shared_ptr<ShoucangTableViewCell> cell(int r) {
    return std::dynamic_pointer_cast<ShoucangTableViewCell>(h->cell(table(), 0, r));
  }
  // The names of the rows, top to bottom.
  Texts names() {
    Texts out;
    for (int r = 0; r < table()->numberOfRowsInSection(0); ++r) {
      out.push_back(ShoucangTableViewCellTestAccess::shown(*cell(r)));
      // Keeps only the name, the text before the first pipe.
      out.back() = out.back().substr(0, out.back().find('|'));
    }
    return out;
  }
  bool remove(int r) {
    auto row = cell(r);
    return row && h->tap(row->deleteButton());
  }
  // How many labels with the empty-list text the page holds, shown or not.
  int emptyLabels() const {
    int count = 0;
    for (const auto& view : page->view()->subviews()) {
      auto label = std::dynamic_pointer_cast<ui::Label>(view);
      if (label && label->text() == kEmptyText) ++count;
    }
    return count;
  }

  std::shared_ptr<MyCollectViewController> page;
};

TEST_F(MyCollectViewControllerTest, AsksForTheFirstFiftyAndShowsEachRowsOwnStars) {
  // Ratings as text and numbers; below three, "5.0" and none have no picture.
  const std::vector<std::pair<Json, std::string>> stars = {
      {"5", "五颗星"}, {"4", "四颗星"}, {"3", "三颗星"}, {"2", ""},
      {"1", ""},       {5, "五颗星"},   {"0", ""},       {4, "四颗星"},
      {"5.0", ""},     {Json(), ""},    {"3", "三颗星"},
  };
  std::vector<Json> data;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    data.push_back(station(static_cast<int>(i), "站" + std::to_string(i), stars[i].first));
    // A bare number after the third station is not an object, so the list must skip it. The table
    // still has eleven rows.
    if (i == 2) data.push_back(Json(7));  // not a station: skipped
  }
  open({.body = answer(Json::array(data))});
  EXPECT_TRUE(page->hidesBottomBarWhenPushed());
  ASSERT_EQ(server.requestCount(kList), 1u);
  // The first page is requested from offset 0 with a limit of 50, for the logged-in phone number.
  EXPECT_EQ(server.lastRequest(kList)->fields,
            (foundation::FormFields{{"userId", kPhone}, {"start", "0"}, {"limit", "50"}}));
  ASSERT_EQ(table()->numberOfRowsInSection(0), static_cast<int>(stars.size()));
  // A reused cell must show its own row's stars, not those of the row it showed before.
  for (int r : downAndBackUp(static_cast<int>(stars.size()))) {
    SCOPED_TRACE(r);
    auto row = cell(r);
    ASSERT_TRUE(row);
    const std::string name = "站" + std::to_string(r);
    EXPECT_EQ(
        ShoucangTableViewCellTestAccess::shown(*row),
        name + "|" + name + "路1号|沐橙充电|08:00|6|" + stars[static_cast<std::size_t>(r)].second);
  }
  for (const auto& visible : table()->visibleCells()) {
    auto button = std::static_pointer_cast<ShoucangTableViewCell>(visible)->deleteButton();
    // Each visible delete button must have exactly one action, so one tap sends one request.
    EXPECT_EQ(button->targetCount(), 1u) << "one action however often the cell was reused";
  }
  EXPECT_FALSE(h->isShowing(kEmptyText));
}

TEST_F(MyCollectViewControllerTest, EmptyStateOnlyForAnEmptyListOrNobodyLoggedIn) {
  struct Case {
    const char* what;
    testsupport::Answer answer;
    bool loggedIn;
    bool emptyText;
  } cases[] = {
      {"no favourite", {.body = answer(Json::array())}, true, true},
      {"data no list", {.body = answer(Json("x"))}, true, true},
      {"only items that are no stations", {.body = answer(Json::array({1, "a"}))}, true, true},
      {"nobody logged in", {.body = answer(kThree)}, false, true},
      {"refused", {.body = answer(kThree, "false")}, true, false},
      {"server error", {.status = 500, .body = "x"}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restarting and clearing the server for each case keeps login, answers and request counts
    // from carrying over.
    restartApp();
    server.clear();
    open(c.answer, c.loggedIn);
    EXPECT_EQ(server.requestCount(kList), c.loggedIn ? 1u : 0u);
    EXPECT_EQ(h->isShowing(kEmptyText), c.emptyText);
    EXPECT_EQ(table()->isHidden(), c.emptyText);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
  }
}

TEST_F(MyCollectViewControllerTest, RemovingTheMiddleRowSendsItsIdAsReceived) {
  open({.body = answer(kThree)});
  ASSERT_EQ(names(), (Texts{"文三", "黄龙", "西溪"}));
  // Holding the delete answer shows that the row is removed before the service replies.
  server.hold(kDelete);
  ASSERT_TRUE(remove(1));
  // Gone before the service answers.
  EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(table()->lastRowAnimation(), ui::TableViewRowAnimation::Middle);
  server.release(kDelete);
  settle();
  ASSERT_EQ(server.requestCount(kDelete), 1u);
  EXPECT_EQ(server.lastRequest(kDelete)->fields,
            (foundation::FormFields{{"stationId", "07"}, {"userId", kPhone}}));
  EXPECT_EQ(names(), (Texts{"文三", "西溪"}));

  // The rest go one by one; after the last the empty-list text shows, made once.
  for (int left = 2; left > 0; --left) {
    h->advance(1);
    ASSERT_TRUE(remove(0));
    settle();
  }
  EXPECT_EQ(server.requestCount(kDelete), 3u);
  EXPECT_EQ(lastField(kDelete, "stationId"), "9");
  EXPECT_TRUE(h->isShowing(kEmptyText));
  EXPECT_TRUE(table()->isHidden());
  // Exactly one empty-list label exists after the last removal, so the page does not add it again.
  EXPECT_EQ(emptyLabels(), 1);
}

TEST_F(MyCollectViewControllerTest, RefusedOrFailedRemovalPutsTheRowBack) {
  struct Case {
    const char* what;
    testsupport::Answer answer;
  } cases[] = {
      {"refused", {.body = R"({"msg":"用户不存在","success":0})"}},
      {"empty answer", {.body = ""}},
      {"server error", {.status = 500, .body = "x"}},
      {"connection lost", {.dropConnection = true}},
  };
  // Each failure, whether a refusal, an empty body, a 500 or a dropped connection, restores all
  // three rows in order and shows one failure toast.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restartApp();
    server.clear();
    open({.body = answer(kThree)});
    server.answer(kDelete, c.answer);
    ASSERT_TRUE(remove(1));
    settle();
    EXPECT_EQ(names(), (Texts{"文三", "黄龙", "西溪"}));
    EXPECT_EQ(h->toastTexts(page->view()), Texts{"取消失败"});
    EXPECT_FALSE(h->isShowing(kEmptyText));
  }

  // The last row too: back in the list, and no empty-list text.
  restartApp();
  server.clear();
  open({.body = answer(Json::array({station(5, "文三", "5")}))});
  server.answer(kDelete, R"({"msg":"false"})");
  ASSERT_TRUE(remove(0));
  settle();
  EXPECT_EQ(names(), Texts{"文三"});
  EXPECT_FALSE(table()->isHidden());
  EXPECT_FALSE(h->isShowing(kEmptyText));
}

// The id "07" opens the detail for station 7, and the detail request sends "7". With no location
// known, the distance text is empty, and opening a row sends no delete.
TEST_F(MyCollectViewControllerTest, RowOpensItsStationWithoutADistance) {
  open({.body = answer(kThree)});
  ASSERT_TRUE(h->tapRow(table(), 0, 1));
  settle();
  auto detail = h->top<EleDetailViewController>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->stationId, 7);
  EXPECT_EQ(detail->nameStr, "黄龙");
  EXPECT_EQ(detail->placeStr, "黄龙路1号");
  EXPECT_EQ(detail->meterStr, "");
  EXPECT_EQ(lastField(kDetail, "stationId"), "7");
  EXPECT_EQ(server.requestCount(kDelete), 0u);
}

}  // namespace
}  // namespace velmorta
