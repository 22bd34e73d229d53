/*
 * Tests the nearby-pile page: it sends the last known position, titles itself with the station
 * name from the answer and lays the piles out in a grid, and tapping an idle pile looks it up and
 * opens the pile page, or asks a logged-out user to log in. open() pushes each page onto one
 * shared navigation stack, creating that stack through showPushed on the first call; tests that
 * loop clear the server and reset the stack so each case starts fresh. pileItem and nearbyAnswer
 * build the JSON answers the fake server returns.
 */
#include <memory>
#include <string>
#include <vector>

#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "charging/BeginChargingViewController.h"
#include "charging/ChoosePileViewController.h"
#include "charging/PileGridTestSupport.h"
#include "charging/PileLookup.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/LocationManager.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

using Page = ChoosePileViewController;

// Only the serial and status vary; the name and station are the same for every item.
std::string pileItem(const std::string& serial, const std::string& status) {
  return R"({"pileSN":")" + serial + R"(","pileStatus":")" + status +
         R"(","pileName":"桩","stationId":3,"stationName":"列表站"})";
}

std::string nearbyAnswer(const std::string& station, const std::vector<std::string>& items) {
  std::string list;
  // Commas go between items only, so an empty vector yields an empty array.
  for (const auto& item : items) list += (list.empty() ? "" : ",") + item;
  return R"({"msg":"success","success":1,"stationName":")" + station +
         R"(","alllist":{"dataPileList":[)" + list + "]}}";
}

constexpr const char* kKnownPile = R"({"msg":"success","success":1,
    "data":{"stationId":3,"stationName":"东站","pileSN":"SRV_AC00001","pileName":"1号桩",
            "pileTypeCN":"交流慢充","voltageMax":"220V","electricCurrentMax":"32A"},
    "list":[{"chargePeroid":"全天","eCharge":"1.2","sCharge":"0.8"}]})";

class ChoosePileViewControllerTest : public ScreenFixture {
 protected:
  void SetUp() override {
    // With a position present, a page asks for piles as soon as it opens; the waiting test clears
    // it.
    sdk::LocationManager::setLastKnownLocation(sdk::Coordinate{30.281, 120.1295});
  }

  // Pushes a nearby page over the current top and waits for its answer.
  std::shared_ptr<Page> open(const std::string& answer, int status = 200) {
    // The answer is registered before the page exists so that its first request already finds it.
    server.answer(Page::kPath, answer, status);
    auto page = std::make_shared<Page>();
    if (nav) {
      nav->pushViewController(page, false);
      h->runPending();
    } else {
      nav = showPushed(page);
    }
    settle();
    return page;
  }

  std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(ChoosePileViewControllerTest, SendsThePositionAndShowsTheIdlePilesUnderTheStationName) {
  struct Case {
    std::string serial;
    std::string status;
    std::string icon;
    std::string picture;
    std::string text;
    std::string shortSerial;
  };
  // AC piles always read as idle; DC piles only when the item says so.
  const Case cases[] = {
      {"VELM_AC00001", "VACANT", "man", "绿色交流", "空闲中", "AC00001"},
      {"VELM_DC00002", "VACANT", "kuai", "绿色直", "空闲中", "DC00002"},
      {"VELM_AC00003", "CHARGING", "man", "绿色交流", "空闲中", "AC00003"},
      {"VELM_DC00004", "CHARGING", "kuai", "绿色直", "", "DC00004"},
      {"VELM_aC00005", "VACANT", "kuai", "绿色直", "空闲中", "aC00005"},
      // Short serials show what characters there are; no character at index 5 means DC.
      {"VELM_A", "VACANT", "man", "绿色交流", "空闲中", "A"},
      {"VELM", "VACANT", "kuai", "绿色直", "空闲中", ""},
      {"", "", "kuai", "绿色直", "", ""},
  };
  std::vector<std::string> items;
  for (const Case& c : cases) items.push_back(pileItem(c.serial, c.status));
  auto page = open(nearbyAnswer("沐橙文三路充电站", items));

  EXPECT_EQ(lastField(Page::kPath, "latitude"), "30.281");
  EXPECT_EQ(lastField(Page::kPath, "longitude"), "120.1295");
  EXPECT_EQ(page->title(), "沐橙文三路充电站");
  EXPECT_FALSE(h->isShowing("附近没有空闲电桩"));
  auto grid = gridOf(*page);
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->frame(), (ui::Rect{0, 94, 375, 573}));
  // Items are 375/4 = 93.75 points wide and 120 tall, so four fit in a row and item 4 starts the
  // second row at y 120.
  EXPECT_EQ(grid->frameForItemAtIndexPath({0, 4}), (ui::Rect{0, 120, 93.75, 120}));
  ASSERT_EQ(grid->numberOfItemsInSection(0), static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.serial + " " + c.status);
    auto cell = pileCell(*h, *grid, static_cast<int>(i));
    ASSERT_TRUE(cell);
    EXPECT_EQ(imageName(cell->ACDCImg), c.icon);
    EXPECT_EQ(imageName(cell->image), c.picture);
    EXPECT_EQ(cell->staLabel->text(), c.text);
    EXPECT_EQ(cell->SNLabel->text(), c.shortSerial);
  }
}

TEST_F(ChoosePileViewControllerTest, AnswersWithoutPiles) {
  struct Case {
    const char* name;
    std::string answer;
    int status;
    std::string title;  // also: whether the grid is built
    int items;
    bool emptyText;
  };
  // A refused or failed answer leaves the title empty, builds no grid and hides the empty-list
  // text. A malformed list gives a grid with zero items, and non-object entries are skipped, so
  // only 1 of the 3 entries counts.
  const Case cases[] = {
      {"no idle pile", nearbyAnswer("西站", {}), 200, "西站", 0, true},
      {"no list", R"({"msg":"success","stationName":"西站","alllist":{}})", 200, "西站", 0, true},
      {"list not an array",
       R"({"msg":"success","stationName":"西站","alllist":{"dataPileList":{"pileSN":"X"}}})", 200,
       "西站", 0, true},
      {"alllist not an object", R"({"msg":"success","stationName":"西站","alllist":[1]})", 200,
       "西站", 0, true},
      {"only objects count",
       R"({"msg":"success","stationName":"西站","alllist":{"dataPileList":[7,")" +
           std::string("VELM_AC00001") + R"(",)" + pileItem("VELM_AC00001", "VACANT") + "]}}",
       200, "西站", 1, false},
      {"refused",
       R"({"msg":"busy","stationName":"西站","alllist":{"dataPileList":[)" +
           pileItem("VELM_AC00001", "VACANT") + "]}}",
       200, "", 0, false},
      {"failed", nearbyAnswer("西站", {}), 500, "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the server and dropping the stack give each case new request counts and a new
    // navigation stack.
    server.clear();
    nav.reset();
    auto page = open(c.answer, c.status);
    EXPECT_EQ(page->title(), c.title);
    auto grid = gridOf(*page);
    EXPECT_EQ(grid != nullptr, !c.title.empty());
    if (grid) {
      EXPECT_EQ(grid->numberOfItemsInSection(0), c.items);
    }
    // The grid is clear and lies over the text, which stays visible through it.
    EXPECT_EQ(h->isShowing("附近没有空闲电桩"), c.emptyText);
  }
}

// Without a position the page says it is looking for one (not that no pile is near) and asks
// nothing; the first fix asks once, then or as soon as the page is shown again.
TEST_F(ChoosePileViewControllerTest, WithoutAPositionThePageWaitsForTheFirstFixAndAsksOnce) {
  // The fix arrives once while the page is showing and once while another page covers it; either
  // way exactly one request follows.
  for (bool coveredWhenTheFixArrives : {false, true}) {
    SCOPED_TRACE(coveredWhenTheFixArrives);
    server.clear();
    nav.reset();
    sdk::LocationManager::setLastKnownLocation(std::nullopt);
    auto page = open(nearbyAnswer("近站", {pileItem("NEAR_AC00001", "VACANT")}));
    EXPECT_EQ(server.requestCount(Page::kPath), 0u);
    EXPECT_TRUE(h->isShowing("正在获取您的位置"));
    EXPECT_FALSE(h->isShowing("附近没有空闲电桩"));
    EXPECT_EQ(page->title(), "");
    EXPECT_FALSE(gridOf(*page));

    if (coveredWhenTheFixArrives) {
      nav->pushViewController(std::make_shared<ui::ViewController>(), false);
      h->runPending();
    }
    sdk::LocationManager::setLastKnownLocation(sdk::Coordinate{30.281, 120.1295});
    settle();
    if (coveredWhenTheFixArrives) {
      EXPECT_EQ(server.requestCount(Page::kPath), 0u) << "not while another page covers it";
      nav->popViewControllerAnimated(false);
      h->runPending();
      settle();
    }
    ASSERT_EQ(server.requestCount(Page::kPath), 1u);
    EXPECT_EQ(lastField(Page::kPath, "latitude"), "30.281");
    EXPECT_EQ(lastField(Page::kPath, "longitude"), "120.1295");
    EXPECT_EQ(page->title(), "近站");
    ASSERT_TRUE(gridOf(*page));
    EXPECT_EQ(gridOf(*page)->numberOfItemsInSection(0), 1);
    EXPECT_FALSE(h->isShowing("正在获取您的位置"));

    // Moving on asks nothing more.
    sdk::LocationManager::setLastKnownLocation(sdk::Coordinate{30.29, 120.14});
    settle();
    EXPECT_EQ(server.requestCount(Page::kPath), 1u);
  }
}

TEST_F(ChoosePileViewControllerTest, OnlyAnIdlePileIsLookedUpAndItsPageOpens) {
  // A phone number stored under the login key counts as logged in, so the tap goes to the lookup
  // rather than the login prompt.
  foundation::UserDefaults::standard().setString(LoginState::kUserPhoneKey, "13800000000");
  auto page = open(nearbyAnswer(
      "东站", {pileItem("VELM_AC00003", "CHARGING"), pileItem("VELM_AC00001", "VACANT")}));
  auto grid = gridOf(*page);
  ASSERT_TRUE(grid);
  server.answer(PileLookup::kPath, kKnownPile);

  // The CHARGING pile is skipped without a lookup even though AC piles read as idle in the grid;
  // only VACANT starts a lookup.
  ASSERT_TRUE(h->tapItem(grid, 0));
  settle();
  EXPECT_EQ(server.requestCount(PileLookup::kPath), 0u);
  EXPECT_EQ(h->topViewController(), page);

  ASSERT_TRUE(h->tapItem(grid, 1));
  settle();
  EXPECT_EQ(lastField(PileLookup::kPath, "pileSN"), "VELM_AC00001");
  auto pilePage = h->top<BeginChargingViewController>();
  ASSERT_TRUE(pilePage);
  // The server's description of the pile wins over the list's.
  EXPECT_EQ(pilePage->pileSN, "SRV_AC00001");
  EXPECT_EQ(pilePage->stationName, "东站");
  EXPECT_EQ(pilePage->pileNumStr, "1号桩");
  EXPECT_EQ(pilePage->transArr.size(), 1u);
  EXPECT_TRUE(pilePage->hidesBottomBarWhenPushed());
}

// Both a missing number and an empty one count as logged out and show the prompt tagged 1; "是"
// opens the login page, "否" stays, and neither opens the pile page.
TEST_F(ChoosePileViewControllerTest, LoggedOutTapPromptsForLogin) {
  struct Case {
    const char* phone;  // nullptr: none stored
    const char* button;
    bool opensLogin;
  };
  const Case cases[] = {
      {nullptr, "是", true},
      {"", "是", true},
      {nullptr, "否", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phone ? "empty number, " : "no number, ") + c.button);
    server.clear();
    nav.reset();
    // A new harness per case keeps alerts and stacks from carrying over between cases.
    h.reset();
    h = std::make_unique<AppHarness>(server.baseUrl());
    sdk::LocationManager::setLastKnownLocation(sdk::Coordinate{30.281, 120.1295});
    if (c.phone) foundation::UserDefaults::standard().setString(LoginState::kUserPhoneKey, c.phone);
    auto page = open(nearbyAnswer("东站", {pileItem("VELM_AC00001", "VACANT")}));
    server.answer(PileLookup::kPath, kKnownPile);
    ASSERT_TRUE(h->tapItem(gridOf(*page), 0));
    settle();

    EXPECT_EQ(topAlertText(), "提示 | 您尚未登录,请先登录 | [否, 是] tag=1");
    ASSERT_TRUE(h->pressAlertButton(c.button));
    EXPECT_TRUE(h->alerts().empty());
    EXPECT_EQ(h->top<LoginViewController>() != nullptr, c.opensLogin);
    EXPECT_EQ(h->topViewController() == page, !c.opensLogin);
    EXPECT_FALSE(h->top<BeginChargingViewController>());
  }
}

TEST_F(ChoosePileViewControllerTest, TwoPagesEachHearOnlyTheirOwnAnswer) {
  // A refused answer leaves the first page blank; the answers of the pages above it must not
  // title it or give it a grid, nor give those pages a second grid.
  auto blank = open(R"({"msg":"busy"})");
  // Each later page pushes over the one before, so all three stay alive while the answers arrive.
  auto west = open(nearbyAnswer(
      "西站", {pileItem("VELM_DC00002", "VACANT"), pileItem("VELM_DC00003", "VACANT")}));
  auto east = open(nearbyAnswer("东站", {pileItem("VELM_AC00001", "VACANT")}));

  EXPECT_EQ(blank->title(), "");
  EXPECT_FALSE(gridOf(*blank));
  EXPECT_EQ(west->title(), "西站");
  EXPECT_EQ(east->title(), "东站");
  for (const auto& page : {west, east}) {
    int grids = 0;
    // Counts only direct subviews, so exactly one means a second answer did not add another grid.
    for (const auto& view : page->view()->subviews())
      grids += std::dynamic_pointer_cast<ui::CollectionView>(view) != nullptr;
    EXPECT_EQ(grids, 1);
  }
  EXPECT_EQ(gridOf(*west)->numberOfItemsInSection(0), 2);

  // Pages that are gone are no longer observers.
  nav->popToViewController(blank, false);
  west.reset();
  east.reset();
  h->advance(1.0);
  EXPECT_EQ(foundation::NotificationCenter::defaultCenter().observerCount(Page::kNameNotification),
            1u);
}

}  // namespace
}  // namespace velmorta
