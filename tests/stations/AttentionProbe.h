#pragma once

#include <memory>
#include <string>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "support/LogLines.h"
#include "widgets/CycleScrollView.h"

// What the "关注" tab's banner shows: the picture a finger in its middle would touch, and the
// marked dot.
inline std::string shownBannerPicture(const AppHarness& h) {
  auto banners = h.findAllOf<velmorta::CycleScrollView>();
  if (banners.size() != 1) return "<no banner>";
  const auto& banner = banners[0];
  const ui::Rect area = banner->bounds();
  const ui::Point middle = banner->convertPointToView({area.midX(), area.midY()}, nullptr);
  auto picture = std::dynamic_pointer_cast<ui::ImageView>(h.window()->hitTest(middle, nullptr));
  return picture && picture->image() ? picture->image()->name() : "";
}

inline int bannerDot(const AppHarness& h) {
  auto dots = h.findAllOf<ui::PageControl>();
  return dots.size() == 1 ? dots[0]->currentPage() : -1;
}
