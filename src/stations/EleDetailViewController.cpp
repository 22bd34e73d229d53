#include "stations/EleDetailViewController.h"

namespace velmorta {

EleDetailViewController::EleDetailViewController() = default;

}  // namespace velmorta
