/*
 * Drives the map screen as the root of the first tab's navigation stack, with each test scripting
 * the station-list answer and reading the resulting pins, panel and search results. SetUp scripts
 * a four-station answer before the screen exists, hosts it in a tab frame and reports the user's
 * location, so the first appearance loads those pins. Tests then script a new answer and trigger
 * another appearance to replace the pins. Pins are found by title through the map's live
 * annotation views. Private members are reached only through the access class.
 */
#include <memory>
#include <string>
#include <vector>

#include "charging/EleStatusViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/AnnotationView.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/MapsApp.h"
#include "platform/sdk/StandIns.h"
#include "platform/ui/SearchBar.h"
#include "stations/EleDetailViewController.h"
#include "stations/MapViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {

// Hands the tests the screen's private map view and search-result table; the screen is expected to
// name this class as a friend.
class MapViewControllerTestAccess {
 public:
  static std::shared_ptr<sdk::MapView> map(MapViewController& screen) { return screen.myMapView; }
  static std::shared_ptr<ui::TableView> results(MapViewController& screen) {
    return screen.tableview;
  }
};

namespace {

constexpr const char* kPath = "/getStationsListNEWAPP.ajax";

// Builds one station's JSON object text. std::to_string writes six decimals, so 30.511085210606034
// is sent as 30.511085. The extra text goes in just before the closing brace and must therefore
// start with a comma.
std::string station(int id, const std::string& name, double lat, double lon,
                    const std::string& extra = "") {
  return R"({"STATION_ID":)" + std::to_string(id) + R"(,"STATION_NAME":")" + name +
         R"(","LATITUDE":)" + std::to_string(lat) + R"(,"LONGITUDE":)" + std::to_string(lon) +
         extra + "}";
}

// Wraps station objects in a success answer, joining them with commas. Two stations give
// {"msg":"success","success":1,"data":[A,B]}.
std::string answer(const std::vector<std::string>& stations) {
  std::string body = R"({"msg":"success","success":1,"data":[)";
  for (std::size_t i = 0; i < stations.size(); ++i) body += (i ? "," : "") + stations[i];
  return body + "]}";
}

// The map page as the first tab's root, in a tab frame, against the scripted server.
class MapViewControllerTest : public ScreenFixture {
 protected:
  // The answer is scripted before the screen is created so that its first appearance already
  // receives these four stations. The user's location is reported only after hosting, and settle
  // lets the request and the pin layout finish.
  void SetUp() override {
    sdk::resetStandIns();
    server.answer(
        kPath, answer({station(1, "东站", 30.5, 114.3, R"(,"COMPANY_BELONG":"Y")"),
                       station(2, "西站", 30.501, 114.299), station(3, "同名站", 30.499, 114.301),
                       station(4, "同名站", 30.502, 114.302)}));
    screen = std::make_shared<MapViewController>();
    tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({ui::NavigationController::create(screen)});
    h->host(tabs);
    map = MapViewControllerTestAccess::map(*screen);
    // The user stands exactly on station 1, and the panel's distances are measured from this
    // point.
    map->reportUserLocation({30.5, 114.3});
    settle();
    h->runPending();
  }
  void TearDown() override { sdk::resetStandIns(); }

  // Lays out first so that the visible pins have views. Views are reused as the map moves, so
  // callers ask again instead of keeping an earlier result.
  std::vector<std::shared_ptr<sdk::AnnotationView>> pins(const std::string& title) {
    map->layoutAnnotationViewsIfNeeded();
    std::vector<std::shared_ptr<sdk::AnnotationView>> out;
    for (const auto& view : map->liveAnnotationViews()) {
      if (view->annotation() && view->annotation()->title() == title) out.push_back(view);
    }
    return out;
  }
  // Picks the pin by its index among pins with the same title. Because its assertions are fatal
  // inside a void helper, callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void tapPin(const std::string& title, std::size_t which = 0) {
    auto all = pins(title);
    ASSERT_GT(all.size(), which) << title;
    ASSERT_TRUE(h->tap(all[which]));
    h->runPending();
  }

  std::shared_ptr<MapViewController> screen;
  std::shared_ptr<ui::TabBarController> tabs;
  std::shared_ptr<sdk::MapView> map;
};

TEST_F(MapViewControllerTest, EachAnswerReplacesThePinsAndColoursThemByTheirOwnStation) {
  // The four stations in SetUp give four pins. Only the station with COMPANY_BELONG "Y" gets the
  // coloured image; the others get the grey one.
  EXPECT_EQ(map->pinGridSize(), 4u);
  ASSERT_EQ(pins("东站").size(), 1u);
  EXPECT_EQ(pins("东站")[0]->image()->name(), "坐标带颜色@3x");
  EXPECT_EQ(pins("西站")[0]->image()->name(), "坐标灰色@3x");
  EXPECT_EQ(pins("同名站").size(), 2u);

  // A second appearance (back from a pushed screen) asks again; the answer replaces the pins.
  server.answer(kPath,
                answer({station(5, "新站", 30.5005, 114.3), R"({"STATION_NAME":"无坐标"})"}));
  // Pushing and popping a plain screen makes the map screen appear again, and that sends a second
  // list request.
  screen->navigationController()->pushViewController(std::make_shared<ui::ViewController>(), false);
  screen->navigationController()->popViewControllerAnimated(false);
  settle();
  EXPECT_EQ(server.requestCount(kPath), 2u);
  EXPECT_EQ(map->pinGridSize(), 1u) << "a station without coordinates has no pin";
  EXPECT_TRUE(pins("东站").empty());
  EXPECT_EQ(pins("新站").size(), 1u);
  // Replacing the station pins must not remove the user-location annotation.
  EXPECT_TRUE(map->viewForAnnotation(map->userLocation())) << "the user's pin stays";

  // Anything but "success" leaves the pins.
  server.answer(kPath, R"({"msg":"false","data":[]})");
  // The test calls viewWillAppear directly to trigger a new request without navigating.
  screen->viewWillAppear(false);
  settle();
  EXPECT_EQ(pins("新站").size(), 1u);
}

// Every station of a country is one answer far beyond what any other request may receive.
TEST_F(MapViewControllerTest, TheAllStationsAnswerMayExceedTheOrdinaryAnswerCap) {
  // A note of exactly httpAnswerCap characters is already more than the cap, before the rest of
  // the JSON is counted.
  const std::string note(static_cast<std::size_t>(foundation::Settings::current().httpAnswerCap),
                         'x');
  server.answer(kPath, answer({station(7, "大站", 30.5, 114.3, R"(,"NOTE":")" + note + "\""),
                               station(8, "小站", 30.501, 114.299)}));
  screen->viewWillAppear(false);
  settle();
  EXPECT_EQ(map->pinGridSize(), 2u);
  EXPECT_EQ(pins("大站").size(), 1u);
}

TEST_F(MapViewControllerTest, PanelShowsThePinsOwnStation) {
  server.answer(kPath,
                answer({station(7, "文三路站", 30.511085210606034, 114.3,
                                R"(,"PILE_COUNT":6,"AC_COUNT":"4","DC_COUNT":2,"START":4,)"
                                R"("OPERATORS":"沐橙充电","ALERT":"")"),
                        station(8, "文三路站", 30.5, 114.31, R"(,"START":2,"ALERT":"限高")")}));
  screen->viewWillAppear(false);
  settle();
  // Distances are measured from the user at 30.5, 114.3. Station 7 is 0.011085° north, about
  // 0.011085 × 111.2 ≈ 1.23 km. Station 8 is 0.01° east, about 0.01 × 111.3 × cos 30.5° ≈ 0.96 km.
  // Station 8 has no counts, so its message is left with blanks. Its START of 2 shows no four-star
  // picture. Station 7's AC_COUNT arrives as text "4" and still shows 4.
  struct Case {
    std::size_t pin;
    std::string meter, message, prompt;
    int stars;
  } cases[] = {
      {0, "1.23km", "共6个电桩，慢充4个，快充2个", "友情提示：", 4},
      {1, "0.96km", "共个电桩，慢充个，快充个", "友情提示：限高", 0},
  };
  ASSERT_EQ(pins("文三路站").size(), 2u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meter);
    // Pin 0 is the station to the north. Views are reused as the map moves, so look again.
    auto all = pins("文三路站");
    ASSERT_EQ(all.size(), 2u);
    // Station 7 lies at 30.511 and station 8 at 30.5, so comparing with 30.505 puts station 7 at
    // index 0.
    if (all[0]->annotation()->coordinate().latitude < 30.505) std::swap(all[0], all[1]);
    ASSERT_TRUE(h->tap(all[c.pin]));
    h->runPending();
    EXPECT_TRUE(h->isShowing(c.meter));
    EXPECT_TRUE(h->isShowing(c.message));
    EXPECT_TRUE(h->isShowing(c.prompt));
    EXPECT_TRUE(h->isShowing("0:00 - 23:59"));
    // Finds the rating by looking for any image view showing the four-star picture anywhere in the
    // window.
    const bool fourStars = !h->findAll([](const ui::View& v) {
                               auto image = dynamic_cast<const ui::ImageView*>(&v);
                               return image && image->image() && image->image()->name() == "四颗星";
                             }).empty();
    EXPECT_EQ(fourStars, c.stars == 4);
    ASSERT_TRUE(h->tapText("详情"));
    h->runPending();
    auto detail = h->top<EleDetailViewController>();
    ASSERT_TRUE(detail);
    // Both pins have the same title, so the detail must get the tapped pin's own id, 7 or 8.
    EXPECT_EQ(detail->stationId, c.pin == 0 ? 7 : 8) << "the pin's own station, not its namesake";
    EXPECT_EQ(detail->meterStr, c.meter);
    settle();  // the detail's own request
    h->tapBack();
    settle();
    h->advance(1);
    // Closes the panel and lets its animation run before the next pin is tapped.
    ASSERT_TRUE(h->tapText("收起"));
    h->advance(0.5);
  }
}

TEST_F(MapViewControllerTest, DirectionsOpenTheMapsAppOnceOrNotAtAll) {
  // Runs the flow twice. Cancel must open nothing; the system-maps button must open exactly one
  // route.
  for (const std::string button : {"取消", "苹果自带地图导航"}) {
    SCOPED_TRACE(button);
    sdk::MapsApp::reset();
    ASSERT_NO_FATAL_FAILURE(tapPin("同名站", 1));
    // Records the tapped pin's coordinate so the route's destination can be compared with the
    // station that was chosen.
    const auto chosen = pins("同名站")[1]->annotation()->coordinate();
    ASSERT_TRUE(h->tapText("导航"));
    ASSERT_EQ(h->actionSheets().size(), 1u);
    ASSERT_TRUE(h->pressSheetButton(button));
    if (button == "取消") {
      EXPECT_TRUE(sdk::MapsApp::openings().empty());
    } else {
      ASSERT_EQ(sdk::MapsApp::openings().size(), 1u) << "once, for that station only";
      const auto& opening = sdk::MapsApp::openings()[0];
      ASSERT_EQ(opening.items.size(), 2u);
      EXPECT_TRUE(opening.items[0].isCurrentLocation());
      EXPECT_EQ(opening.items[1].coordinate(), chosen);
      EXPECT_EQ(opening.items[1].name(), "同名站");
      // The route must be a driving route, with the second launch option set to true.
      EXPECT_EQ(opening.options, (sdk::MapsLaunchOptions{sdk::DirectionsMode::Driving, true}));
    }
    ASSERT_TRUE(h->tapText("收起"));
    h->advance(1);
  }
}

TEST_F(MapViewControllerTest, ClosingDeselectsSoTheSamePinOpensAgainAndTheOwnPinOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(tapPin("东站"));
  // The tab bar hides while a pin's panel is open and comes back as soon as the panel is closed,
  // before the 0.5-second animation ends.
  EXPECT_FALSE(tabs->isTabBarVisible());
  ASSERT_TRUE(h->tapText("收起"));
  EXPECT_TRUE(tabs->isTabBarVisible()) << "at once";
  h->advance(0.5);
  EXPECT_FALSE(h->isShowing("东站"));
  ASSERT_NO_FATAL_FAILURE(tapPin("东站"));
  EXPECT_TRUE(h->isShowing("东站"));

  // The closing tap on the map itself.
  ASSERT_TRUE(map->tapMap({300, 100}));
  h->advance(0.5);
  EXPECT_FALSE(h->isShowing("东站"));
  EXPECT_TRUE(map->tapMap({300, 100})) << "closing with no panel does nothing";

  // Tapping the user's own pin leaves the tab bar visible and the detail button below the given
  // height, so no panel has been raised.
  ASSERT_TRUE(h->tap(map->viewForAnnotation(map->userLocation())));
  h->runPending();
  EXPECT_TRUE(tabs->isTabBarVisible());
  auto detail = h->findButton("详情");
  ASSERT_TRUE(detail);
  EXPECT_GE(detail->convertPointToView({0, 0}, nullptr).y, 667) << "the panel stays below";
}

TEST_F(MapViewControllerTest, SearchFindsNamesAndOpensTheTappedResult) {
  // The search bar sits in the navigation bar as the title view.
  auto bar = std::dynamic_pointer_cast<ui::SearchBar>(screen->navigationItem().titleView());
  ASSERT_TRUE(bar);
  auto results = MapViewControllerTestAccess::results(*screen);
  ASSERT_TRUE(h->typeSearch(bar, "同名"));
  EXPECT_FALSE(results->isHidden());
  // Searching "同名" finds both same-named stations. Row 1 is the later one in the answer, id 4.
  EXPECT_EQ(results->numberOfRowsInSection(0), 2);
  ASSERT_TRUE(h->tapRow(results, 0, 1));
  h->runPending();
  EXPECT_TRUE(results->isHidden());
  EXPECT_TRUE(h->isShowing("同名站"));
  ASSERT_TRUE(h->tapText("电桩状态"));
  h->runPending();
  auto status = h->top<EleStatusViewController>();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->stationId, 4) << "the later of the two";
}

// Stations without a real place have no pin, but the search finds them: their panel offers no
// directions, never to 0°N 0°E or to a place off the globe.
TEST_F(MapViewControllerTest, SearchedStationWithoutAPlaceOffersNoDirections) {
  // None of these three has a usable place: one has no coordinates, one has text coordinates, and
  // one has latitude 91, which is beyond the pole.
  server.answer(kPath, answer({R"({"STATION_ID":11,"STATION_NAME":"无坐标站"})",
                               R"({"STATION_ID":12,"STATION_NAME":"文字坐标站",)"
                               R"("LATITUDE":"abc","LONGITUDE":"def"})",
                               station(13, "越界站", 91, 120)}));
  screen->viewWillAppear(false);
  settle();
  auto bar = std::dynamic_pointer_cast<ui::SearchBar>(screen->navigationItem().titleView());
  ASSERT_TRUE(bar);
  auto results = MapViewControllerTestAccess::results(*screen);
  for (const std::string name : {"无坐标站", "文字坐标站", "越界站"}) {
    SCOPED_TRACE(name);
    sdk::MapsApp::reset();
    ASSERT_TRUE(h->typeSearch(bar, name));
    ASSERT_EQ(results->numberOfRowsInSection(0), 1);
    ASSERT_TRUE(h->tapRow(results, 0, 0));
    h->runPending();
    EXPECT_TRUE(h->isShowing(name));
    ASSERT_TRUE(h->tapText("导航"));
    // With no place to route to, tapping directions shows no action sheet at all.
    EXPECT_TRUE(h->actionSheets().empty());
    EXPECT_TRUE(sdk::MapsApp::openings().empty());
    ASSERT_TRUE(h->tapText("收起"));
    h->advance(1);
    // Cancelling the search clears it before the next name is typed.
    ASSERT_TRUE(h->tapSearchCancel(bar));
  }
}

TEST_F(MapViewControllerTest, ZoomButtonsStartFromTheMapsZoomAndStayWithinItsLimits) {
  struct Case {
    double before;
    bool zoomIn;
    double after;
  } cases[] = {{14, true, 15}, {16.5, false, 15.5}, {19, true, 19}, {3, false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    map->setZoomLevel(c.before);
    screen->view()->layoutIfNeeded();
    if (c.zoomIn) {
      screen->clickAddBtnAction();
    } else {
      screen->clickMinusBtnAction();
    }
    EXPECT_EQ(map->zoomLevel(), c.after);
  }
}

}  // namespace
}  // namespace velmorta
