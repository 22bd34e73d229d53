#pragma once

#include <memory>

#include "platform/ui/ProgressHUD.h"

namespace velmorta {

// The activity overlay over the whole application window that requests show while they run.
class ProgressOverlay {
 public:
  // Adds a new overlay on top of the window and shows it.
  static std::shared_ptr<ui::ProgressHUD> showHUD();
  // Hides the newest overlay on the window at once and, 0.5 s later, removes the oldest overlay
  // still on the window then. Overlapping requests therefore share overlays: a completion may hide
  // an overlay that another running request showed.
  static void dissmiss();

  static constexpr double kRemovalDelay = 0.5;
};

}  // namespace velmorta
