/*
 * Tests how MapView turns annotations into views. Views are made or dequeued on the next main
 * run-loop turn, only for annotations within kAnnotationMargin of the bounds. As annotations
 * leave, their views go back to a reuse pool keyed by identifier. Annotations come either from
 * addAnnotations or from a PinGrid of map points, whose factory turns keys into annotations only
 * near the screen. Pins closer on screen than kPinSpacing share one view: the selected pin wins
 * first, then added annotations, then grid pins. Further tests cover map geometry, zoom clamping
 * and recorded calls, user tracking, and taps made through a hosting window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MapGeometry.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/PinAnnotationView.h"
#include "platform/sdk/PinGrid.h"
#include "platform/sdk/PointAnnotation.h"
#include "platform/ui/UI.h"
#include "sdk/StandInTest.h"

namespace {

using sdk::Annotation;
using sdk::AnnotationView;
using sdk::Coordinate;
using sdk::MapView;

// Every pin view the delegate dequeues or makes uses this one identifier, so reusePoolSize under
// it counts all pooled pins.
constexpr const char* kPinIdentifier = "annotationReuseIndetifier";

// Dequeues or makes pins and records what the map reports.
class RecordingDelegate : public sdk::MapViewDelegate {
 public:
  // Counts every request and returns nullptr for anything but a PointAnnotation, so the map falls
  // back to its own view for the user location. It tries the pool before making a view. The -18
  // offset lifts each pin above its point, and the placement checks subtract it.
  std::shared_ptr<AnnotationView> mapViewViewForAnnotation(
      MapView& mapView, const std::shared_ptr<Annotation>& annotation) override {
    ++viewRequests;
    if (!std::dynamic_pointer_cast<sdk::PointAnnotation>(annotation)) return nullptr;
    auto view = mapView.dequeueReusableAnnotationView(kPinIdentifier);
    if (!view) view = std::make_shared<sdk::PinAnnotationView>(annotation, kPinIdentifier);
    view->setCenterOffset({0, -18});
    return view;
  }
  void mapViewDidSelectAnnotationView(MapView&,
                                      const std::shared_ptr<AnnotationView>& view) override {
    selected.push_back(view->annotation()->title());
  }
  void mapViewDidDeselectAnnotationView(MapView&,
                                        const std::shared_ptr<AnnotationView>& view) override {
    deselected.push_back(view->annotation()->title());
  }
  void mapViewDidUpdateUserLocation(MapView&, const std::shared_ptr<sdk::UserLocation>&,
                                    bool updatingLocation) override {
    // true when a location arrived, false for a heading-only update.
    updates.push_back(updatingLocation);
  }
  void mapViewRegionDidChangeAnimated(MapView&, bool) override { ++regionChanges; }

  int viewRequests = 0;
  std::vector<std::string> selected;
  std::vector<std::string> deselected;
  std::vector<bool> updates;
  int regionChanges = 0;
};

void runLoop() {
  foundation::RunLoop::main().runPending();
}

// Collects the annotation identities that currently have a live view. Raw pointers suffice because
// the tests keep the shared pointers alive for the whole check.
std::set<const Annotation*> liveAnnotations(const MapView& map) {
  std::set<const Annotation*> out;
  for (const auto& view : map.liveAnnotationViews()) out.insert(view->annotation().get());
  return out;
}

// Whether a pin at `c` belongs on screen: inside the bounds widened by the margin.
bool nearScreen(const MapView& map, Coordinate c) {
  // The point is in the map's own coordinates and is compared against 0..width and 0..height, so
  // the frame's origin of (0, 64) plays no part.
  const ui::Point p = map.convertCoordinateToPoint(c);
  const ui::Rect b = map.bounds();
  const double m = MapView::kAnnotationMargin;
  return p.x >= -m && p.x <= b.width + m && p.y >= -m && p.y <= b.height + m;
}

// The map has a view for exactly the annotations near the screen, each placed on its point.
void expectViewsExactlyNearScreen(const MapView& map,
                                  const std::vector<std::shared_ptr<Annotation>>& all) {
  // Checks three things. Each annotation is live exactly when nearScreen says so; an ASSERT stops
  // at the first mismatch. Each live view's centre sits on its point less the delegate's 18-point
  // lift. Both the live set and the map's own count equal the number wanted.
  const auto live = liveAnnotations(map);
  std::size_t expected = 0;
  for (const auto& a : all) {
    const bool wanted = nearScreen(map, a->coordinate());
    expected += wanted ? 1 : 0;
    ASSERT_EQ(wanted, live.count(a.get()) == 1)
        << a->title() << " at " << ui::toString(map.convertCoordinateToPoint(a->coordinate()));
    if (!wanted) continue;
    const auto view = map.viewForAnnotation(a);
    const ui::Point p = map.convertCoordinateToPoint(a->coordinate());
    EXPECT_NEAR(view->center().x, p.x, 1e-6);
    EXPECT_NEAR(view->center().y, p.y - 18, 1e-6);
  }
  EXPECT_EQ(live.size(), expected);
  EXPECT_EQ(map.liveAnnotationViewCount(), expected);
}

// 400 x 250 stations 0.005° apart around (30.5, 114.3); the map is centred between four of them.
std::vector<std::shared_ptr<Annotation>> lattice() {
  std::vector<std::shared_ptr<Annotation>> out;
  out.reserve(100000);
  // 250 rows × 400 columns gives 100000 annotations, spanning latitudes 29.875 to 31.12 and
  // longitudes 113.3 to 115.295. Row 125, column 200 lands on (30.5, 114.3); its index is 125 ×
  // 400 + 200 = 50200.
  for (int row = 0; row < 250; ++row) {
    for (int column = 0; column < 400; ++column) {
      Coordinate c{29.875 + row * 0.005, 113.3 + column * 0.005};
      out.push_back(std::make_shared<sdk::PointAnnotation>(
          c, "S" + std::to_string(row) + "-" + std::to_string(column)));
    }
  }
  return out;
}

// Each distance is measured both ways, and the two must be equal. The 180th meridian case expects
// the short way round, one degree rather than 359.
TEST(MapGeometryTest, MetresBetweenKnownPoints) {
  struct Case {
    const char* what;
    Coordinate from, to;
    double metres;
  } cases[] = {
      {"same point", {31.2304, 121.4737}, {31.2304, 121.4737}, 0},
      {"one degree along the equator", {0, 0}, {0, 1}, 111319.49079327357},
      {"one degree along a meridian", {0, 0}, {1, 0}, 111319.49079327357},
      {"across the 180th meridian", {0, 179.5}, {0, -179.5}, 111319.49079327389},
      {"Beijing to Shanghai", {39.9042, 116.4074}, {31.2304, 121.4737}, 1068505.8062575178},
      {"1234 m north", {30, 114}, {30.011085210606034, 114}, 1234},
      {"0.01° east in Shenzhen", {22.5431, 114.0579}, {22.5431, 114.0679}, 1028.1372461284686},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double there = sdk::metersBetweenMapPoints(sdk::mapPointForCoordinate(c.from),
                                                     sdk::mapPointForCoordinate(c.to));
    const double back = sdk::metersBetweenMapPoints(sdk::mapPointForCoordinate(c.to),
                                                    sdk::mapPointForCoordinate(c.from));
    EXPECT_NEAR(there, c.metres, 1e-3);
    EXPECT_EQ(there, back);
  }
  // The world is 2^28 points wide; the equator on the prime meridian is its middle.
  EXPECT_EQ(sdk::mapPointForCoordinate({0, 0}), (sdk::MapPoint{134217728, 134217728}));
  // Longitude -180 maps to the world's left edge, x = 0.
  EXPECT_EQ(sdk::mapPointForCoordinate({0, -180}).x, 0);
}

TEST(PinGridTest, QueryFindsExactlyThePinsInTheRegion) {
  // A 20 x 20 lattice spaced 5000 map points (cells are 16384 wide), plus one pin that is not a
  // point at all.
  std::vector<sdk::PinGrid::Pin> pins;
  // Key i sits at column i % 20 and row i / 20. For example, key 21 is at (1e8 + 5000, 1e8 +
  // 5000), which shares a 16384-wide cell with key 0.
  for (std::uint32_t i = 0; i < 400; ++i) {
    pins.push_back({{1.0e8 + (i % 20) * 5000.0, 1.0e8 + (i / 20) * 5000.0}, i});
  }
  // Key 400 has a NaN x, and the grid leaves it out, hence a size of 400 from 401 pins.
  pins.push_back({{NAN, 1.0e8}, 400});
  const sdk::PinGrid grid(pins);
  EXPECT_EQ(grid.size(), 400u);

  struct Case {
    const char* name;
    sdk::MapRect rect;
  } cases[] = {
      {"one cell's corner", {{1.0e8, 1.0e8}, {9999, 9999}}},
      {"edges included", {{1.0e8 + 5000, 1.0e8 + 5000}, {5000, 5000}}},
      {"across cells", {{1.0e8 + 12000, 1.0e8 + 3000}, {41000, 27000}}},
      {"a point", {{1.0e8 + 95000, 1.0e8 + 95000}, {0, 0}}},
      {"the world", {{0, 0}, {sdk::kMapWorldSize, sdk::kMapWorldSize}}},
      {"beyond the world", {{-1.0e9, -1.0e9}, {3.0e9, 3.0e9}}},
      {"nowhere near", {{1.0e6, 1.0e6}, {1000, 1000}}},
      {"negative size", {{1.0e8, 1.0e8}, {-5, 5}}},
      {"not a number", {{NAN, 1.0e8}, {5000, 5000}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::uint32_t> expected;
    // The expected set comes from a brute-force scan using the rect's own contains. A negative
    // size or a non-finite pin finds nothing. The grid must therefore agree with contains on
    // edges, single points, NaN origins and rects larger than the world.
    const bool sane = c.rect.size.width >= 0 && c.rect.size.height >= 0;
    for (const auto& pin : pins) {
      if (sane && std::isfinite(pin.point.x) && c.rect.contains(pin.point))
        expected.insert(pin.key);
    }
    std::vector<sdk::PinGrid::Pin> found;
    grid.query(c.rect, found);
    std::set<std::uint32_t> keys;
    for (const auto& pin : found) keys.insert(pin.key);
    EXPECT_EQ(keys, expected);
    // A pin near a cell boundary, found from more than one cell, must still appear once.
    EXPECT_EQ(found.size(), keys.size()) << "each pin once";
  }
}

// A 375 × 603 map at zoom 14, centred on (30.5, 114.3), which is the lattice station at row 125,
// column 200. The two setter calls here are the first entries calls() records.
class MapViewTest : public StandInTest {
 protected:
  MapViewTest() {
    map_->setDelegate(delegate_);
    map_->setZoomLevel(14);
    map_->setCenterCoordinate({30.5, 114.3});
  }

  std::shared_ptr<MapView> map_ = std::make_shared<MapView>(ui::Rect{0, 64, 375, 603});
  std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
};

TEST_F(MapViewTest, HundredThousandAnnotationsMakeOnlyTheVisibleViews) {
  const auto all = lattice();
  map_->addAnnotations(all);
  EXPECT_EQ(map_->annotationCount(), 100000u);
  EXPECT_EQ(map_->liveAnnotationViewCount(), 0u) << "views are made on the next run-loop turn";

  runLoop();
  expectViewsExactlyNearScreen(*map_, all);
  const std::size_t live = map_->liveAnnotationViewCount();
  EXPECT_GT(live, 50u);
  EXPECT_LT(live, 200u);
  // There is one delegate request per view and none for off-screen annotations. The pool starts
  // empty, so nothing is reused on the first turn.
  EXPECT_EQ(delegate_->viewRequests, static_cast<int>(live));
  EXPECT_EQ(map_->annotationViewsMade(), live);
  EXPECT_EQ(map_->annotationViewReuses(), 0u);
}

TEST_F(MapViewTest, PanningKeepsStayingViewsAndReusesLeavingOnes) {
  const auto all = lattice();
  map_->addAnnotations(all);
  runLoop();
  const auto before = liveAnnotations(*map_);
  std::map<const Annotation*, const AnnotationView*> viewsBefore;
  for (const auto& v : map_->liveAnnotationViews()) viewsBefore[v->annotation().get()] = v.get();
  const std::size_t made = map_->annotationViewsMade();

  // One column of stations to the east: the finger moves west by the column spacing.
  const double column = map_->convertCoordinateToPoint({30.5, 114.305}).x -
                        map_->convertCoordinateToPoint({30.5, 114.3}).x;
  // A negative x pan moves the content left by one station spacing. One column leaves at the west
  // and one enters at the east, so the live count stays equal.
  map_->pan({-column, 0});
  runLoop();

  expectViewsExactlyNearScreen(*map_, all);
  const auto after = liveAnnotations(*map_);
  std::size_t entered = 0;
  for (const auto* a : after) entered += before.count(a) ? 0 : 1;
  // A station that stays on screen keeps its own view.
  for (const auto& v : map_->liveAnnotationViews()) {
    auto it = viewsBefore.find(v->annotation().get());
    if (it != viewsBefore.end()) {
      EXPECT_EQ(it->second, v.get()) << v->annotation()->title();
    }
  }
  EXPECT_GT(entered, 5u);
  EXPECT_EQ(after.size(), before.size());
  // In one turn, views that left are pooled before newcomers dequeue. That is why no view is made
  // and reuses equal the number of newcomers.
  EXPECT_EQ(map_->annotationViewsMade(), made) << "every newcomer should come from the pool";
  EXPECT_EQ(map_->annotationViewReuses(), entered);

  // Far away and back: the screenful waits in the pool and comes back from it.
  map_->setCenterCoordinate({10, 10});
  runLoop();
  // (10, 10) is far outside the lattice's latitude span, so every view goes to the pool.
  EXPECT_EQ(map_->liveAnnotationViewCount(), 0u);
  EXPECT_EQ(map_->reusePoolSize(kPinIdentifier), before.size());
  map_->setCenterCoordinate({30.5, 114.3});
  runLoop();
  expectViewsExactlyNearScreen(*map_, all);
  EXPECT_EQ(map_->annotationViewsMade(), made);
}

TEST_F(MapViewTest, RemovedAndUnplaceableAnnotations) {
  auto near = std::make_shared<sdk::PointAnnotation>(Coordinate{30.5, 114.3}, "near");
  auto broken = std::make_shared<sdk::PointAnnotation>(Coordinate{NAN, 114.3}, "broken");
  auto outside = std::make_shared<sdk::PointAnnotation>(Coordinate{95, 114.3}, "outside");
  // near is passed twice. A NaN latitude and latitude 95 are kept as annotations but get no view.
  map_->addAnnotations({near, broken, outside, near});
  runLoop();
  ASSERT_EQ(map_->annotations().size(), 3u) << "added twice, listed once";
  EXPECT_EQ(map_->liveAnnotationViewCount(), 1u) << "invalid coordinates are listed, never shown";

  map_->selectAnnotation(near, false);
  auto view = map_->viewForAnnotation(near);
  ASSERT_TRUE(view);
  // Removing a selected annotation that has a view detaches the view and clears its annotation and
  // selection. The map's selection empties and the view returns to the pool. The remaining
  // annotations keep their order.
  map_->removeAnnotation(near);
  EXPECT_FALSE(map_->viewForAnnotation(near));
  EXPECT_FALSE(view->superview());
  EXPECT_FALSE(view->annotation());
  EXPECT_FALSE(view->isSelected());
  EXPECT_TRUE(map_->selectedAnnotations().empty());
  EXPECT_EQ(map_->reusePoolSize(kPinIdentifier), 1u);
  EXPECT_EQ(map_->annotations(), (std::vector<std::shared_ptr<Annotation>>{broken, outside}));
}

TEST_F(MapViewTest, TrackingFollowsFixesUntilPannedOrRecentred) {
  auto user = map_->userLocation();
  EXPECT_EQ(user->title(), "当前位置");
  // Before any location the user's coordinate is kInvalidCoordinate, and reports are refused while
  // showsUserLocation is off.
  EXPECT_EQ(user->coordinate(), sdk::kInvalidCoordinate);
  EXPECT_FALSE(map_->reportUserLocation({30.6, 114.2})) << "not showing the user's position";

  map_->setShowsUserLocation(true);
  EXPECT_FALSE(map_->reportUserHeading(90)) << "no heading before the first fix";
  // Follow is set before the first location. The location itself recentres the map, and the
  // heading after it is accepted, giving updates {true, false}.
  map_->setUserTrackingMode(sdk::UserTrackingMode::Follow, true);
  ASSERT_TRUE(map_->reportUserLocation({30.6, 114.2}));
  EXPECT_NEAR(map_->centerCoordinate().latitude, 30.6, 1e-9);
  EXPECT_NEAR(map_->centerCoordinate().longitude, 114.2, 1e-9);
  EXPECT_TRUE(map_->reportUserHeading(90));
  EXPECT_EQ(delegate_->updates, (std::vector<bool>{true, false}));

  // The map's own dot when the delegate gives no view.
  runLoop();
  auto dot = map_->viewForAnnotation(user);
  ASSERT_TRUE(dot);
  EXPECT_FALSE(std::dynamic_pointer_cast<sdk::PinAnnotationView>(dot));

  // Any pan drops tracking to None. The next location updates the user annotation but leaves the
  // centre alone.
  map_->pan({10, 0});
  EXPECT_EQ(map_->userTrackingMode(), sdk::UserTrackingMode::None);
  const Coordinate panned = map_->centerCoordinate();
  map_->reportUserLocation({30.7, 114.1});
  EXPECT_EQ(map_->centerCoordinate(), panned) << "a fix after a pan does not move the map";

  // Turning Follow back on recentres on the latest location, 30.7. The map kept it even though it
  // did not move for it.
  map_->setUserTrackingMode(sdk::UserTrackingMode::Follow, true);
  EXPECT_NEAR(map_->centerCoordinate().latitude, 30.7, 1e-9);
  // Recentring by hand, animated here, also ends tracking.
  map_->setCenterCoordinate({30.5, 114.3}, true);
  EXPECT_EQ(map_->userTrackingMode(), sdk::UserTrackingMode::None);
}

TEST_F(MapViewTest, ZoomIsClampedAndSettingsAreRecorded) {
  struct Case {
    double asked, zoom;
  } cases[] = {{15, 15}, {25, 19}, {1, 3}, {NAN, 3}, {14.5, 14.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    map_->setZoomLevel(c.asked, false);
    EXPECT_EQ(map_->zoomLevel(), c.zoom);
  }
  map_->setCompassOrigin({10, 10});
  map_->setShowsScale(false);
  map_->setZoomLevel(16, true);
  // calls() records each setter with the value asked for, not the clamped one, and includes the
  // fixture's setup calls. Only the animated zoom is marked; setDelegate does not appear.
  EXPECT_EQ(map_->calls(),
            (std::vector<std::string>{
                "setZoomLevel(14)", "setCenterCoordinate(30.5,114.3)", "setZoomLevel(15)",
                "setZoomLevel(25)", "setZoomLevel(1)", "setZoomLevel(nan)", "setZoomLevel(14.5)",
                "setCompassOrigin(10,10)", "setShowsScale(0)", "setZoomLevel(16) animated"}));
}

// A pin of a grid: its key is the row of the app's table.
class KeyedAnnotation : public sdk::PointAnnotation {
 public:
  KeyedAnnotation(Coordinate c, std::uint32_t key)
      : sdk::PointAnnotation(c, "K" + std::to_string(key)), key(key) {}
  std::uint32_t key;
};

class PinGridMapTest : public MapViewTest {
 protected:
  // Hands the map a PinGrid over all 100000 lattice coordinates, keyed by index, instead of adding
  // annotations. The map asks the factory for an annotation only as a pin comes near the screen.
  PinGridMapTest() {
    std::vector<sdk::PinGrid::Pin> pins;
    for (std::uint32_t key = 0; key < coordinates_.size(); ++key) {
      pins.push_back({sdk::mapPointForCoordinate(coordinates_[key]), key});
    }
    map_->setPinGrid(std::make_shared<sdk::PinGrid>(std::move(pins)), factory());
  }

  sdk::MapView::AnnotationFactory factory() {
    // Each call counts in made_. Key 50200, the centre station, is refused with nullptr, so it
    // gets neither annotation nor view. Every other annotation carries its key for the checks.
    return [this](std::uint32_t key) -> std::shared_ptr<Annotation> {
      ++made_;
      if (key == kRefused) return nullptr;
      return std::make_shared<KeyedAnnotation>(coordinates_[key], key);
    };
  }

  // Every key near the screen has a live view of its own annotation, and no other key has one.
  void expectLiveKeysExactlyNearScreen() {
    std::set<std::uint32_t> expected, live;
    for (std::uint32_t key = 0; key < coordinates_.size(); ++key) {
      if (key != kRefused && nearScreen(*map_, coordinates_[key])) expected.insert(key);
    }
    for (const auto& view : map_->liveAnnotationViews()) {
      // Every live view must belong to a grid annotation, because this fixture adds none of its
      // own.
      auto keyed = std::dynamic_pointer_cast<KeyedAnnotation>(view->annotation());
      ASSERT_TRUE(keyed);
      live.insert(keyed->key);
    }
    EXPECT_EQ(live, expected);
    EXPECT_GT(live.size(), 50u);
  }

  static std::vector<Coordinate> latticeCoordinates() {
    std::vector<Coordinate> out;
    // Builds the full annotation lattice only to take its coordinates, so keys match lattice
    // indices.
    for (const auto& a : lattice()) out.push_back(a->coordinate());
    return out;
  }

  static constexpr std::uint32_t kRefused = 50200;  // at the centre
  const std::vector<Coordinate> coordinates_ = latticeCoordinates();
  int made_ = 0;
};

TEST_F(PinGridMapTest, AnnotationsAndViewsExistOnlyNearTheScreenAndPansReuseThem) {
  runLoop();
  expectLiveKeysExactlyNearScreen();
  const std::size_t live = map_->liveAnnotationViewCount();
  EXPECT_EQ(map_->pinGridAnnotationCount(), live) << "annotations only for the pins in view";
  EXPECT_EQ(map_->annotationCount(), 0u) << "grid pins are not added annotations";
  // The factory ran once for each pin near the screen, including the refused one, hence live + 1.
  EXPECT_EQ(static_cast<std::size_t>(made_), live + 1) << "one refused";
  const std::size_t viewsMade = map_->annotationViewsMade();

  // A diagonal pan. Grid annotations come and go with their views, so the two counts stay equal
  // and newcomers reuse pooled views.
  map_->pan({-150, 90});
  runLoop();
  expectLiveKeysExactlyNearScreen();
  EXPECT_EQ(map_->pinGridAnnotationCount(), map_->liveAnnotationViewCount());
  EXPECT_EQ(map_->annotationViewsMade(), viewsMade) << "newcomers reuse the views that left";
  EXPECT_GT(map_->annotationViewReuses(), 0u);
}

TEST_F(PinGridMapTest, SelectedPinOutlivesLeavingTheViewAndANewGridLetsItGo) {
  runLoop();
  std::shared_ptr<AnnotationView> view;
  for (const auto& v : map_->liveAnnotationViews()) {
    // K50201 is row 125, column 201, the station just east of the refused centre pin.
    if (v->annotation()->title() == "K50201") view = v;
  }
  ASSERT_TRUE(view);
  const auto selected = view->annotation();
  EXPECT_TRUE(map_->tapAnnotation(selected));
  EXPECT_EQ(delegate_->selected, (std::vector<std::string>{"K50201"}));

  // Far from the lattice, every grid annotation is dropped except the selected one.
  map_->setCenterCoordinate({10, 10});
  runLoop();
  EXPECT_EQ(map_->pinGridAnnotationCount(), 1u) << "the selected one stays";
  map_->setCenterCoordinate({30.5, 114.3});
  runLoop();
  // Returning finds the same annotation object, not a new one from the factory, and its view shows
  // it selected.
  EXPECT_EQ(map_->selectedAnnotations(), std::vector<std::shared_ptr<Annotation>>{selected});
  ASSERT_TRUE(map_->viewForAnnotation(selected));
  EXPECT_TRUE(map_->viewForAnnotation(selected)->isSelected());

  // An empty grid releases the kept selection silently and clears all grid annotations and views.
  map_->setPinGrid(std::make_shared<sdk::PinGrid>(std::vector<sdk::PinGrid::Pin>{}), factory());
  runLoop();
  EXPECT_TRUE(map_->selectedAnnotations().empty());
  EXPECT_TRUE(delegate_->deselected.empty()) << "let go without a callback";
  EXPECT_EQ(map_->pinGridAnnotationCount(), 0u);
  EXPECT_EQ(map_->liveAnnotationViewCount(), 0u);
}

// Pins closer than the spacing on the screen share one view: the selected pin first, then added
// annotations, then the grid's; a zoom that pulls them apart shows them all.
TEST_F(MapViewTest, PinsTooCloseToTellApartShareOneViewUntilAZoomPullsThemApart) {
  // At zoom 14 a point spans 64 map points: 0.0007 degrees of longitude are about 8 points here.
  const Coordinate c{30.5, 114.3};
  // At zoom 14, K0 is at c, K1 is about 8 points east and K2 about 40 points east. The added pin
  // sits about 8 points west of c.
  const std::vector<Coordinate> grid = {
      c, {c.latitude, c.longitude + 0.0007}, {c.latitude, c.longitude + 0.0035}};
  std::vector<sdk::PinGrid::Pin> pins;
  for (std::uint32_t key = 0; key < grid.size(); ++key) {
    pins.push_back({sdk::mapPointForCoordinate(grid[key]), key});
  }
  std::map<std::uint32_t, std::shared_ptr<Annotation>> made;
  map_->setPinGrid(std::make_shared<sdk::PinGrid>(std::move(pins)),
                   [&](std::uint32_t key) -> std::shared_ptr<Annotation> {
                     // Keeps each annotation the factory makes, so the test can select K0 by
                     // identity.
                     return made[key] = std::make_shared<KeyedAnnotation>(grid[key], key);
                   });
  map_->addAnnotation(std::make_shared<sdk::PointAnnotation>(
      Coordinate{c.latitude, c.longitude - 0.0007}, "added"));
  auto shown = [&] {
    runLoop();
    std::set<std::string> titles;
    for (const auto& view : map_->liveAnnotationViews()) titles.insert(view->annotation()->title());
    return titles;
  };
  struct Case {
    double zoom;
    std::set<std::string> shown;
  };
  // At zoom 14, K0 is about 8 points from the added pin and yields to it. K1, about 16 points from
  // added, shows, so the hidden K0 does not hide it. Zoom 15 doubles the gaps and all four show.
  // At zoom 3 all collapse onto one spot and the added pin wins.
  for (const Case& step : {Case{14, {"added", "K1", "K2"}}, Case{15, {"added", "K0", "K1", "K2"}},
                           Case{3, {"added"}}}) {
    SCOPED_TRACE(step.zoom);
    map_->setZoomLevel(step.zoom);
    EXPECT_EQ(shown(), step.shown);
  }

  // The selected pin keeps its place and its view whatever crowds it.
  map_->setZoomLevel(15);
  runLoop();
  // K0 takes a tap only while it has a view, hence selecting at zoom 15.
  ASSERT_TRUE(map_->tapAnnotation(made.at(0)));
  map_->setZoomLevel(14);
  // The selected K0 now wins its crowd: added and K1, each about 8 points away, give way, while K2
  // stays.
  EXPECT_EQ(shown(), (std::set<std::string>{"K0", "K2"}));
  EXPECT_TRUE(map_->viewForAnnotation(made.at(0))->isSelected());
  map_->deselectAnnotation(made.at(0), false);
  // Once deselected, K0 falls back behind the added pin and loses its view again.
  EXPECT_EQ(shown(), (std::set<std::string>{"added", "K1", "K2"}));
  EXPECT_FALSE(map_->tapAnnotation(made.at(0))) << "a hidden pin takes no tap";
}

// A hundred thousand pins seen whole from the widest zoom: a screenful of views, each on a pin a
// finger can tap, none closer to another than the spacing.
TEST_F(PinGridMapTest, WidestZoomKeepsAScreenfulOfViewsApartAndTappable) {
  // At the minimum zoom the whole lattice covers a few points, so nearly every pin shares a view.
  // Every pair of remaining centres must be at least kPinSpacing apart, and a tap on one selects
  // it.
  map_->setZoomLevel(MapView::kMinZoomLevel);
  runLoop();
  const auto views = map_->liveAnnotationViews();
  ASSERT_FALSE(views.empty());
  EXPECT_LT(views.size(), 50u) << "the lattice is a few points wide at this zoom";
  EXPECT_EQ(map_->pinGridAnnotationCount(), views.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    for (std::size_t j = i + 1; j < views.size(); ++j) {
      const ui::Point a = views[i]->center(), b = views[j]->center();
      EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), MapView::kPinSpacing);
    }
  }
  EXPECT_TRUE(map_->tapAnnotation(views.front()->annotation()));
  EXPECT_EQ(delegate_->selected.size(), 1u);
}

TEST_F(MapViewTest, ShowingTheUserTakesThePhonesPositionAsFirstFix) {
  // The phone's position is set before showing, so it becomes the first location on the next turn.
  sdk::LocationManager::setLastKnownLocation(Coordinate{30.6, 114.2});
  map_->setShowsUserLocation(true);
  EXPECT_TRUE(delegate_->updates.empty()) << "on the next run-loop turn";
  runLoop();
  EXPECT_EQ(delegate_->updates, (std::vector<bool>{true}));
  EXPECT_EQ(map_->userLocation()->coordinate(), (Coordinate{30.6, 114.2}));

  // A map that already has a fix keeps it.
  sdk::LocationManager::setLastKnownLocation(Coordinate{31, 115});
  // Turning showing off and on with a location already known does not take the newer phone
  // position.
  map_->setShowsUserLocation(false);
  map_->setShowsUserLocation(true);
  runLoop();
  EXPECT_EQ(map_->userLocation()->coordinate(), (Coordinate{30.6, 114.2}));
}

// The map on a screen: taps go through the window as a user's would.
class MapOnScreenTest : public MapViewTest {
 protected:
  // Hosts the map in a window through the harness and adds the app's own tap recogniser, whose
  // handler only counts. The run-loop turn at the end gives both pins their views.
  MapOnScreenTest() {
    auto screen = std::make_shared<ui::ViewController>();
    screen->view()->addSubview(map_);
    harness_.host(screen);
    // The app's own tap recogniser on the map (a closing tap).
    auto tap = std::make_shared<ui::TapGestureRecognizer>(
        std::weak_ptr<const void>(), "handleTap",
        [this](const std::shared_ptr<ui::GestureRecognizer>&) { ++appTaps_; });
    map_->addGestureRecognizer(tap);
    map_->addAnnotations({first_, second_});
    runLoop();
  }

  std::shared_ptr<Annotation> first_ =
      std::make_shared<sdk::PointAnnotation>(Coordinate{30.5, 114.3}, "first");
  std::shared_ptr<Annotation> second_ =
      std::make_shared<sdk::PointAnnotation>(Coordinate{30.51, 114.3}, "second");
  int appTaps_ = 0;
};

TEST_F(MapOnScreenTest, SelectionIsReportedOnceAndPinTapsAreTheMapsOwn) {
  auto firstView = map_->viewForAnnotation(first_);
  ASSERT_TRUE(firstView);
  // Two window taps and a direct tap on the same pin report one selection, and none reaches the
  // app's recogniser.
  ASSERT_TRUE(harness_.tap(firstView));
  ASSERT_TRUE(harness_.tap(firstView));
  EXPECT_TRUE(map_->tapAnnotation(first_));
  EXPECT_EQ(delegate_->selected, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(firstView->isSelected());
  EXPECT_EQ(appTaps_, 0) << "a tap on a pin is the map's own";

  // Selecting another pin deselects the first and reports both changes.
  EXPECT_TRUE(map_->tapAnnotation(second_));
  EXPECT_EQ(delegate_->deselected, (std::vector<std::string>{"first"}));
  EXPECT_EQ(delegate_->selected, (std::vector<std::string>{"first", "second"}));

  // The empty map: the app's recogniser fires and the selection goes.
  EXPECT_TRUE(map_->tapMap({20, 20}));
  EXPECT_EQ(appTaps_, 1);
  // A tap left of the map, one at y equal to the 603-point height, and a NaN tap are all refused.
  // None of them reaches the recogniser or touches the selection.
  for (const ui::Point off : {ui::Point{-1, 20}, ui::Point{20, 603}, ui::Point{NAN, 20}}) {
    SCOPED_TRACE(ui::toString(off));
    EXPECT_FALSE(map_->tapMap(off)) << "not on the map";
  }
  EXPECT_EQ(appTaps_, 1);
  EXPECT_TRUE(map_->selectedAnnotations().empty());
  EXPECT_EQ(delegate_->deselected, (std::vector<std::string>{"first", "second"}));

  // A pin the user cannot see cannot be tapped.
  map_->setCenterCoordinate({10, 10});
  // Recentred far away, the pin has no view, so the tap fails.
  EXPECT_FALSE(map_->tapAnnotation(first_));
  map_->setCenterCoordinate({30.5, 114.3});
  // Back in place, an alert that is showing still blocks the tap.
  auto alert = std::make_shared<ui::AlertView>("提示", "", std::weak_ptr<ui::AlertViewDelegate>(),
                                               "OK", std::vector<std::string>{});
  alert->show();
  EXPECT_FALSE(map_->tapAnnotation(first_)) << "an alert is up";
  EXPECT_EQ(delegate_->selected.size(), 2u);
}

}  // namespace
