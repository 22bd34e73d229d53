#pragma once

#include <memory>

namespace sdk {

class Annotation;
class AnnotationView;
class MapView;
class UserLocation;

// What a map view tells its delegate. Every call has a default.
class MapViewDelegate {
 public:
  virtual ~MapViewDelegate() = default;

  // The view for an annotation that comes into view; none gives the map's own pin (or, for the
  // user's position, its own dot). A view taken from dequeueReusableAnnotationView is attached to
  // the annotation by the map whether or not the delegate sets it.
  virtual std::shared_ptr<AnnotationView> mapViewViewForAnnotation(
      MapView& /*mapView*/, const std::shared_ptr<Annotation>& /*annotation*/) {
    return nullptr;
  }
  virtual void mapViewDidSelectAnnotationView(MapView& /*mapView*/,
                                              const std::shared_ptr<AnnotationView>& /*view*/) {}
  virtual void mapViewDidDeselectAnnotationView(MapView& /*mapView*/,
                                                const std::shared_ptr<AnnotationView>& /*view*/) {}
  // A position report; `updatingLocation` is false when only the heading changed.
  virtual void mapViewDidUpdateUserLocation(MapView& /*mapView*/,
                                            const std::shared_ptr<UserLocation>& /*userLocation*/,
                                            bool /*updatingLocation*/) {}
  virtual void mapViewRegionDidChangeAnimated(MapView& /*mapView*/, bool /*animated*/) {}
};

}  // namespace sdk
