#include "payment/NotPayViewController.h"

namespace velmorta {

NotPayViewController::NotPayViewController() = default;

}  // namespace velmorta
