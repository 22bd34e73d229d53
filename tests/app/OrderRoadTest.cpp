#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Service.h"
#include "account/MainViewController.h"
#include "app/AppDelegate.h"
#include "net/MHAsiNetworkHandler.h"
#include "payment/MyOrderViewController.h"
#include "payment/PayFinishViewController.h"
#include "payment/PayViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UI.h"
#include "platform/ui/ViewFinder.h"
#include "support/AppHarness.h"

namespace velmorta {
namespace {

constexpr const char* kOrderId = "HZCD_DC0010520240725193000007";

// The app against the stand-in service on a free port, logged out at the start.
class OrderRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::Service::Options options;
    options.dataFolder = STANDIN_SAMPLE_DIR;
    std::string error;
    service_ = standin::Service::create(std::move(options), error);
    ASSERT_TRUE(service_) << error;
    const int port = service_->start(0);
    ASSERT_GT(port, 0);
    h_ = std::make_unique<AppHarness>("http://127.0.0.1:" + std::to_string(port) + "/bapp");
  }

  void TearDown() override {
    h_.reset();
    if (service_) service_->stop();
  }

  // Runs until every request sent so far has been answered and acted on, and the overlays have
  // gone.
  void settle() {
    h_->runUntil([] { return MHAsiNetworkHandler::sharedInstance()->isIdle(); }, 10.0,
                 "every request answered");
    h_->advance(1);
  }

  // Opens "我的订单" from the user centre and waits for both lists.
  void openOrders() {
    ASSERT_TRUE(h_->top<MainViewController>());
    auto rows = h_->findAllOf<ui::TableView>();
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(h_->tapRow(rows[0], 0, 2)) << "我的订单";
    settle();
    ASSERT_TRUE(h_->top<MyOrderViewController>());
  }

  // The row of the order in a list page's table (the unpaid page's is the first table).
  std::shared_ptr<ui::TableViewCell> rowOf(int page, const std::string& orderId, int* row) {
    auto tables = h_->findAllOf<ui::TableView>();
    if (page >= static_cast<int>(tables.size())) return nullptr;
    auto table = tables[static_cast<std::size_t>(page)];
    for (int r = 0; r < table->numberOfRowsInSection(0); ++r) {
      auto cell = h_->cell(table, 0, r);
      auto found =
          ui::findVisible(cell, [&](const ui::View& v) { return ui::shownText(v) == orderId; });
      if (!found.empty()) {
        if (row) *row = r;
        return cell;
      }
    }
    return nullptr;
  }

  std::unique_ptr<standin::Service> service_;
  std::unique_ptr<AppHarness> h_;
};

TEST_F(OrderRoadTest, PayAnUnpaidOrderByCoinsAndFindItAmongThePaid) {
  AppHarness& h = *h_;
  foundation::UserDefaults::standard().setBool("YESORNO", true);
  h.launch<AppDelegate>();

  // Log in from the user centre.
  ASSERT_TRUE(h.tapTab(3));
  settle();
  auto notLoggedIn = h.findByText("未登录");
  ASSERT_TRUE(notLoggedIn);
  ASSERT_TRUE(h.tapAt(notLoggedIn->convertPointToView(notLoggedIn->bounds().center(), nullptr)));
  settle();
  ASSERT_TRUE(h.type(h.findField("请输入手机号"), "13700000002"));
  ASSERT_TRUE(h.type(h.findField("请输入密码"), "demo789"));
  ASSERT_TRUE(h.tapText("登   录"));
  settle();
  settle();
  EXPECT_TRUE(h.isShowing("沐橙币：100.00元"));

  // Two unpaid orders, newest first; the older one is paid.
  openOrders();
  EXPECT_FALSE(h.isShowing("未发现可支付订单"));
  int row = -1;
  auto cell = rowOf(0, kOrderId, &row);
  ASSERT_TRUE(cell);
  EXPECT_EQ(row, 1);
  auto payButtons = ui::findVisible(
      cell, [](const ui::View& v) { return v.kind() == "Button" && ui::shownText(v) == "去支付"; });
  ASSERT_EQ(payButtons.size(), 1u);
  ASSERT_TRUE(h.tap(payButtons[0]));
  settle();

  auto pay = h.top<PayViewController>();
  ASSERT_TRUE(pay);
  EXPECT_EQ(pay->orderId, kOrderId);
  EXPECT_TRUE(h.isShowing("45.00元"));
  auto ways = h.findAllOf<ui::TableView>();
  ASSERT_EQ(ways.size(), 1u);
  ASSERT_TRUE(h.tapRow(ways[0], 0, 2)) << "沐电币支付";
  h.advance(0.2);
  ASSERT_TRUE(h.type(
      std::dynamic_pointer_cast<ui::TextField>(ui::Responder::currentFirstResponder()), "246813"));
  settle();
  ASSERT_EQ(h.topAlert() ? h.topAlert()->description() : "",
            "支付结果 | 支付成功 | [确认] tag=103");
  ASSERT_TRUE(h.pressAlertButton("确认"));
  settle();

  // Back in the user centre with the balance less the order; the order is among the paid.
  ASSERT_TRUE(h.top<MainViewController>());
  EXPECT_TRUE(h.isShowing("沐橙币：55.00元"));
  openOrders();
  EXPECT_FALSE(rowOf(0, kOrderId, nullptr)) << "no longer unpaid";
  ASSERT_TRUE(h.tapText("已支付"));
  ASSERT_TRUE(rowOf(1, kOrderId, &row));
  auto tables = h.findAllOf<ui::TableView>();
  ASSERT_TRUE(h.tapRow(tables.at(1), 0, row));
  settle();
  ASSERT_TRUE(h.top<PayFinishViewController>());
  for (const char* text : {kOrderId, "西溪湿地东门充电站", "45分钟", "30.00度", "45.00元"}) {
    EXPECT_TRUE(h.isShowing(text)) << text;
  }
}

}  // namespace
}  // namespace velmorta
