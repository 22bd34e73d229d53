/*
 * Remembers which destination the sheet was shown for and, when its first button is chosen, opens
 * the maps application with a driving route, traffic shown, from the current location to that
 * destination.
 */
#include "stations/StationDirections.h"

#include "platform/sdk/MapItem.h"
#include "platform/sdk/MapsApp.h"

namespace velmorta {

void StationDirections::showSheet(const std::shared_ptr<ui::View>& view,
                                  sdk::Coordinate destination, std::string name) {
  pending_ = Destination{destination, std::move(name)};
  auto sheet = std::make_shared<ui::ActionSheet>("导航", weak_from_this(), "取消", "",
                                                 std::vector<std::string>{"苹果自带地图导航"});
  sheet->showInView(view);
}

void StationDirections::openDirections(sdk::Coordinate destination, const std::string& name) {
  sdk::MapItem target(destination);
  target.setName(name);
  sdk::MapsApp::openMapsWithItems({sdk::MapItem::mapItemForCurrentLocation(), target},
                                  {sdk::DirectionsMode::Driving, true});
}

void StationDirections::actionSheetClickedButtonAtIndex(ui::ActionSheet&, int buttonIndex) {
  // Moving from an optional leaves it engaged, hence the reset: a cancel or any later callback
  // then finds nothing pending and opens nothing.
  auto destination = std::move(pending_);
  pending_.reset();
  if (buttonIndex != 0 || !destination) return;
  openDirections(destination->coordinate, destination->name);
}

}  // namespace velmorta
