#include "payment/PayViewController.h"

namespace velmorta {

PayViewController::PayViewController() = default;

}  // namespace velmorta
