#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"

namespace velmorta {

// The app's "提示" alert: `message` with `cancelTitle` (index 0) and `otherTitles` (1, 2, ...),
// shown at once. The answer reaches `delegate`, when there is one, with `tag`. Screens that are
// base screens use BaseViewController::showAlert; the others and the shared helpers use this.
std::shared_ptr<ui::AlertView> showTipAlert(std::weak_ptr<ui::AlertViewDelegate> delegate,
                                            const std::string& message,
                                            const std::string& cancelTitle = "确认", int tag = 0,
                                            std::vector<std::string> otherTitles = {});

}  // namespace velmorta
