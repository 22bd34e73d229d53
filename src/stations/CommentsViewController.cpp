#include "stations/CommentsViewController.h"

namespace velmorta {

CommentsViewController::CommentsViewController() = default;

}  // namespace velmorta
