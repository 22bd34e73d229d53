#pragma once

#include "platform/ui/ViewController.h"

namespace velmorta {

// The root of the "关注" tab: a picture banner over the rows to news, partnership, offers and
// the usage guide.
class AttentionViewController : public ui::ViewController {
 public:
  AttentionViewController();
};

}  // namespace velmorta
