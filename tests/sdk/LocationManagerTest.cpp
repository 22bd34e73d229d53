/*
 * Checks how LocationManager chooses a position and how it delivers updates. The static last known
 * location comes from a value the harness sets, or else from the defaultLocation setting. Managers
 * that are updating get locations through their delegate on the main run loop, filtered by
 * distance. Both the position and the settings are shared by every manager, so each test sets them
 * before reading. A last test checks that API key settings from NaviServices and MapServices share
 * one ordering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MapServices.h"
#include "platform/sdk/NaviServices.h"
#include "sdk/StandInTest.h"

namespace {

using sdk::Coordinate;
using sdk::LocationManager;

// Keeps every coordinate reported, in delivery order, so a test can compare the whole history at
// once. A batch of several locations adds each of them.
class RecordingLocationDelegate : public sdk::LocationManagerDelegate {
 public:
  void locationManagerDidUpdateLocations(LocationManager&,
                                         const std::vector<sdk::Location>& locations) override {
    for (const auto& l : locations) seen.push_back(l.coordinate);
  }
  std::vector<Coordinate> seen;
};

// Reads the static last known location, not a manager's, and reduces it to its coordinate. The
// result is empty when no position is known, so cases can compare optionals directly.
std::optional<Coordinate> position() {
  auto location = LocationManager::lastKnownLocation();
  return location ? std::optional<Coordinate>(location->coordinate) : std::nullopt;
}

using LocationManagerTest = StandInTest;

TEST_F(LocationManagerTest, PositionComesFromTheHarnessElseTheSettings) {
  auto manager = std::make_shared<LocationManager>();
  EXPECT_FALSE(manager->location());

  // A setting must hold two comma-separated numbers, with spaces allowed around them. A latitude
  // of 91, a single number, or words give no position at all rather than a partial one.
  struct Case {
    const char* setting;
    std::optional<Coordinate> position;
  } cases[] = {
      {"30.5,114.3", Coordinate{30.5, 114.3}},
      {" 22.54 , 114.06 ", Coordinate{22.54, 114.06}},
      {"91,0", std::nullopt},
      {"30.5", std::nullopt},
      {"lat,lon", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    // Only the setting changes between cases and no harness value is set yet, so position()
    // depends on the setting alone.
    foundation::Settings::current().defaultLocation = c.setting;
    EXPECT_EQ(position(), c.position);
  }

  // From here the setting holds a valid default, so each later check shows whether the harness
  // value or the setting wins.
  foundation::Settings::current().defaultLocation = "30.5,114.3";
  EXPECT_TRUE(LocationManager::setLastKnownLocation(Coordinate{31.2, 121.4}));
  EXPECT_EQ(manager->location()->coordinate, (Coordinate{31.2, 121.4}));
  // A NaN coordinate is refused with false and leaves the previous position, as the next check
  // shows.
  EXPECT_FALSE(LocationManager::setLastKnownLocation(Coordinate{NAN, 0}));
  EXPECT_EQ(position(), (Coordinate{31.2, 121.4}));
  LocationManager::setLastKnownLocation(std::nullopt);
  EXPECT_FALSE(manager->location()) << "cleared means no position, not the configured one";
  // reset() forgets the harness value entirely, so the setting's 30.5,114.3 becomes the position
  // again.
  LocationManager::reset();
  EXPECT_EQ(position(), (Coordinate{30.5, 114.3}));
}

// With a 10 m filter, the start delivers (30, 114). A move of about 5.5 m is held back, while one
// of about 110 m passes. Nothing arrives after stopping, even for a whole degree.
TEST_F(LocationManagerTest, UpdatingManagersHearMovesBeyondTheirFilter) {
  auto delegate = std::make_shared<RecordingLocationDelegate>();
  auto manager = std::make_shared<LocationManager>();
  manager->setDelegate(delegate);
  manager->setDesiredAccuracy(sdk::kLocationAccuracyBest);
  manager->setDistanceFilter(10);
  LocationManager::setLastKnownLocation(Coordinate{30, 114});
  manager->startUpdatingLocation();
  EXPECT_TRUE(delegate->seen.empty()) << "updates come on the run loop";
  foundation::RunLoop::main().runPending();

  LocationManager::setLastKnownLocation(Coordinate{30.00005, 114});  // about 5.5 m
  LocationManager::setLastKnownLocation(Coordinate{30.001, 114});    // about 110 m
  // Both moves are made before the run loop turns, and only the larger one reaches the delegate.
  foundation::RunLoop::main().runPending();
  manager->stopUpdatingLocation();
  LocationManager::setLastKnownLocation(Coordinate{31, 114});
  foundation::RunLoop::main().runPending();
  EXPECT_EQ(delegate->seen, (std::vector<Coordinate>{{30, 114}, {30.001, 114}}));
}

TEST_F(LocationManagerTest, EveryStartBeginsWithTheCurrentPositionOnce) {
  auto delegate = std::make_shared<RecordingLocationDelegate>();
  auto manager = std::make_shared<LocationManager>();
  manager->setDelegate(delegate);
  manager->setDistanceFilter(10);
  LocationManager::setLastKnownLocation(Coordinate{30, 114});
  manager->startUpdatingLocation();
  foundation::RunLoop::main().runPending();
  manager->stopUpdatingLocation();

  // The phone has not moved, yet a new run reports where it is.
  manager->startUpdatingLocation();
  foundation::RunLoop::main().runPending();
  EXPECT_EQ(delegate->seen, (std::vector<Coordinate>{{30, 114}, {30, 114}}));

  // A fix queued for a run that was stopped does not reach the next one.
  manager->setDistanceFilter(sdk::kDistanceFilterNone);
  // Stop and start twice with no turn in between. The stopped run's queued location is discarded,
  // so this one turn adds only the last run's, making three entries.
  manager->stopUpdatingLocation();
  manager->startUpdatingLocation();
  manager->stopUpdatingLocation();
  manager->startUpdatingLocation();
  foundation::RunLoop::main().runPending();
  EXPECT_EQ(delegate->seen.size(), 3u);
}

using ServicesTest = StandInTest;

// Every setApiKey call, including an empty key, is recorded with a sequence number from one
// counter shared by both services. apiKey() returns the latest key.
TEST_F(ServicesTest, KeySettingsAreOrderedAcrossServices) {
  sdk::NaviServices::shared().setApiKey("");
  sdk::MapServices::shared().setApiKey("k1");
  sdk::MapServices::shared().setApiKey("k2");
  const auto& navi = sdk::NaviServices::shared().apiKeySettings();
  const auto& map = sdk::MapServices::shared().apiKeySettings();
  ASSERT_EQ(navi.size(), 1u);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_LT(navi[0].sequence, map[0].sequence);
  EXPECT_LT(map[0].sequence, map[1].sequence);
  EXPECT_EQ(sdk::MapServices::shared().apiKey(), "k2");
  EXPECT_EQ(sdk::NaviServices::shared().apiKey(), "");
}

}  // namespace
