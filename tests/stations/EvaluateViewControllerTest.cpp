/*
 * Tests the all-comments list. Each case answers the comments endpoint with built records, pushes
 * the page with station id 12 and a limit, and reads rows through the access class as
 * "author|time|text|star picture". The tests cover the request fields, the star picture for each
 * STAR_COUNT in new and reused cells, and the empty list that every failure leaves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RowSweep.h"
#include "platform/foundation/Json.h"
#include "platform/ui/UI.h"
#include "stations/EvalTableViewCell.h"
#include "stations/EvaluateViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {

// What a row shows: "author|time|text|stars" ("" for no star picture).
class EvalTableViewCellTestAccess {
 public:
  // Every row read also requires the content label's numberOfLines to be 0.
  static std::string shown(const EvalTableViewCell& cell) {
    auto image = cell.starImage->image();
    EXPECT_EQ(cell.content->numberOfLines(), 0);
    return cell.phone->text() + "|" + cell.time->text() + "|" + cell.content->text() + "|" +
           (image ? image->name() : "");
  }
};

namespace {

using foundation::Json;
using Texts = std::vector<std::string>;

constexpr const char* kPath = "/getCommentsByStationAPP.ajax";

// USER_ID is the shown author and USER_NAME is never shown. The day is the author's first
// character, so author "3-2" gives "2024-07-03 10:00".
Json comment(const std::string& author, const Json& stars) {
  return Json::object({{"USER_ID", author},
                       {"USER_NAME", "名字不显示"},
                       {"COMMIT_TIME", "2024-07-0" + author.substr(0, 1) + " 10:00"},
                       {"COMMENT_CONTENT", "评论" + author},
                       {"STAR_COUNT", stars}});
}

std::string answer(const Json& data, const char* msg = "success") {
  return Json::object({{"msg", msg}, {"success", 1}, {"data", data}}).dump();
}

class EvaluateViewControllerTest : public ScreenFixture {
 protected:
  void open(const std::string& limit = "4") {
    page = std::make_shared<EvaluateViewController>();
    page->stationId = 12;
    page->limit = limit;
    showPushed(page);
    settle();
  }
  // Returns null unless the screen holds exactly one table view, so a second table fails the
  // checks that follow.
  std::shared_ptr<ui::TableView> table() const {
    auto tables = h->findAllOf<ui::TableView>();
    return tables.size() == 1 ? tables.front() : nullptr;
  }
  std::string row(int r) {
    auto cell = std::dynamic_pointer_cast<EvalTableViewCell>(h->cell(table(), 0, r));
    EXPECT_TRUE(cell) << r;
    return cell ? EvalTableViewCellTestAccess::shown(*cell) : "";
  }

  std::shared_ptr<EvaluateViewController> page;
};

TEST_F(EvaluateViewControllerTest, AsksWithTheStationsCountAsTheLimitUnchanged) {
  // The limit is sent exactly as given: "0", the empty string and "12.0" are neither dropped nor
  // normalized.
  for (const char* limit : {"4", "0", "", "12.0"}) {
    SCOPED_TRACE(limit);
    restartApp();
    server.clear();
    server.answer(kPath, answer(Json::array()));
    open(limit);
    ASSERT_EQ(server.requestCount(kPath), 1u);
    EXPECT_EQ(server.lastRequest(kPath)->fields,
              (foundation::FormFields{
                  {"stationId", "12"}, {"start", "0"}, {"limit", limit}, {"level", "TOTAL"}}));
    EXPECT_TRUE(h->isShowing("全部评论"));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
  }
}

TEST_F(EvaluateViewControllerTest, RowsShowTheirOwnStarsInNewAndReusedCells) {
  // Star counts as text and as numbers; "0", "6" and "5.0" have no picture.
  const std::vector<std::pair<Json, std::string>> stars = {
      {"1", "一颗星"}, {"2", "两颗星"}, {"3", "三颗星"}, {"4", "四颗星"},
      {"5", "五颗星"}, {"0", ""},       {5, "五颗星"},   {"6", ""},
      {2, "两颗星"},   {"5.0", ""},     {Json(), ""},    {"3", "三颗星"},
  };
  std::vector<Json> data;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    // Authors start with i % 9 + 1, a single digit from 1 to 9, so the built day always has two
    // digits.
    data.push_back(comment(std::to_string(i % 9 + 1) + "-" + std::to_string(i), stars[i].first));
    // The non-object item after index 3 makes no row, so the row count still equals stars.size()
    // and rows keep their indices.
    if (i == 3) data.push_back(Json("不是评论"));  // skipped
  }
  server.answer(kPath, answer(Json::array(data)));
  open();
  ASSERT_EQ(table()->numberOfRowsInSection(0), static_cast<int>(stars.size()));
  // Rows are read down and back up, so rows are also drawn in reused cells and must not keep
  // another row's star picture.
  for (int r : downAndBackUp(static_cast<int>(stars.size()))) {
    SCOPED_TRACE(r);
    const std::string author = std::to_string(r % 9 + 1) + "-" + std::to_string(r);
    EXPECT_EQ(row(r), author + "|2024-07-0" + author.substr(0, 1) + " 10:00|评论" + author + "|" +
                          stars[static_cast<std::size_t>(r)].second);
  }

  // A row opens nothing.
  ASSERT_TRUE(h->tapRow(table(), 0, 0));
  h->runPending();
  EXPECT_EQ(h->topViewController(), page);
}

// An empty list, a refusal, data that is not a list, a 500 status or a dropped connection all
// leave the table empty and visible. Only the title text is shown.
TEST_F(EvaluateViewControllerTest, WithoutCommentsTheListStaysEmptyWithoutAText) {
  struct Case {
    const char* what;
    testsupport::Answer answer;
  } cases[] = {
      {"no comment yet", {.body = answer(Json::array())}},
      {"refused", {.body = answer(Json::array({comment("1", "5")}), "false")}},
      {"data no list", {.body = answer(Json::object({{"0", comment("1", "5")}}))}},
      {"server error", {.status = 500, .body = "x"}},
      {"connection lost", {.dropConnection = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restartApp();
    server.answer(kPath, c.answer);
    open();
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(table()->isHidden());
    EXPECT_EQ(h->visibleTexts(), Texts{"全部评论"});
  }
}

}  // namespace
}  // namespace velmorta
