#include "stations/MyCollectViewController.h"

namespace velmorta {

MyCollectViewController::MyCollectViewController() = default;

}  // namespace velmorta
