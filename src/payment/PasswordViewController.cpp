#include "payment/PasswordViewController.h"

namespace velmorta {

PasswordViewController::PasswordViewController() = default;

}  // namespace velmorta
