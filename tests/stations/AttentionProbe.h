#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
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

// The log lines written while it lives (from any thread).
class LogLines {
 public:
  LogLines() {
    previous_ = foundation::Log::setSink([this](foundation::LogLevel, const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~LogLines() { foundation::Log::setSink(previous_); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  bool contains(const std::string& text) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  foundation::Log::Sink previous_;
};
