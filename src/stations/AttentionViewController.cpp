#include "stations/AttentionViewController.h"

namespace velmorta {

AttentionViewController::AttentionViewController() = default;

}  // namespace velmorta
