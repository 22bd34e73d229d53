/*
 * Non-interactive view that holds a still or animated image. setImage sets the animating flag from
 * the image and notifies Presentation, and the animation getters fall back to the image's own
 * frames and duration when none were set on the view.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/Presentation.h"

namespace ui {

ImageView::ImageView() {
  setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

// The frame is taken from the image before setImage runs, so a null image leaves the frame the
// View constructor set.
ImageView::ImageView(ImagePtr image) {
  setUserInteractionEnabled(false);
  if (image) setFrame({0, 0, image->size().width, image->size().height});
  setImage(std::move(image));
}

void ImageView::setImage(ImagePtr image) {
  image_ = std::move(image);
  // Replacing the image also replaces the animating flag, so a still image stops a running
  // animation.
  animating_ = image_ && image_->isAnimated();
  Presentation::noteChange(*this);
}

const std::vector<ImagePtr>& ImageView::animationImages() const {
  // A list set on the view wins; an empty list defers to the animated image's frames.
  if (animationImages_.empty() && image_ && image_->isAnimated()) return image_->images();
  return animationImages_;
}

void ImageView::setAnimationImages(std::vector<ImagePtr> images) {
  animationImages_ = std::move(images);
  Presentation::noteChange(*this);
}

double ImageView::animationDuration() const {
  if (animationDuration_ == 0 && image_ && image_->isAnimated()) return image_->duration();
  return animationDuration_;
}

Size ImageView::sizeThatFits(Size size) const {
  // With no image the proposed size comes back unchanged.
  return image_ ? image_->size() : size;
}

std::string ImageView::describeProperties() const {
  std::string out;
  if (image_) {
    out += " image=" + image_->name();
    if (image_->isAnimated()) {
      out += " frames=" + std::to_string(image_->images().size()) +
             " duration=" + formatNumber(image_->duration());
    }
  } else {
    out += " image=none";
  }
  if (animating_) out += " animating";
  if (isUserInteractionEnabled()) out += " interactive";
  return out + View::describeProperties();
}

}  // namespace ui
