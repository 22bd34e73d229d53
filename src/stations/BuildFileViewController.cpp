#include "stations/BuildFileViewController.h"

namespace velmorta {

BuildFileViewController::BuildFileViewController() = default;

}  // namespace velmorta
