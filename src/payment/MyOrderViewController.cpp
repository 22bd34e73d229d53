#include "payment/MyOrderViewController.h"

namespace velmorta {

MyOrderViewController::MyOrderViewController() = default;

}  // namespace velmorta
