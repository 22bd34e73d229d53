#include "stations/ListViewController.h"

namespace velmorta {

ListViewController::ListViewController() = default;

}  // namespace velmorta
