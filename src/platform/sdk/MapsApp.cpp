/*
 * Records each openMapsWithItems call in a process-wide list instead of launching anything, and
 * logs one directions line toward the last item when a directions mode is given. openings reads
 * that list and reset empties it; reset is handed to a foundation::ProcessState registrar so the
 * list can be emptied from there.
 */
#include "platform/sdk/MapsApp.h"

#include <cstdio>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessState.h"

namespace sdk {

namespace {

const char* modeName(DirectionsMode mode) {
  switch (mode) {
    case DirectionsMode::Driving:
      return "driving";
    case DirectionsMode::Walking:
      return "walking";
    case DirectionsMode::Transit:
      return "transit";
  }
  // Reached only for a value outside the three enumerators, which then logs an empty mode name.
  return "";
}

// "maps app: driving directions to 沐橙文三路充电站 at 30.281000, 120.129500"
std::string directionsLine(const MapItem& destination, DirectionsMode mode) {
  // Two "%.6f" coordinates and the separator fit easily in 64 bytes; snprintf would cut anything
  // longer rather than overrun the buffer.
  char coordinates[64];
  std::snprintf(coordinates, sizeof coordinates, "%.6f, %.6f", destination.coordinate().latitude,
                destination.coordinate().longitude);
  const std::string name =
      destination.isCurrentLocation() ? "the current location" : destination.name();
  return std::string("maps app: ") + modeName(mode) + " directions to " + name + " at " +
         coordinates;
}

// A function-local static is built on first use, so reset and openings work whenever they are
// first called.
std::vector<MapsApp::Opening>& recorded() {
  static std::vector<MapsApp::Opening> openings;
  return openings;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::StandIns,
                                                    &MapsApp::reset);

}  // namespace

bool MapsApp::openMapsWithItems(const std::vector<MapItem>& items,
                                const MapsLaunchOptions& options) {
  // Every call is recorded, even one with no items or no directions mode; only the log line
  // depends on both.
  recorded().push_back({items, options});
  // Nothing is launched: the log says where the directions lead.
  if (options.directionsMode && !items.empty())
    foundation::Log::info(directionsLine(items.back(), *options.directionsMode));
  return true;
}

const std::vector<MapsApp::Opening>& MapsApp::openings() {
  return recorded();
}

void MapsApp::reset() {
  recorded().clear();
}

}  // namespace sdk
