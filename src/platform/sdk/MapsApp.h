#pragma once

#include <optional>
#include <vector>

#include "platform/sdk/MapItem.h"

namespace sdk {

enum class DirectionsMode { Driving, Walking, Transit };

struct MapsLaunchOptions {
  std::optional<DirectionsMode> directionsMode;
  bool showsTraffic = false;

  bool operator==(const MapsLaunchOptions& other) const = default;
};

// The phone's own maps application. Opening it is recorded; nothing is launched. Directions
// handed to it are logged in one line naming the destination and its coordinates.
class MapsApp {
 public:
  struct Opening {
    std::vector<MapItem> items;
    MapsLaunchOptions options;
  };

  // With directions, the first item is the start and the last the destination. Returns true.
  static bool openMapsWithItems(const std::vector<MapItem>& items,
                                const MapsLaunchOptions& options);

  // Records and harness.
  static const std::vector<Opening>& openings();
  static void reset();
};

}  // namespace sdk
