#pragma once

#include <string>
#include <vector>

#include "platform/sdk/Location.h"

namespace sdk {

class LocationManager;

// What a location manager tells its delegate, on the main run loop. Every call has a default.
class LocationManagerDelegate {
 public:
  virtual ~LocationManagerDelegate() = default;
  virtual void locationManagerDidUpdateLocations(LocationManager& /*manager*/,
                                                 const std::vector<Location>& /*locations*/) {}
  virtual void locationManagerDidFailWithError(LocationManager& /*manager*/,
                                               const std::string& /*error*/) {}
};

}  // namespace sdk
