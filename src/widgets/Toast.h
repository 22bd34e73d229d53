#pragma once

#include <memory>
#include <string>

#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"

namespace velmorta {

// The short text message a screen shows over its own view for 2.0 s: light grey box, white
// system-14 text, 0.4 of the screen height below the view's centre (or centred).
enum class ToastPlace { BelowCentre, Centred };
std::shared_ptr<ui::ProgressHUD> showToast(const std::shared_ptr<ui::View>& view,
                                           const std::string& text,
                                           ToastPlace place = ToastPlace::BelowCentre);

constexpr double kToastDuration = 2.0;

}  // namespace velmorta
