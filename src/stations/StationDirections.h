#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/MapGeometry.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/View.h"

namespace velmorta {

// Directions to a station through the phone's own maps application, as the map's station panel
// and the station list offer them: the sheet "导航", and on "苹果自带地图导航" the maps
// application with driving directions and traffic from the current location to the station. A
// screen keeps one and shows its sheet; the sheet acts once, on the station it was shown for.
class StationDirections : public ui::ActionSheetDelegate,
                          public std::enable_shared_from_this<StationDirections> {
 public:
  // Puts up the sheet in `view` for this destination (make the object with std::make_shared).
  void showSheet(const std::shared_ptr<ui::View>& view, sdk::Coordinate destination,
                 std::string name);
  // The hand-off itself; nothing is awaited or reported back.
  static void openDirections(sdk::Coordinate destination, const std::string& name);

  // ui::ActionSheetDelegate
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;

 private:
  struct Destination {
    sdk::Coordinate coordinate;
    std::string name;
  };
  std::optional<Destination> pending_;
};

}  // namespace velmorta
