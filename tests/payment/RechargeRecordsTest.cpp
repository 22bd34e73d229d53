/*
 * Tests the recharge records page, which asks once for the logged-in user's records and lists
 * them. When a successful reply holds none, the page hides the table and shows a notice instead.
 * The fixture pushes the page, lets the request settle and waits until the overlay has gone.
 * table() takes the first direct subview that is a table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShownTexts.h"
#include "account/LoginState.h"
#include "payment/PreRecordViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

constexpr const char* kRecordsPath = "/getRechargeInfoListAPP.ajax";
constexpr const char* kPhone = "13800000000";

// The records page pushed over a root screen, as the wallet opens it.
class RechargeRecordsTest : public ScreenFixture {
 protected:
  RechargeRecordsTest() { LoginState::logIn(kPhone); }

  void open() {
    page = std::make_shared<PreRecordViewController>();
    showPushed(page);
    settle();
    h->advance(1);  // the overlay goes
  }

  std::shared_ptr<ui::TableView> table() const {
    for (const auto& sub : page->view()->subviews()) {
      if (auto found = std::dynamic_pointer_cast<ui::TableView>(sub)) return found;
    }
    return nullptr;
  }

  std::shared_ptr<PreRecordViewController> page;
};

TEST_F(RechargeRecordsTest, RowsShowMethodAmountAndTimeInOrderAndReusedCellsKeepNothing) {
  // Enough rows that the later ones show in cells the first ones left; the last has a method
  // of no known kind and no time.
  std::vector<foundation::Json> records;
  std::vector<std::vector<std::string>> expected;
  // Even i gives WeChat records and odd i gives Alipay ones. For i = 0 the money is "10.00", shown
  // as "10.00元"; for i = 11 it is "120.00".
  for (int i = 0; i < 12; ++i) {
    const bool weChat = i % 2 == 0;
    const std::string time = "2024-07-" + std::to_string(10 + i) + " 09:00:00";
    const std::string money = std::to_string(10 * (i + 1)) + ".00";
    records.push_back(foundation::Json::object(
        {{"TYPE", weChat ? "WXPAY" : "ALIPAY"}, {"MONEY", money}, {"TIME", time}}));
    expected.push_back({weChat ? "微信充值" : "支付宝充值", money + "元", time});
  }
  // An unknown type is shown as plain "充值". A numeric MONEY of 5 is shown as "5元", and with no
  // TIME only two texts appear.
  records.push_back(foundation::Json::object({{"TYPE", "UNIONPAY"}, {"MONEY", 5}}));
  expected.push_back({"充值", "5元"});
  // A bare number among the records is skipped, so 14 items give 13 rows.
  records.push_back(foundation::Json(7));
  server.answerJson(
      kRecordsPath,
      foundation::Json::object({{"msg", "success"}, {"data", foundation::Json::array(records)}}));
  open();
  EXPECT_EQ(page->title(), "充值记录");
  ASSERT_EQ(server.requestCount(kRecordsPath), 1u);
  EXPECT_EQ(lastField(kRecordsPath, "userPhone"), kPhone);
  auto list = table();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->numberOfRowsInSection(0), static_cast<int>(expected.size()))
      << "an item that is no record is passed over";
  EXPECT_EQ(list->rectForRowAtIndexPath({0, 1}).height, 76);
  const auto firstCells = list->visibleCells();
  for (int row = 0; row < static_cast<int>(expected.size()); ++row) {
    SCOPED_TRACE(row);
    // The texts are compared exactly and in order, so a reused cell must not keep a time left over
    // from an earlier row.
    EXPECT_EQ(shownTexts(h->cell(list, 0, row)), expected[static_cast<std::size_t>(row)]);
  }
  EXPECT_NE(std::find(firstCells.begin(), firstCells.end(), list->visibleCells().back()),
            firstCells.end())
      << "the last row shows in a reused cell";
  EXPECT_FALSE(h->isShowing("您还没有充值记录"));
}

TEST_F(RechargeRecordsTest, OnlyASuccessWithoutRecordsSaysThereAreNone) {
  struct Case {
    testsupport::Answer reply;
    bool notice;
  };
  const auto body = [](const char* text) { return testsupport::Answer{.body = text}; };
  // Any reply with msg "success" gives the notice, whatever its data holds. A msg of "fail", or
  // HTTP 500 even with a success body, gives neither the notice nor rows.
  const Case cases[] = {
      {body(R"({"msg":"success","data":[]})"), true},
      {body(R"({"msg":"success","data":"none"})"), true},
      {body(R"({"msg":"success","data":[1,null,"x"]})"), true},
      {body(R"({"msg":"success"})"), true},
      {body(R"({"msg":"fail","data":[]})"), false},
      {{.status = 500, .body = R"({"msg":"success","data":[]})"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply.body + " " + std::to_string(c.reply.status));
    server.answer(kRecordsPath, c.reply);
    open();
    EXPECT_EQ(h->isShowing("您还没有充值记录"), c.notice);
    auto list = table();
    ASSERT_TRUE(list);
    // The table is hidden exactly when the notice shows; every case has zero rows.
    EXPECT_EQ(list->isHidden(), c.notice);
    EXPECT_EQ(list->numberOfRowsInSection(0), 0);
  }
}

}  // namespace
}  // namespace velmorta
