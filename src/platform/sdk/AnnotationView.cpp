/*
 * A control that holds an annotation, a reuse identifier and an image, and shows the image through
 * a child ImageView. The setFrame override keeps that child filling the view. Centre offset
 * changes and taps inside the view are forwarded to the map through a weak reference, so nothing
 * happens once the map is gone or before one is set.
 */
#include "platform/sdk/AnnotationView.h"

#include "platform/sdk/MapView.h"

namespace sdk {

// Starts with a zero-size frame, which stays that way until an image or frame is set.
AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : AnnotationView(std::move(annotation), std::move(reuseIdentifier), ui::Size{}) {}

AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier,
                               ui::Size defaultSize)
    : ui::Control(ui::Rect{0, 0, defaultSize.width, defaultSize.height}),
      annotation_(std::move(annotation)),
      reuseIdentifier_(std::move(reuseIdentifier)) {}

void AnnotationView::setImage(ui::ImagePtr image) {
  image_ = std::move(image);
  // A null image leaves the frame unchanged. Example: centre (50, 50) with a 20×10 image gives
  // frame (40, 45, 20, 10).
  if (image_) {
    const ui::Point c = center();
    const ui::Size s = image_->size();
    setFrame({c.x - s.width / 2, c.y - s.height / 2, s.width, s.height});
  }
  // The picture is an image view inside the pin, so the dump and the renderer show it.
  if (!imageView_) {
    imageView_ = std::make_shared<ui::ImageView>(bounds());
    addSubview(imageView_);
  }
  imageView_->setImage(image_);
}

void AnnotationView::setCenterOffset(ui::Point offset) {
  // An unchanged offset skips the map's re-placement.
  if (offset == centerOffset_) return;
  centerOffset_ = offset;
  if (auto map = mapView()) map->placeAnnotationView(*this);
}

void AnnotationView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
  ui::Control::touchesEnded(touches, event);
  // The base handler always runs, but the map hears of a tap only if the first touch ends inside
  // the bounds while the control is enabled.
  const bool inside = !touches.empty() && bounds().contains(touches.front().locationInView(this));
  if (!inside || !isEnabled()) return;
  if (auto map = mapView()) map->annotationViewTapped(*this);
}

void AnnotationView::setFrame(const ui::Rect& frame) {
  ui::Control::setFrame(frame);
  if (imageView_) imageView_->setFrame({0, 0, frame.width, frame.height});
}

std::string AnnotationView::describeProperties() const {
  std::string out = ui::Control::describeProperties();
  if (annotation_ && !annotation_->title().empty())
    out += " title=\"" + annotation_->title() + "\"";
  if (!reuseIdentifier_.empty()) out += " reuse=" + reuseIdentifier_;
  return out;
}

}  // namespace sdk
