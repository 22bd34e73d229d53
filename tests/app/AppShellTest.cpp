/*
 * Drives AppDelegate's launch under AppHarness along both of its start-up paths. On a first launch
 * a guide sits on top. Its one scroll view pages through three screen-wide pages, and only the
 * button area of the last page leaves it; that sets the "YESORNO" default and brings up the tab
 * bar on tab 0 with the map. When that default is already set, launch goes straight to four
 * navigation-controller tabs on a white key window. Both paths set the same tab bar tint.
 */
#include <gtest/gtest.h>

#include "app/AdvertizingViewController.h"
#include "app/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UI.h"
#include "stations/MapViewController.h"
#include "support/AppHarness.h"

namespace velmorta {
namespace {

const ui::Color kTabTint = ui::Color::rgb(143, 188, 39);

TEST(AppShellTest, FirstLaunchShowsTheGuideUntilItsButtonIsPressed) {
  AppHarness h;
  h.launch<AppDelegate>();
  auto guide = h.top<AdvertizingViewController>();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(ui::TabBar::appearance().tintColor(), kTabTint);
  EXPECT_EQ(h.tabBarController(), nullptr);

  const auto screen = ui::mainScreenBounds();
  auto scrolls = h.findAllOf<ui::ScrollView>();
  ASSERT_EQ(scrolls.size(), 1u);
  auto scroll = scrolls.front();
  EXPECT_TRUE(scroll->isPagingEnabled());
  EXPECT_FALSE(scroll->bounces());
  // Three pages side by side: on a 375-point-wide screen the content is 1125 points wide.
  EXPECT_EQ(scroll->contentSize().width, 3 * screen.width);

  // The button's area on pages 1 and 2 is only a picture.
  const ui::Point buttonArea{screen.width / 2, 0.9 * screen.height - 20};
  // Offsets 0 and screen.width show pages 0 and 1; a tap where the last page's button sits (x at
  // mid-width, y at 0.9 of the height less 20, so 580.3 on a 667-high screen) must leave the guide
  // on top.
  for (double page : {0.0, 1.0}) {
    scroll->setContentOffset({page * screen.width, 0});
    h.tapAt(buttonArea);
    EXPECT_EQ(h.top<AdvertizingViewController>(), guide);
  }
  scroll->setContentOffset({2 * screen.width, 0});
  // The centre of the last page lies outside the button area, so the guide must stay.
  h.tapAt({screen.width / 2, 0.5 * screen.height});
  EXPECT_EQ(h.top<AdvertizingViewController>(), guide) << "only the button area leaves the guide";
  // The default stays false for as long as the guide has not been left.
  EXPECT_FALSE(foundation::UserDefaults::standard().boolForKey("YESORNO"));

  // The tap's result is asserted because the test needs the tap to be taken before it looks for
  // the tab bar.
  ASSERT_TRUE(h.tapAt(buttonArea));
  auto tabs = h.tabBarController();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(h.selectedTab(), 0);
  EXPECT_NE(h.top<MapViewController>(), nullptr);
  EXPECT_TRUE(foundation::UserDefaults::standard().boolForKey("YESORNO"));
}

TEST(AppShellTest, LaterLaunchGoesStraightToTheFourTabsOnAWhiteWindow) {
  AppHarness h;
  // Setting the default before launch is what selects the path without the guide.
  foundation::UserDefaults::standard().setBool("YESORNO", true);
  auto delegate = h.launch<AppDelegate>();
  ASSERT_NE(delegate->tabBars, nullptr);
  EXPECT_EQ(h.tabBarController(), delegate->tabBars);
  EXPECT_EQ(h.selectedTab(), 0);
  EXPECT_NE(h.top<MapViewController>(), nullptr);
  EXPECT_EQ(h.window()->backgroundColor(), ui::Color::white());
  EXPECT_TRUE(h.window()->isKeyWindow());
  EXPECT_EQ(ui::TabBar::appearance().tintColor(), kTabTint);

  struct Tab {
    const char* title;
    const char* image;
    const char* selectedImage;
  };
  const Tab expected[] = {
      {"找桩", "找桩－灰色@2x", "找桩图标－点亮@2x"},
      {"充电", "充电图标－灰色@2x", "充电图标－点亮@2x"},
      {"关注", "发现56", "发现35"},
      {"我的", "我的图标－灰色@2x", "我的图标－点亮@2x"},
  };
  const auto& stacks = delegate->tabBars->viewControllers();
  ASSERT_EQ(stacks.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // Failures inside the loop are labelled with the tab's title.
    SCOPED_TRACE(expected[i].title);
    auto item = stacks[i]->tabBarItem();
    EXPECT_EQ(item->title(), expected[i].title);
    ASSERT_NE(item->image(), nullptr);
    EXPECT_EQ(item->image()->name(), expected[i].image);
    ASSERT_NE(item->selectedImage(), nullptr);
    EXPECT_EQ(item->selectedImage()->name(), expected[i].selectedImage);
    // Each tab holds a navigation controller, not a bare screen.
    EXPECT_NE(std::dynamic_pointer_cast<ui::NavigationController>(stacks[i]), nullptr);
  }
}

}  // namespace
}  // namespace velmorta
