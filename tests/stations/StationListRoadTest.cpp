// The user's road from the map's "列表" through the pages of stations to a station's detail and
// its favourite, against the stand-in service and its sample stations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/LocationManager.h"
#include "platform/ui/UI.h"
#include "stations/EleDetailViewController.h"
#include "stations/ListViewController.h"
#include "support/AppHarness.h"
#include "support/StandinRoadFixture.h"

namespace velmorta {
namespace {

class StationListRoadTest : public StandinRoadFixture {
 protected:
  // The list's table: the one table on the screen.
  std::shared_ptr<ui::TableView> listTable() const {
    for (const auto& table : h->findAllOf<ui::TableView>()) {
      if (table->rowHeight() == 128) return table;
    }
    return nullptr;
  }
  // The heart's picture as the detail shows it.
  std::string heart() const {
    for (const auto& button : h->findAllOf<ui::Button>()) {
      auto image = button->currentImage();
      if (image && image->name().find("心形") != std::string::npos) return image->name();
    }
    return "";
  }
};

TEST_F(StationListRoadTest, SecondPageStationBecomesAFavouriteThatStays) {
  // The phone stands at the first station.
  sdk::LocationManager::setLastKnownLocation(sdk::Coordinate{30.2803, 120.1301});
  foundation::UserDefaults::standard().setBool("YESORNO", true);
  h->launch<AppDelegate>();
  settle();

  ASSERT_TRUE(h->tapText("列表"));
  settle();
  ASSERT_TRUE(h->top<ListViewController>());
  auto table = listTable();
  ASSERT_TRUE(table);
  ASSERT_EQ(table->numberOfRowsInSection(0), 10);
  EXPECT_TRUE(h->isShowing("沐橙文三路充电站"));
  EXPECT_TRUE(h->isShowing("0.00km"));

  // Pulled up at the end, the list brings the next ten a second later.
  ASSERT_TRUE(h->pullUp(table));
  h->advance(1);
  settle();
  ASSERT_EQ(table->numberOfRowsInSection(0), 20);

  ASSERT_TRUE(h->tapRow(table, 0, 14));
  settle();
  auto detail = h->top<EleDetailViewController>();
  ASSERT_TRUE(detail);
  const std::string station = detail->nameStr;
  EXPECT_TRUE(h->isShowing(station));
  EXPECT_EQ(heart(), "空心心形");

  // Not logged in yet: the heart's prompt leads to the login, and back to the detail.
  auto tapHeart = [&] {
    auto found = h->findAll([](const ui::View& v) {
      auto button = dynamic_cast<const ui::Button*>(&v);
      return button && button->currentImage() &&
             button->currentImage()->name().find("心形") != std::string::npos;
    });
    ASSERT_EQ(found.size(), 1u);
    ASSERT_TRUE(h->tap(found[0]));
    settle();
  };
  tapHeart();
  ASSERT_TRUE(h->pressAlertButton("是"));
  settle();
  ASSERT_NO_FATAL_FAILURE(logInAs("13900000001", "demo456"));
  ASSERT_EQ(h->topViewController(), detail);
  EXPECT_EQ(heart(), "空心心形") << "asked again for the user now logged in";

  tapHeart();
  EXPECT_EQ(h->toastTexts(detail->view()), std::vector<std::string>{"收藏成功"});
  EXPECT_EQ(heart(), "红色实心心形@2x");

  // Back in the list and into the same station again: the service keeps the favourite.
  h->advance(2.5);
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  settle();
  ASSERT_EQ(table->numberOfRowsInSection(0), 20) << "nothing appended twice";
  ASSERT_TRUE(h->tapRow(table, 0, 14));
  settle();
  auto again = h->top<EleDetailViewController>();
  ASSERT_TRUE(again);
  ASSERT_NE(again, detail);
  EXPECT_EQ(again->nameStr, station);
  EXPECT_EQ(heart(), "红色实心心形@2x");
}

}  // namespace
}  // namespace velmorta
