#include "stations/AppointmentViewController.h"

namespace velmorta {

AppointmentViewController::AppointmentViewController() = default;

}  // namespace velmorta
