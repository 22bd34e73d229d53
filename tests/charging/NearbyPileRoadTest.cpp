#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/LoginState.h"
#include "app/AppDelegate.h"
#include "charging/BeginChargingViewController.h"
#include "charging/ChoosePileViewController.h"
#include "charging/PileGridTestSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/LocationManager.h"
#include "support/StandinRoadFixture.h"

namespace velmorta {
namespace {

using NearbyPileRoadTest = StandinRoadFixture;

// From the charge tab to the pile page of a nearby idle pile, against the stand-in service and
// its sample stations.
TEST_F(NearbyPileRoadTest, FromTheChargeTabThroughANearbyIdlePileToItsPilePage) {
  auto& defaults = foundation::UserDefaults::standard();
  defaults.setBool(AppDelegate::kGuidePassedKey, true);
  defaults.setString(LoginState::kUserPhoneKey, "13800000000");
  // Next to the first sample station.
  ASSERT_TRUE(sdk::LocationManager::setLastKnownLocation(sdk::Coordinate{30.2810, 120.1295}));
  h->launch<AppDelegate>();
  // The map loads its stations under the window overlay first.
  h->settle();

  ASSERT_TRUE(h->tapTab(1));
  // No charge is running, so the camera page comes up with its buttons.
  h->runUntil([&] { return h->isShowing("选桩充电"); }, 5.0, "the scan page's buttons");
  ASSERT_TRUE(h->tapText("选桩充电"));
  auto nearby = h->top<ChoosePileViewController>();
  ASSERT_TRUE(nearby);
  h->runUntil([&] { return nearby->title() == "沐橙文三路充电站"; }, 5.0, "the nearby station");
  EXPECT_TRUE(h->isShowing("AC00001"));
  EXPECT_TRUE(h->isShowing("DC00002"));
  // Its piles in other states are not offered.
  EXPECT_FALSE(h->isShowing("AC00003"));
  auto grid = gridOf(*nearby);
  ASSERT_TRUE(grid);
  ASSERT_EQ(grid->numberOfItemsInSection(0), 2);
  EXPECT_EQ(pileCell(*h, *grid, 1)->staLabel->text(), "空闲中");

  ASSERT_TRUE(h->tapItem(grid, 1));
  h->runUntil([&] { return h->top<BeginChargingViewController>() != nullptr; }, 5.0,
              "the pile page");
  auto pilePage = h->top<BeginChargingViewController>();
  EXPECT_EQ(pilePage->pileSN, "VELM_DC00002");
  EXPECT_EQ(pilePage->stationName, "沐橙文三路充电站");
  EXPECT_TRUE(h->isShowing("桩编码：VELM_DC00002"));
  EXPECT_TRUE(h->isShowing("开始充电"));
  EXPECT_FALSE(h->tabBarController()->isTabBarVisible());
}

}  // namespace
}  // namespace velmorta
