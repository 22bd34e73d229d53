#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AttentionProbe.h"
#include "Service.h"
#include "app/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "stations/AttentionViewController.h"

namespace velmorta {
namespace {

// The whole road through the "关注" tab, in the app as it starts, against the stand-in service.
class AttentionRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::Service::Options options;
    options.dataFolder = STANDIN_SAMPLE_DIR;
    options.log = [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      serviceLog_.push_back(line);
    };
    std::string error;
    service_ = standin::Service::create(std::move(options), error);
    ASSERT_TRUE(service_) << error;
    const int port = service_->start(0);
    ASSERT_GT(port, 0);
    AppHarness::Options app;
    app.baseUrl = "http://127.0.0.1:" + std::to_string(port) + "/bapp";
    h = std::make_unique<AppHarness>(app);
  }

  std::vector<std::string> serviceLog() {
    std::lock_guard lock(mutex_);
    return serviceLog_;
  }

  std::unique_ptr<standin::Service> service_;
  std::unique_ptr<AppHarness> h;

 private:
  std::mutex mutex_;
  std::vector<std::string> serviceLog_;
};

TEST_F(AttentionRoadTest, BannerAdvancesAndEveryRowOpensItsPageAndComesBack) {
  foundation::UserDefaults::standard().setBool("YESORNO", true);
  h->launch<AppDelegate>();
  // The map loads its stations under the window overlay first.
  h->settle();
  ASSERT_TRUE(h->tapTab(2));
  h->runPending();
  auto tab = h->top<AttentionViewController>();
  ASSERT_TRUE(tab);
  EXPECT_TRUE(h->isShowing("关注"));
  EXPECT_EQ(shownBannerPicture(*h), "atten_toppic_picture1");

  h->advance(4.0);
  EXPECT_EQ(shownBannerPicture(*h), "atten_toppic_picture2");
  EXPECT_EQ(bannerDot(*h), 1);

  const char* rows[] = {"资讯服务", "合作建桩", "优惠活动", "使用指南"};
  for (int section = 0; section < 4; ++section) {
    const char* row = rows[section];
    SCOPED_TRACE(row);
    auto tables = h->findAllOf<ui::TableView>();
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_TRUE(h->tapRow(tables[0], section, 0));
    h->runPending();
    EXPECT_NE(h->topViewController(), tab);
    EXPECT_EQ(h->topViewController()->title(), row);
    EXPECT_FALSE(h->tabBarController()->isTabBarVisible());
    h->settle();
    ASSERT_TRUE(h->tapBack());
    h->runPending();
    EXPECT_EQ(h->topViewController(), tab);
    EXPECT_TRUE(h->tabBarController()->isTabBarVisible());
  }
  // The first tab's map asked for its stations at launch; the pages asked only for the news.
  EXPECT_EQ(serviceLog(),
            (std::vector<std::string>{"POST /bapp/getStationsListNEWAPP.ajax -> success",
                                      "POST /bapp/getAllnewsForcarAPP.ajax -> success"}));

  // The banner kept turning under the pages and goes on.
  const std::string before = shownBannerPicture(*h);
  h->advance(4.0);
  EXPECT_NE(shownBannerPicture(*h), before);
}

}  // namespace
}  // namespace velmorta
