#include "payment/MyMoneyViewController.h"

namespace velmorta {

MyMoneyViewController::MyMoneyViewController() = default;

}  // namespace velmorta
