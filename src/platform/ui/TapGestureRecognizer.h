#pragma once

#include <string>

#include "platform/ui/GestureRecognizer.h"

namespace ui {

// A single tap (touch down and up within a short distance).
class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;

  int numberOfTapsRequired() const { return taps_; }
  void setNumberOfTapsRequired(int taps) { taps_ = taps; }

  bool recognizesTap(const Touch& began, const Touch& ended) override;
  std::string kind() const override { return "TapGestureRecognizer"; }

 private:
  int taps_ = 1;
};

}  // namespace ui
