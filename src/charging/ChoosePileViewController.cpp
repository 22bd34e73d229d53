#include "charging/ChoosePileViewController.h"

namespace velmorta {

ChoosePileViewController::ChoosePileViewController() = default;

}  // namespace velmorta
