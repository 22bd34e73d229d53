#include "payment/ChongzhiViewController.h"

namespace velmorta {

ChongzhiViewController::ChongzhiViewController() = default;

}  // namespace velmorta
