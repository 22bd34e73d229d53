#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/sdk/Location.h"
#include "platform/sdk/LocationManagerDelegate.h"

namespace sdk {

inline constexpr double kLocationAccuracyBest = -1;
inline constexpr double kDistanceFilterNone = -1;

// The phone's location services as one app object sees them. The phone has one position: the
// harness sets it (or clears it) for every manager at once; until it does, the position comes
// from Settings::defaultLocation ("lat,lon"), when that is set. Make managers with
// std::make_shared; updates reach a manager's delegate on the main run loop while it is
// updating, and only after it has moved by the distance filter. Every start begins afresh: its
// first update is the current position, however close to what an earlier run delivered.
class LocationManager : public std::enable_shared_from_this<LocationManager> {
 public:
  LocationManager();
  ~LocationManager();
  LocationManager(const LocationManager&) = delete;
  LocationManager& operator=(const LocationManager&) = delete;

  std::shared_ptr<LocationManagerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  double desiredAccuracy() const { return desiredAccuracy_; }
  void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }
  // Metres; kDistanceFilterNone: every update.
  double distanceFilter() const { return distanceFilter_; }
  void setDistanceFilter(double metres) { distanceFilter_ = metres; }

  void startUpdatingLocation();
  void stopUpdatingLocation();
  bool isUpdatingLocation() const { return updating_; }

  // The last known fix, or none.
  std::optional<Location> location() const { return lastKnownLocation(); }

  // Harness hooks.
  // Sets the phone's position (none: no position at all, not even the configured one). An
  // invalid coordinate is refused (false) and changes nothing.
  static bool setLastKnownLocation(std::optional<Coordinate> coordinate);
  static std::optional<Location> lastKnownLocation();
  // Back to no harness position (the configured one applies again).
  static void reset();

 private:
  void deliverLater(const Location& location);

  std::weak_ptr<LocationManagerDelegate> delegate_;
  double desiredAccuracy_ = kLocationAccuracyBest;
  double distanceFilter_ = kDistanceFilterNone;
  bool updating_ = false;
  // Moves on at every start and stop, so that updates queued for an earlier run are dropped.
  std::uint64_t run_ = 0;
  std::optional<Location> lastDelivered_;
};

}  // namespace sdk
