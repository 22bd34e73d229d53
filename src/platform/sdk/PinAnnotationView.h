#pragma once

#include "platform/sdk/AnnotationView.h"

namespace sdk {

// The standard pin. Without an image of its own it is a pin of the standard size.
class PinAnnotationView : public AnnotationView {
 public:
  enum class PinColor { Red, Green, Purple };
  static constexpr ui::Size kDefaultSize{16, 32};

  PinAnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier);
  std::string kind() const override { return "PinAnnotationView"; }

  PinColor pinColor() const { return pinColor_; }
  void setPinColor(PinColor color) { pinColor_ = color; }
  bool animatesDrop() const { return animatesDrop_; }
  void setAnimatesDrop(bool animatesDrop) { animatesDrop_ = animatesDrop; }

 private:
  PinColor pinColor_ = PinColor::Red;
  bool animatesDrop_ = false;
};

}  // namespace sdk
