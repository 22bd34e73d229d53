#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdk/Annotation.h"
#include "platform/sdk/AnnotationIndex.h"
#include "platform/sdk/AnnotationView.h"
#include "platform/sdk/MapGeometry.h"
#include "platform/sdk/MapViewDelegate.h"
#include "platform/sdk/PinGrid.h"
#include "platform/sdk/UserLocation.h"
#include "platform/ui/View.h"

namespace sdk {

enum class UserTrackingMode { None = 0, Follow = 1, FollowWithHeading = 2 };

// The map: a Web Mercator camera (centre and zoom level) over annotations. Annotations sit in a
// grid index; once per run-loop turn after a change the map makes views for the annotations in
// view (plus a margin) that a user can tell apart, and sends the views that left to a reuse pool,
// so the number of views follows the screen, not the number of annotations, at any zoom: of pins
// closer than kPinSpacing points on the screen only the first is shown (the selected one, then
// added annotations in the order they were added, then the pin grid's), the others hidden until a
// zoom pulls them apart (the renderer marks them as dots). At zoom level z one point on the
// screen spans 2^(20 - z) map points. The map does not wrap around the 180th meridian.
//
// Every setting the app makes is recorded in calls(); the harness hooks at the end stand in for
// the user's fingers and the phone's position.
class MapView : public ui::View {
 public:
  static constexpr double kMinZoomLevel = 3;
  static constexpr double kMaxZoomLevel = 19;
  static constexpr double kDefaultZoomLevel = 10;
  static constexpr Coordinate kDefaultCenter{39.908692, 116.397477};
  // Annotations this many points outside the bounds get views too, so a pin reaching over the
  // edge is drawn.
  static constexpr double kAnnotationMargin = 64;
  // After a pass the reuse pool of an identifier keeps a screenful: as many views as were live
  // before or after the pass, and at least this many.
  static constexpr std::size_t kMinimumPoolSize = 32;
  // Pins closer than this on the screen (in points) cannot be told apart: one of them is shown.
  static constexpr double kPinSpacing = 16;

  MapView();
  explicit MapView(const ui::Rect& frame);
  ~MapView() override;
  std::string kind() const override { return "MapView"; }

  std::shared_ptr<MapViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // The user's position. Once shown, the map takes the phone's current position (see
  // LocationManager) as its first fix, on the next run-loop turn.
  bool showsUserLocation() const { return showsUserLocation_; }
  void setShowsUserLocation(bool shows);
  const std::shared_ptr<UserLocation>& userLocation() const { return userLocation_; }
  UserTrackingMode userTrackingMode() const { return trackingMode_; }
  // Following also shows the user's position and centres the map on it once it is known.
  void setUserTrackingMode(UserTrackingMode mode) { setUserTrackingMode(mode, false); }
  void setUserTrackingMode(UserTrackingMode mode, bool animated);

  // The camera. Changes that move the region are reported to regionDidChange at once.
  double zoomLevel() const { return zoomLevel_; }
  // Clamped to [minZoomLevel, maxZoomLevel]; a number that is not finite is ignored.
  void setZoomLevel(double zoomLevel) { setZoomLevel(zoomLevel, false); }
  void setZoomLevel(double zoomLevel, bool animated);
  double minZoomLevel() const { return kMinZoomLevel; }
  double maxZoomLevel() const { return kMaxZoomLevel; }
  Coordinate centerCoordinate() const;
  // Stops following the user. An invalid coordinate is ignored.
  void setCenterCoordinate(Coordinate coordinate) { setCenterCoordinate(coordinate, false); }
  void setCenterCoordinate(Coordinate coordinate, bool animated);
  MapRect visibleMapRect() const;
  CoordinateRegion region() const;
  // Between coordinates and points in this view.
  ui::Point convertCoordinateToPoint(Coordinate coordinate) const;
  Coordinate convertPointToCoordinate(ui::Point point) const;

  // Decorations (recorded; nothing draws them).
  ui::Point compassOrigin() const { return compassOrigin_; }
  void setCompassOrigin(ui::Point origin);
  bool showsCompass() const { return showsCompass_; }
  void setShowsCompass(bool shows);
  bool showsScale() const { return showsScale_; }
  void setShowsScale(bool shows);

  // Annotations. Adding one twice keeps one; removing one that is not there does nothing. An
  // annotation with an invalid coordinate is listed but never shown. The user-location
  // annotation is not among them (see userLocation()) and cannot be removed.
  void addAnnotation(const std::shared_ptr<Annotation>& annotation);
  void addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
  void removeAnnotation(const std::shared_ptr<Annotation>& annotation);
  void removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
  // In the order they were added.
  std::vector<std::shared_ptr<Annotation>> annotations() const;
  std::size_t annotationCount() const { return order_.size(); }

  // A large fixed set of pins given at once (every station of a country): the map keeps only
  // their points. When a pin comes into view the map asks `annotationForKey` for its annotation
  // (none: the pin is skipped) and then the delegate for its view; both go again once the pin has
  // left the view, unless it is selected. A new grid replaces the previous one with its
  // annotations (a selected one is let go without a callback); added annotations stay.
  using AnnotationFactory = std::function<std::shared_ptr<Annotation>(std::uint32_t key)>;
  void setPinGrid(std::shared_ptr<const PinGrid> grid, AnnotationFactory annotationForKey);
  std::size_t pinGridSize() const { return grid_ ? grid_->size() : 0; }
  const std::shared_ptr<const PinGrid>& pinGrid() const { return grid_; }
  // The grid's annotations that exist now (in view, or selected).
  std::size_t pinGridAnnotationCount() const { return gridEntries_.size(); }
  // The live view of an annotation (the user-location one too), if it has one now.
  std::shared_ptr<AnnotationView> viewForAnnotation(
      const std::shared_ptr<Annotation>& annotation) const;
  // A view from the reuse pool (annotation cleared), or none.
  std::shared_ptr<AnnotationView> dequeueReusableAnnotationView(const std::string& identifier);

  // Selection: one annotation at a time. Selecting the selected one again reports nothing.
  void selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
  void deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
  std::vector<std::shared_ptr<Annotation>> selectedAnnotations() const;

  // Runs the pending view pass now, if one is pending (it would run on the next run-loop turn).
  void layoutAnnotationViewsIfNeeded();

  // Records and counters.
  // "name(arguments)" per setting the app made, with " animated" when it asked for animation:
  // "setZoomLevel(14)", "setUserTrackingMode(1) animated", "setCenterCoordinate(30.5,114.25)".
  const std::vector<std::string>& calls() const { return calls_; }
  std::vector<std::shared_ptr<AnnotationView>> liveAnnotationViews() const;
  std::size_t liveAnnotationViewCount() const;
  // Views the map got that did not come from its pool (the delegate's new ones, its own pins).
  std::size_t annotationViewsMade() const { return viewsMade_; }
  // Views taken from the pool.
  std::size_t annotationViewReuses() const { return viewReuses_; }
  std::size_t reusePoolSize(const std::string& identifier) const;

  // Harness hooks (tests, the simulator and the script mode).
  // A position fix: stored in userLocation(), followed when tracking, reported to the delegate
  // with updatingLocation true. Refused (false) while the map does not show the user's position
  // or for an invalid coordinate.
  bool reportUserLocation(Coordinate coordinate);
  // A heading-only report (updatingLocation false); refused before the first fix.
  bool reportUserHeading(double degrees);
  // The fix to every map that shows the user's position; returns how many took it.
  static std::size_t reportUserLocationToAll(Coordinate coordinate);
  // The user taps the annotation's pin: the map selects it as its own pin handling would (tap
  // recognisers on the map are not involved). Refused when the pin is not on the screen (no live
  // view, its centre outside the bounds, hidden or disabled), the map is not visible or an alert
  // is up.
  bool tapAnnotation(const std::shared_ptr<Annotation>& annotation);
  // The user taps the map at a point of this view: through the window when the map is in a
  // visible one (hit-testing, touches and recognisers as for any tap), else straight to the map.
  // A tap on the map itself deselects the selected annotation.
  bool tapMap(ui::Point point);
  // The user drags the map by `translation` points: the map follows the finger, stops following
  // the user and reports the region change (not animated).
  void pan(ui::Point translation);
  // Every map view alive (the script mode finds the app's map through it).
  static std::vector<std::shared_ptr<MapView>> allMapViews();

  // ui::View
  void setFrame(const ui::Rect& frame) override;
  void touchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  void touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;
  std::string describeProperties() const override;

 private:
  friend class AnnotationView;
  struct Entry {
    std::shared_ptr<Annotation> annotation;
    std::uint64_t order = 0;
    MapPoint point;
    bool indexed = false;
    std::uint64_t pass = 0;
    std::shared_ptr<AnnotationView> view;
    std::optional<std::uint32_t> gridKey;  // made for a pin of the grid
  };

  void record(std::string call, bool animated = false);
  double pointsPerMapPoint() const;
  void moveCenter(MapPoint center, bool animated);
  void regionDidChange(bool animated);
  void scheduleAnnotationPass();
  void updateAnnotationViews();
  void choosePins(const MapRect& area, std::vector<const Annotation*>& shown);
  const Annotation* gridAnnotation(const PinGrid::Pin& pin);
  void dropGridAnnotationsOutOfView(std::uint64_t pass);
  void removeEntry(const Annotation* annotation);
  void takePhonePosition();
  void ensureContainer();
  bool userLocationIsShown() const;
  std::shared_ptr<AnnotationView> obtainView(const std::shared_ptr<Annotation>& annotation);
  void attachView(Entry& entry, const std::shared_ptr<AnnotationView>& view);
  void recycleView(Entry& entry);
  void trimPools(std::size_t keep);
  Entry* entryFor(const Annotation* annotation);
  const Entry* entryFor(const Annotation* annotation) const;
  void placeAnnotationView(AnnotationView& view);
  void annotationViewTapped(AnnotationView& view);
  void select(const std::shared_ptr<Annotation>& annotation);
  void deselectSelected();

  std::weak_ptr<MapViewDelegate> delegate_;
  bool showsUserLocation_ = false;
  std::shared_ptr<UserLocation> userLocation_ = std::make_shared<UserLocation>();
  Entry userEntry_;
  UserTrackingMode trackingMode_ = UserTrackingMode::None;
  double zoomLevel_ = kDefaultZoomLevel;
  MapPoint center_ = mapPointForCoordinate(kDefaultCenter);
  ui::Point compassOrigin_;
  bool showsCompass_ = true;
  bool showsScale_ = true;

  AnnotationIndex index_;
  std::unordered_map<const Annotation*, Entry> entries_;
  std::map<std::uint64_t, const Annotation*> order_;
  std::uint64_t nextOrder_ = 0;
  std::unordered_set<const Annotation*> live_;
  std::unordered_map<std::string, std::vector<std::shared_ptr<AnnotationView>>> pools_;
  std::vector<const AnnotationView*> dequeuedInRequest_;
  std::shared_ptr<ui::View> container_;
  bool passScheduled_ = false;
  std::uint64_t passId_ = 0;
  std::shared_ptr<Annotation> selected_;
  std::shared_ptr<const PinGrid> grid_;
  AnnotationFactory gridFactory_;
  std::unordered_map<std::uint32_t, const Annotation*> gridEntries_;
  std::vector<PinGrid::Pin> gridQuery_;
  std::vector<AnnotationIndex::Entry> addedQuery_;
  PinSpacing spacing_;

  std::vector<std::string> calls_;
  std::size_t viewsMade_ = 0;
  std::size_t viewReuses_ = 0;
};

}  // namespace sdk
