/*
 * Simulates location services with one process-wide phone position, set by the harness or read
 * from the settings, and a registry of live managers that new harness positions are pushed to.
 * Each delivery is posted to the main run loop and checked again when it runs: the manager must
 * still exist, still be updating, still be in the same run, and have moved past its distance
 * filter. Start and stop advance the run counter, so anything queued under an earlier run is
 * dropped.
 */
#include "platform/sdk/LocationManager.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"

namespace sdk {

namespace {

struct Phone {
  bool set = false;                  // the harness has spoken
  std::optional<Location> location;  // what it said
};

Phone& phone() {
  static Phone p;
  return p;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::StandIns,
                                                    &LocationManager::reset);

std::vector<LocationManager*>& registry() {
  static std::vector<LocationManager*> managers;
  return managers;
}

// Accepts only when the whole text is one number; for example, "52.1x" fails because parsing stops
// before the end.
bool parseNumber(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

// "lat,lon" from the settings; anything else is no position.
std::optional<Coordinate> configuredPosition() {
  const std::string& text = foundation::Settings::current().defaultLocation;
  // Both parts are trimmed; " 52.5 , 13.4 " gives (52.5, 13.4), while a second comma makes the
  // longitude part fail to parse.
  const auto comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  Coordinate c;
  if (!parseNumber(foundation::trim(text.substr(0, comma)), c.latitude) ||
      !parseNumber(foundation::trim(text.substr(comma + 1)), c.longitude) ||
      !isValidCoordinate(c)) {
    return std::nullopt;
  }
  return c;
}

}  // namespace

LocationManager::LocationManager() {
  registry().push_back(this);
}

LocationManager::~LocationManager() {
  auto& managers = registry();
  managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void LocationManager::startUpdatingLocation() {
  if (updating_) return;
  updating_ = true;
  ++run_;
  // Forgetting the last delivery means the distance filter never holds back this run's first
  // update.
  lastDelivered_.reset();
  if (auto location = lastKnownLocation()) deliverLater(*location);
}

void LocationManager::stopUpdatingLocation() {
  if (!updating_) return;
  updating_ = false;
  ++run_;
}

void LocationManager::deliverLater(const Location& location) {
  std::weak_ptr<LocationManager> weak = weak_from_this();
  foundation::RunLoop::main().post([weak, location, run = run_] {
    auto self = weak.lock();
    if (!self || !self->updating_ || self->run_ != run) return;
    // Drops a fix closer than the filter to the last delivered one; with a 10 m filter, a fix 4 m
    // away is skipped and the earlier fix stays the reference.
    if (self->lastDelivered_ && self->distanceFilter_ > 0 &&
        metersBetweenMapPoints(mapPointForCoordinate(self->lastDelivered_->coordinate),
                               mapPointForCoordinate(location.coordinate)) <
            self->distanceFilter_) {
      return;
    }
    self->lastDelivered_ = location;
    if (auto d = self->delegate()) d->locationManagerDidUpdateLocations(*self, {location});
  });
}

bool LocationManager::setLastKnownLocation(std::optional<Coordinate> coordinate) {
  if (coordinate && !isValidCoordinate(*coordinate)) return false;
  phone().set = true;
  // Cleared before the check below, so passing none leaves the phone with no position at all,
  // overriding the settings.
  phone().location.reset();
  if (!coordinate) return true;
  Location location;
  location.coordinate = *coordinate;
  location.timestamp = foundation::RunLoop::main().now();
  phone().location = location;
  for (LocationManager* manager : registry()) {
    if (manager->updating_) manager->deliverLater(location);
  }
  return true;
}

std::optional<Location> LocationManager::lastKnownLocation() {
  if (phone().set) return phone().location;
  const std::optional<Coordinate> c = configuredPosition();
  if (!c) return std::nullopt;
  Location location;
  location.coordinate = *c;
  // A configured position keeps timestamp 0 and the default accuracy.
  return location;
}

void LocationManager::reset() {
  phone() = {};
}

}  // namespace sdk
