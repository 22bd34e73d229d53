#include "stations/ActivityViewController.h"

namespace velmorta {

ActivityViewController::ActivityViewController() = default;

}  // namespace velmorta
