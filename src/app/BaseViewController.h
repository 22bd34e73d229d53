#pragma once

#include <string>

#include "platform/ui/ViewController.h"

namespace velmorta {

// The screen most pushed screens derive from: the stack's bar look, and a back button when the
// screen is not the root of its stack.
class BaseViewController : public ui::ViewController {
 public:
  BaseViewController();

  // Pops this screen.
  void backAction();
  // The 2.0 s toast over this screen's view (`centred`: in the middle instead of below it).
  void hud(const std::string& text, bool centred = false);

  // ui::ViewController
  void viewDidLoad() override;
};

}  // namespace velmorta
