#include "charging/EndJoinOrderViewController.h"

namespace velmorta {

EndJoinOrderViewController::EndJoinOrderViewController() = default;

}  // namespace velmorta
