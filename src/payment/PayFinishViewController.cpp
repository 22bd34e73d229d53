#include "payment/PayFinishViewController.h"

namespace velmorta {

PayFinishViewController::PayFinishViewController() = default;

}  // namespace velmorta
