#include "stations/InfoSerViewController.h"

namespace velmorta {

InfoSerViewController::InfoSerViewController() = default;

}  // namespace velmorta
