#include "charging/EleStatusViewController.h"

namespace velmorta {

EleStatusViewController::EleStatusViewController() = default;

}  // namespace velmorta
