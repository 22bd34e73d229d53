#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/sdk/MapsApp.h"
#include "platform/sdk/StandIns.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/UI.h"
#include "stations/EleDetailViewController.h"
#include "stations/ListTableViewCell.h"
#include "stations/ListViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {

class ListViewControllerTestAccess {
 public:
  static std::shared_ptr<ui::TableView> table(const ListViewController& list) {
    return list.tableviews;
  }
};

// What a row shows: its texts and the names of its pictures ("" for none).
class ListTableViewCellTestAccess {
 public:
  struct Shown {
    std::string name, meter, slow, fast, free, slowImg, fastImg, freeImg, starImg;
  };
  static Shown shown(const ListTableViewCell& cell) {
    auto image = [](const std::shared_ptr<ui::ImageView>& view) {
      return view && view->image() ? view->image()->name() : std::string();
    };
    return {cell.nameLabel->text(), cell.meterLabel->text(), cell.slowLabel->text(),
            cell.fastLabel->text(), cell.freeLabel->text(),  image(cell.slowImg),
            image(cell.fastImg),    image(cell.freeImg),     image(cell.starImg)};
  }
};

namespace {

constexpr const char* kPath = "/getStationsListNEWAPP.ajax";
// The list's position, and a station 1234 m north of it.
constexpr double kLatitude = 30.5, kLongitude = 114.3;
constexpr double kNorthLatitude = 30.511085210606034;

// Page p of the scripted service: ten stations "站p-i", the first of each page 1234 m north.
foundation::Json page(int p) {
  std::vector<foundation::Json> data;
  for (int i = 0; i < 10; ++i) {
    const bool odd = i % 2;
    // Even rows have no AC pile and no idle pile and five stars; odd rows the opposite, two stars.
    data.push_back(foundation::Json::object({
        {"STATION_ID", p * 100 + i},
        {"STATION_NAME", "站" + std::to_string(p) + "-" + std::to_string(i)},
        {"LOCATION", "地址" + std::to_string(p * 100 + i)},
        {"LATITUDE", i == 0 ? kNorthLatitude : kLatitude + 0.001 * i},
        {"LONGITUDE", kLongitude},
        {"AC_COUNT", odd ? 3 : 0},
        {"DC_COUNT", 2},
        {"VACANT_COUNT", odd ? "1" : "0"},
        {"START", odd ? 2 : 5},
    }));
  }
  return foundation::Json::object(
      {{"msg", "success"}, {"success", 1}, {"data", foundation::Json::array(std::move(data))}});
}

// The ways a page can fail to arrive.
struct FailedLoad {
  const char* what;
  testsupport::Answer answer;
};
const FailedLoad kFailedLoads[] = {
    {"refused", {.body = R"({"msg":"false","success":0})"}},
    {"server error", {.status = 500, .body = "oops", .contentType = "text/plain"}},
    {"connection lost", {.dropConnection = true}},
};

class ListViewControllerTest : public ScreenFixture {
 protected:
  void SetUp() override {
    sdk::resetStandIns();
    server.answerWith(kPath, [](const testsupport::Request& request) {
      return testsupport::Answer{.body = page(std::stoi(request.field("page"))).dump()};
    });
  }
  // A fresh app and server, for the next case of a table.
  void restart() {
    restartApp();
    server.clear();
    SetUp();
  }
  void TearDown() override { sdk::resetStandIns(); }

  void open(bool located = true) {
    list = std::make_shared<ListViewController>();
    list->latitude = kLatitude;
    list->longitude = kLongitude;
    list->located = located;
    nav = showPushed(list);
    settle();
  }
  std::shared_ptr<ui::TableView> table() const {
    return ListViewControllerTestAccess::table(*list);
  }
  std::shared_ptr<ui::RefreshFooter> footer() const { return ui::RefreshFooter::of(*table()); }
  int rows() const { return table()->numberOfRowsInSection(0); }
  // The pages asked for, in order.
  std::vector<std::string> pagesAsked() const {
    std::vector<std::string> out;
    for (const auto& request : server.requests(kPath)) out.push_back(request.field("page"));
    return out;
  }
  // A pull-up at the end, the second the list waits, and the answer.
  void loadMore() {
    ASSERT_TRUE(h->pullUp(table()));
    h->advance(1.0);
    settle();
  }
  ListTableViewCellTestAccess::Shown row(int r) {
    auto cell = std::dynamic_pointer_cast<ListTableViewCell>(h->cell(table(), 0, r));
    EXPECT_TRUE(cell) << r;
    return cell ? ListTableViewCellTestAccess::shown(*cell) : ListTableViewCellTestAccess::Shown{};
  }

  std::shared_ptr<ListViewController> list;
  std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(ListViewControllerTest, PullsUpThroughThePagesOneAfterTheOther) {
  open();
  EXPECT_TRUE(h->isShowing("列表"));
  auto first = server.lastRequest(kPath);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->fields,
            (foundation::FormFields{
                {"latitude", "30.5"}, {"longitude", "114.3"}, {"row", "10"}, {"page", "1"}}));
  EXPECT_EQ(rows(), 10);

  ASSERT_TRUE(h->pullUp(table()));
  EXPECT_TRUE(footer()->isRefreshing());
  h->advance(0.9);
  settle();
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1"})) << "the list waits a second";
  h->advance(0.1);
  settle();
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(rows(), 20);
  EXPECT_FALSE(footer()->isRefreshing());
  EXPECT_EQ(row(10).name, "站2-0");

  ASSERT_NO_FATAL_FAILURE(loadMore());
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(rows(), 30);
  EXPECT_EQ(row(29).name, "站3-9");
}

TEST_F(ListViewControllerTest, LoadThatFailsIsAskedAgainForTheSamePage) {
  for (const auto& c : kFailedLoads) {
    SCOPED_TRACE(c.what);
    restart();
    open();
    server.enqueue(kPath, c.answer);
    ASSERT_NO_FATAL_FAILURE(loadMore());
    EXPECT_EQ(rows(), 10);
    EXPECT_FALSE(footer()->isRefreshing()) << "the footer stops on every outcome";
    ASSERT_NO_FATAL_FAILURE(loadMore());
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "2"}));
    EXPECT_EQ(rows(), 20);
    EXPECT_EQ(row(10).name, "站2-0");
  }
}

TEST_F(ListViewControllerTest, FirstPageThatFailedIsAskedAgainByAPullUp) {
  for (const auto& c : kFailedLoads) {
    SCOPED_TRACE(c.what);
    restart();
    server.enqueue(kPath, c.answer);
    open();
    EXPECT_EQ(rows(), 0);
    // The footer shows while page 1 is asked again.
    server.hold(kPath);
    ASSERT_TRUE(h->pullUp(table()));
    h->advance(1.0);
    h->runUntil([&] { return server.waitingCount(kPath) == 1; }, 5.0, "page 1 again");
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1"}));
    EXPECT_TRUE(footer()->isRefreshing());
    server.release(kPath);
    settle();
    EXPECT_FALSE(footer()->isRefreshing());
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(row(0).name, "站1-0");
    ASSERT_NO_FATAL_FAILURE(loadMore());
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1", "2"}));
    EXPECT_EQ(rows(), 20);
  }
}

TEST_F(ListViewControllerTest, NoPageTwoBeforePageOneHasArrived) {
  // Page 1 on its way: a pull-up ends at once and asks nothing.
  server.hold(kPath);
  list = std::make_shared<ListViewController>();
  nav = showPushed(list);
  h->runUntil([&] { return server.waitingCount(kPath) == 1; }, 5.0, "page 1");
  ASSERT_TRUE(h->pullUp(table()));
  EXPECT_FALSE(footer()->isRefreshing());
  h->advance(2);
  h->runPending();
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(server.waitingCount(kPath), 1u);
  server.release(kPath);
  settle();
  EXPECT_EQ(rows(), 10);

  // An empty first page is a page: the footer goes on with page 2.
  restart();
  server.enqueue(kPath, testsupport::Answer{.body = R"({"msg":"success","data":[]})"});
  open();
  EXPECT_EQ(rows(), 0);
  ASSERT_NO_FATAL_FAILURE(loadMore());
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(rows(), 10);
  EXPECT_EQ(row(0).name, "站2-0");
}

// Only objects are stations: a number, a text or a null in the list makes no row.
TEST_F(ListViewControllerTest, ItemsThatAreNotObjectsMakeNoRows) {
  server.answerWith(kPath, [](const testsupport::Request&) {
    auto station = page(1)["data"].items()[3];
    return testsupport::Answer{
        .body = foundation::Json::object(
                    {{"msg", "success"},
                     {"data", foundation::Json::array({7, "text", nullptr, station})}})
                    .dump()};
  });
  open();
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(row(0).name, "站1-3");
  ASSERT_TRUE(h->tapRow(table(), 0, 0));
  h->runPending();
  auto detail = h->top<EleDetailViewController>();
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->stationId, 103);
}

TEST_F(ListViewControllerTest, LeavingDropsAWaitingLoadAndComingBackAppendsNoDuplicates) {
  open();
  // Pulled, then a row opened before the second is up: no page is asked behind the detail.
  ASSERT_TRUE(h->pullUp(table()));
  ASSERT_TRUE(h->tapRow(table(), 0, 0));
  h->runPending();
  ASSERT_TRUE(h->top<EleDetailViewController>());
  h->advance(2);
  settle();
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1"}));
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  settle();
  EXPECT_FALSE(footer()->isRefreshing());

  ASSERT_NO_FATAL_FAILURE(loadMore());
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));

  // Back from a detail once more, the list goes on where it stood.
  ASSERT_TRUE(h->tapRow(table(), 0, 12));
  settle();
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  settle();
  ASSERT_NO_FATAL_FAILURE(loadMore());
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(rows(), 30);
  EXPECT_EQ(row(20).name, "站3-0");
}

TEST_F(ListViewControllerTest, ReusedRowsShowTheirOwnCountsPicturesAndDistance) {
  for (bool located : {true, false}) {
    SCOPED_TRACE(located);
    restartApp();
    open(located);
    // Down to the last row and back up, so every row is drawn in a reused cell at least once.
    for (int r : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}) {
      SCOPED_TRACE(r);
      const auto shown = row(r);
      EXPECT_EQ(shown.name, "站1-" + std::to_string(r));
      const bool odd = r % 2;
      EXPECT_EQ(shown.slow, odd ? "3" : "0");
      EXPECT_EQ(shown.slowImg, odd ? "交流桩-点亮" : "交流桩-未点亮");
      EXPECT_EQ(shown.fast, "2");
      EXPECT_EQ(shown.fastImg, "直流桩-点亮");
      EXPECT_EQ(shown.free, odd ? "1" : "0");
      EXPECT_EQ(shown.freeImg, odd ? "空闲图标-点亮" : "空闲图标-未点亮");
      EXPECT_EQ(shown.starImg, odd ? "" : "五颗星") << "two stars have no picture";
      if (r == 0) {
        EXPECT_EQ(shown.meter, located ? "1.23km" : "");
      }
    }
    for (const auto& cell : table()->visibleCells()) {
      auto navi = std::static_pointer_cast<ListTableViewCell>(cell)->naviButton();
      EXPECT_EQ(navi->targetCount(), 1u) << "one action however often the cell was reused";
    }
    // A row opens the detail with its own station and distance, drawn long before.
    ASSERT_TRUE(h->tapRow(table(), 0, 0));
    h->runPending();
    auto detail = h->top<EleDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->stationId, 100);
    EXPECT_EQ(detail->nameStr, "站1-0");
    EXPECT_EQ(detail->placeStr, "地址100");
    EXPECT_EQ(detail->meterStr, located ? "1.23km" : "");
  }
}

TEST_F(ListViewControllerTest, DirectionsLeadToTheTappedRowsStationThroughAReload) {
  open();
  for (const std::string button : {"取消", "苹果自带地图导航"}) {
    SCOPED_TRACE(button);
    sdk::MapsApp::reset();
    // Row 6, scrolled into view, tapped while a load-more is waiting; the page lands with the
    // sheet up and the rows are drawn again.
    ASSERT_TRUE(h->pullUp(table()));
    auto cell = std::static_pointer_cast<ListTableViewCell>(h->cell(table(), 0, 6));
    ASSERT_TRUE(h->tap(cell->naviButton()));
    ASSERT_EQ(h->actionSheets().size(), 1u);
    h->advance(1);
    settle();
    ASSERT_TRUE(h->pressSheetButton(button));
    if (button == "取消") {
      EXPECT_TRUE(sdk::MapsApp::openings().empty());
      continue;
    }
    ASSERT_EQ(sdk::MapsApp::openings().size(), 1u);
    const auto& opening = sdk::MapsApp::openings()[0];
    ASSERT_EQ(opening.items.size(), 2u);
    EXPECT_TRUE(opening.items[0].isCurrentLocation());
    EXPECT_EQ(opening.items[1].coordinate(), (sdk::Coordinate{kLatitude + 0.006, kLongitude}));
    EXPECT_EQ(opening.items[1].name(), "站1-6");
    EXPECT_EQ(opening.options, (sdk::MapsLaunchOptions{sdk::DirectionsMode::Driving, true}));
  }
  EXPECT_EQ(rows(), 30);
}

// A station without a real place is never measured from 0°, 0° and offers no directions.
TEST_F(ListViewControllerTest, StationWithoutCoordinatesHasNoDistanceAndNoDirections) {
  const auto answer = foundation::Json::object(
      {{"msg", "success"},
       {"data",
        foundation::Json::array({
            foundation::Json::object({{"STATION_NAME", "无坐标"}}),
            foundation::Json::object(
                {{"STATION_NAME", "坏坐标"}, {"LATITUDE", "abc"}, {"LONGITUDE", kLongitude}}),
        })}});
  server.answerWith(kPath, [answer](const testsupport::Request&) {
    return testsupport::Answer{.body = answer.dump()};
  });
  open();
  for (int r : {0, 1}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(row(r).meter, "");
    auto cell = std::static_pointer_cast<ListTableViewCell>(h->cell(table(), 0, r));
    ASSERT_TRUE(h->tap(cell->naviButton()));
    EXPECT_TRUE(h->actionSheets().empty());
  }
}

TEST_F(ListViewControllerTest, MenuChoiceChangesOnlyItsTitle) {
  open();
  ASSERT_TRUE(h->tapText("排序"));
  h->advance(1);
  auto choice = h->findLabel("按距离");
  ASSERT_TRUE(choice);
  ASSERT_TRUE(h->tap(ui::TableViewCell::cellContaining(*choice)));
  h->advance(1);
  settle();
  EXPECT_TRUE(h->isShowing("按距离"));
  EXPECT_FALSE(h->isShowing("排序"));
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1"}));
  EXPECT_EQ(rows(), 10);
  EXPECT_EQ(row(0).name, "站1-0");
}

}  // namespace
}  // namespace velmorta
