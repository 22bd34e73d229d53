#pragma once

#include <memory>
#include <string>

#include "platform/sdk/Annotation.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace sdk {

class MapView;

// The view that shows an annotation on the map: an image centred on the annotation's point
// (moved by the centre offset). The map asks its delegate for one when the annotation comes into
// view and puts it in a reuse pool under its reuse identifier when it leaves. A tap on it
// selects its annotation: the map's own pin handling takes the tap, so tap recognisers added to
// the map do not see it. Selection is the control's selected state.
class AnnotationView : public ui::Control {
 public:
  AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier);
  std::string kind() const override { return "AnnotationView"; }

  const std::shared_ptr<Annotation>& annotation() const { return annotation_; }
  void setAnnotation(std::shared_ptr<Annotation> annotation) {
    annotation_ = std::move(annotation);
  }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }

  const ui::ImagePtr& image() const { return image_; }
  // The view takes the image's size, keeping its centre.
  void setImage(ui::ImagePtr image);
  bool canShowCallout() const { return canShowCallout_; }
  void setCanShowCallout(bool canShowCallout) { canShowCallout_ = canShowCallout; }
  // Moves the view from the annotation's point, in points (negative y: up).
  ui::Point centerOffset() const { return centerOffset_; }
  void setCenterOffset(ui::Point offset);
  bool isDraggable() const { return draggable_; }
  void setDraggable(bool draggable) { draggable_ = draggable; }

  // The map that shows this view, if any.
  std::shared_ptr<MapView> mapView() const { return mapView_.lock(); }

  // Called when the view goes into the reuse pool (annotation and selection already cleared).
  virtual void prepareForReuse() {}

  // ui::Control
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  // ui::View
  void setFrame(const ui::Rect& frame) override;
  std::string describeProperties() const override;

 protected:
  AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier,
                 ui::Size defaultSize);

 private:
  friend class MapView;

  std::shared_ptr<Annotation> annotation_;
  std::string reuseIdentifier_;
  ui::ImagePtr image_;
  std::shared_ptr<ui::ImageView> imageView_;
  bool canShowCallout_ = false;
  ui::Point centerOffset_;
  bool draggable_ = false;
  std::weak_ptr<MapView> mapView_;
};

}  // namespace sdk
