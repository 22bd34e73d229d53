#include "payment/PreRecordViewController.h"

namespace velmorta {

PreRecordViewController::PreRecordViewController() = default;

}  // namespace velmorta
