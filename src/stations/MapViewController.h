#pragma once

#include "platform/ui/ViewController.h"

namespace velmorta {

// The root of the "找桩" tab: the map with the user's position and a pin for every station, its
// search and the station panel.
class MapViewController : public ui::ViewController {
 public:
  MapViewController();
};

}  // namespace velmorta
