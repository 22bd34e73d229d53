#pragma once

#include "platform/ui/ViewController.h"

namespace velmorta {

class MapViewController : public ui::ViewController {
 public:
  MapViewController();
};

}  // namespace velmorta
