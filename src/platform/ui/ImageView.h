#pragma once

#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

// Shows an image (or an animated image's frames). Not interactive unless told so.
class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(const Rect& frame);
  // Sized to the image, at the origin.
  explicit ImageView(ImagePtr image);
  std::string kind() const override { return "ImageView"; }

  const ImagePtr& image() const { return image_; }
  void setImage(ImagePtr image);  // an animated image starts animating
  const ImagePtr& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(ImagePtr image) { highlightedImage_ = std::move(image); }

  // Frame sequences set one by one (the animated image's frames when one is set).
  const std::vector<ImagePtr>& animationImages() const;
  void setAnimationImages(std::vector<ImagePtr> images);
  double animationDuration() const;
  void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
  void startAnimating() { animating_ = true; }
  void stopAnimating() { animating_ = false; }
  bool isAnimating() const { return animating_; }

  // View
  Size sizeThatFits(Size size) const override;
  std::string describeProperties() const override;

 private:
  ImagePtr image_;
  ImagePtr highlightedImage_;
  std::vector<ImagePtr> animationImages_;
  double animationDuration_ = 0;
  bool animating_ = false;
};

}  // namespace ui
