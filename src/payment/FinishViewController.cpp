#include "payment/FinishViewController.h"

namespace velmorta {

FinishViewController::FinishViewController() = default;

}  // namespace velmorta
