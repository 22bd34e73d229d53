#pragma once

#include "widgets/BaseViewController.h"

namespace velmorta {

// The idle piles of the station nearest to the user, in a grid titled with its name; a tap
// opens the pile page.
class ChoosePileViewController : public BaseViewController {
 public:
  ChoosePileViewController();
};

}  // namespace velmorta
