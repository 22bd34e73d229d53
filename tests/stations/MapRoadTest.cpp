// The user's road through the map page against the stand-in service and its sample stations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Service.h"
#include "app/AppDelegate.h"
#include "charging/EleStatusViewController.h"
#include "net/MHAsiNetworkHandler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/AnnotationView.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/StandIns.h"
#include "platform/ui/UI.h"
#include "stations/EleDetailViewController.h"
#include "stations/MapViewController.h"
#include "support/AppHarness.h"
#include "support/StandinRoadFixture.h"

namespace velmorta {
namespace {

constexpr const char* kFirstStation = "沐橙文三路充电站";

class MapRoadTest : public StandinRoadFixture {
 protected:
  // Scans every annotation view the harness can find and returns the first whose annotation
  // carries the given title, or null when none does, so a test can wait for a pin to appear or tap
  // it by station name.
  std::shared_ptr<sdk::AnnotationView> pin(const std::string& title) const {
    for (const auto& view : h->findAllOf<sdk::AnnotationView>()) {
      if (view->annotation() && view->annotation()->title() == title) return view;
    }
    return nullptr;
  }
};

TEST_F(MapRoadTest, LaunchShowsTheSampleStationsAndThePanelOpensTheirScreens) {
  // The phone stands at the first station.
  sdk::LocationManager::setLastKnownLocation(sdk::Coordinate{30.2803, 120.1301});
  foundation::UserDefaults::standard().setBool("YESORNO", true);
  h->launch<AppDelegate>();
  // Waits up to 10 seconds for the station list to arrive and turn into pins; tapping before then
  // would find no pin.
  ASSERT_TRUE(h->runUntil([&] { return pin(kFirstStation) != nullptr; }, 10.0, "the pins"));
  EXPECT_TRUE(pin("沐橙黄龙体育中心站"));

  ASSERT_TRUE(h->tap(pin(kFirstStation)));
  h->runPending();
  EXPECT_TRUE(h->isShowing(kFirstStation));
  // The phone was placed on the first station, so the panel's distance reads zero kilometres.
  EXPECT_TRUE(h->isShowing("0.00km"));
  EXPECT_TRUE(h->isShowing("共6个电桩，慢充3个，快充3个"));
  EXPECT_TRUE(h->isShowing("友情提示：地面停车场东侧，扫码即充"));
  // While a station's panel is open the tab bar is hidden.
  EXPECT_FALSE(h->tabBarController()->isTabBarVisible());

  ASSERT_TRUE(h->tapText("详情"));
  h->runPending();
  auto detail = h->top<EleDetailViewController>();
  ASSERT_TRUE(detail);
  // The detail screen receives the id, name, address and distance of the tapped pin's station
  // before its own request finishes.
  EXPECT_EQ(detail->stationId, 1);
  EXPECT_EQ(detail->nameStr, kFirstStation);
  EXPECT_EQ(detail->placeStr, "杭州市西湖区文三路398号");
  EXPECT_EQ(detail->meterStr, "0.00km");
  settle();  // the detail asks for its station under the window overlay
  EXPECT_TRUE(h->isShowing("杭州市西湖区文三路398号"));
  ASSERT_TRUE(h->tapBack());
  // After going back, the test lets a second pass and waits until the network handler is idle, so
  // the detail's request is finished before the status button is tapped.
  h->advance(1);
  ASSERT_TRUE(h->runUntil([] { return MHAsiNetworkHandler::sharedInstance()->isIdle(); }));

  ASSERT_TRUE(h->tapText("电桩状态"));
  h->runPending();
  auto status = h->top<EleStatusViewController>();
  ASSERT_TRUE(status);
  // The status screen opens for the same station as the panel, id 1.
  EXPECT_EQ(status->stationId, 1);
}

}  // namespace
}  // namespace velmorta
