#include "stations/EvaluateViewController.h"

namespace velmorta {

EvaluateViewController::EvaluateViewController() = default;

}  // namespace velmorta
