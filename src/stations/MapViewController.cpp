#include "stations/MapViewController.h"

namespace velmorta {

MapViewController::MapViewController() = default;

}  // namespace velmorta
