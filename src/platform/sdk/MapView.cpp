/*
 * Camera, user-position, decoration and selection settings are recorded as call strings, and
 * changes to the camera or annotations ask for an annotation pass. The pass is posted to the main
 * run loop, once until it runs. The pass picks the annotations to show (choosePins), sends views
 * whose annotations left to per-identifier pools, gets views from the delegate, a pool or the
 * map's defaults, and places them in a container beneath the app's subviews. Added annotations sit
 * in entries_ keyed by address, with order_ keeping add order and index_ finding them by position;
 * grid annotations are only in entries_ and gridEntries_, and the user's position has userEntry_.
 * Passes are scheduled only once a shared_ptr owns the map.
 */
#include "platform/sdk/MapView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/PinAnnotationView.h"
#include "platform/ui/Window.h"

namespace sdk {

namespace {

// Identifiers of the map's own views, used when the delegate gives none.
constexpr const char* kDefaultPinIdentifier = "sdk.map.pin";
constexpr const char* kUserLocationIdentifier = "sdk.map.userLocation";
constexpr ui::Size kUserLocationDotSize{20, 20};

// Holds the annotation views below whatever the app adds to the map (its buttons). Taps on the
// empty area fall through to the map itself.
class AnnotationContainerView : public ui::View {
 public:
  using ui::View::View;
  std::string kind() const override { return "AnnotationLayer"; }
  std::shared_ptr<ui::View> hitTest(ui::Point point, const ui::Event* event) override {
    auto hit = ui::View::hitTest(point, event);
    // A hit on a pin view or anything inside it is kept; only the bare container becomes no hit.
    return hit.get() == this ? nullptr : hit;
  }
};

// Never destroyed: the application object, a static made before any map, lets its maps go only
// at exit, after a registry destroyed in reverse order would be gone.
std::vector<MapView*>& registry() {
  // Holds raw pointers: each MapView adds itself in its constructor and removes itself in its
  // destructor.
  static auto* views = new std::vector<MapView*>;
  return *views;
}

// The shortest text that reads back as the same double, e.g. 14.0 gives "14" and 114.25 gives
// "114.25"; to_chars writes no terminator, so the string ends at result.ptr.
std::string number(double value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string coordinateText(Coordinate c) {
  return number(c.latitude) + "," + number(c.longitude);
}

// fmod keeps the sign of x, so a negative remainder is moved up one world width: x = -10 becomes
// kMapWorldSize - 10.
double wrapX(double x) {
  x = std::fmod(x, kMapWorldSize);
  return x < 0 ? x + kMapWorldSize : x;
}

}  // namespace

MapView::MapView() : MapView(ui::Rect{}) {}

MapView::MapView(const ui::Rect& frame) : ui::View(frame) {
  registry().push_back(this);
}

// Clears the back-reference of every view still attached, the user dot included, so views held
// elsewhere no longer refer to this map; pooled views had it cleared by recycleView.
MapView::~MapView() {
  auto& views = registry();
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
  for (auto& [key, entry] : entries_) {
    if (entry.view) entry.view->mapView_.reset();
  }
  if (userEntry_.view) userEntry_.view->mapView_.reset();
}

void MapView::record(std::string call, bool animated) {
  if (animated) call += " animated";
  calls_.push_back(std::move(call));
}

// ---- user position ---------------------------------------------------------------------------

void MapView::setShowsUserLocation(bool shows) {
  // Recorded before the no-op test, so repeating the current value still appears in calls().
  record("setShowsUserLocation(" + std::to_string(shows ? 1 : 0) + ")");
  if (shows == showsUserLocation_) return;
  showsUserLocation_ = shows;
  userLocation_->updating_ = shows;
  if (!shows && selected_ == userLocation_) deselectSelected();
  if (shows) takePhonePosition();
  scheduleAnnotationPass();
}

void MapView::setUserTrackingMode(UserTrackingMode mode, bool animated) {
  // Any mode, None included, is stored and recorded; only a following mode goes on to show and
  // centre.
  record("setUserTrackingMode(" + std::to_string(static_cast<int>(mode)) + ")", animated);
  trackingMode_ = mode;
  if (mode == UserTrackingMode::None) return;
  if (!showsUserLocation_) {
    showsUserLocation_ = true;
    userLocation_->updating_ = true;
    takePhonePosition();
    scheduleAnnotationPass();
  }
  // moveCenter rather than setCenterCoordinate, which would reset the mode just set to None; with
  // no fix yet, reportUserLocation centres later because the mode is no longer None.
  if (userLocation_->location_) {
    moveCenter(mapPointForCoordinate(userLocation_->location_->coordinate), animated);
  }
}

void MapView::takePhonePosition() {
  // The task holds a weak pointer so it does not keep the map alive; it does nothing if the map is
  // gone, the position was hidden meanwhile or a fix is already stored.
  std::weak_ptr<ui::Responder> weak = weak_from_this();
  foundation::RunLoop::main().post([weak] {
    auto self = std::static_pointer_cast<MapView>(weak.lock());
    if (!self || !self->showsUserLocation_ || self->userLocation_->location_) return;
    if (auto location = LocationManager::lastKnownLocation()) {
      self->reportUserLocation(location->coordinate);
    }
  });
}

bool MapView::userLocationIsShown() const {
  return showsUserLocation_ && userLocation_->location_ &&
         isValidCoordinate(userLocation_->location_->coordinate);
}

// ---- camera ----------------------------------------------------------------------------------

double MapView::pointsPerMapPoint() const {
  // At zoom 20 one point is one map point; each level down halves that, so at the default zoom 10
  // one point spans 2^10 = 1024 map points.
  return std::exp2(zoomLevel_ - 20);
}

void MapView::setZoomLevel(double zoomLevel, bool animated) {
  // The requested value is recorded before it is checked, so setZoomLevel(25) is recorded as 25
  // yet stored as 19.
  record("setZoomLevel(" + number(zoomLevel) + ")", animated);
  if (!std::isfinite(zoomLevel)) return;
  zoomLevel = std::clamp(zoomLevel, kMinZoomLevel, kMaxZoomLevel);
  if (zoomLevel == zoomLevel_) return;
  zoomLevel_ = zoomLevel;
  scheduleAnnotationPass();
  regionDidChange(animated);
}

Coordinate MapView::centerCoordinate() const {
  return coordinateForMapPoint(center_);
}

void MapView::setCenterCoordinate(Coordinate coordinate, bool animated) {
  record("setCenterCoordinate(" + coordinateText(coordinate) + ")", animated);
  if (!isValidCoordinate(coordinate)) return;
  trackingMode_ = UserTrackingMode::None;
  moveCenter(mapPointForCoordinate(coordinate), animated);
}

void MapView::moveCenter(MapPoint center, bool animated) {
  // x is wrapped into [0, kMapWorldSize) and y clamped to [0, kMapWorldSize]; a centre that ends
  // up unchanged schedules no pass and sends no region change.
  center.x = wrapX(center.x);
  center.y = std::clamp(center.y, 0.0, kMapWorldSize);
  if (center == center_) return;
  center_ = center;
  scheduleAnnotationPass();
  regionDidChange(animated);
}

void MapView::regionDidChange(bool animated) {
  if (auto d = delegate()) d->mapViewRegionDidChangeAnimated(*this, animated);
}

MapRect MapView::visibleMapRect() const {
  // Bounds in points divided by points per map point: a 320-point-wide map at zoom 10 is 320 x
  // 1024 = 327680 map points wide, centred on center_, and is not wrapped.
  const double scale = 1 / pointsPerMapPoint();
  const double width = bounds().width * scale, height = bounds().height * scale;
  return {{center_.x - width / 2, center_.y - height / 2}, {width, height}};
}

CoordinateRegion MapView::region() const {
  const MapRect rect = visibleMapRect();
  const Coordinate topLeft = coordinateForMapPoint(rect.origin);
  const Coordinate bottomRight = coordinateForMapPoint({rect.maxX(), rect.maxY()});
  return {centerCoordinate(),
          {topLeft.latitude - bottomRight.latitude, bottomRight.longitude - topLeft.longitude}};
}

ui::Point MapView::convertCoordinateToPoint(Coordinate coordinate) const {
  const MapPoint p = mapPointForCoordinate(coordinate);
  const double k = pointsPerMapPoint();
  const ui::Rect b = bounds();
  // The offset from the centre in map points times k, measured from the middle of the bounds: at
  // zoom 10 a coordinate 1024 map points to greater x lands 1 point right of the middle.
  return {b.x + b.width / 2 + (p.x - center_.x) * k, b.y + b.height / 2 + (p.y - center_.y) * k};
}

Coordinate MapView::convertPointToCoordinate(ui::Point point) const {
  const double scale = 1 / pointsPerMapPoint();
  const ui::Rect b = bounds();
  return coordinateForMapPoint({center_.x + (point.x - b.x - b.width / 2) * scale,
                                center_.y + (point.y - b.y - b.height / 2) * scale});
}

// ---- decorations -----------------------------------------------------------------------------

void MapView::setCompassOrigin(ui::Point origin) {
  record("setCompassOrigin(" + number(origin.x) + "," + number(origin.y) + ")");
  compassOrigin_ = origin;
}

void MapView::setShowsCompass(bool shows) {
  record("setShowsCompass(" + std::to_string(shows ? 1 : 0) + ")");
  showsCompass_ = shows;
}

void MapView::setShowsScale(bool shows) {
  record("setShowsScale(" + std::to_string(shows ? 1 : 0) + ")");
  showsScale_ = shows;
}

// ---- annotations -----------------------------------------------------------------------------

void MapView::addAnnotation(const std::shared_ptr<Annotation>& annotation) {
  // Null, the user-location annotation and one already present (by address) are ignored;
  // nextOrder_ only grows, so order values are never reused and order_ keeps add order across
  // removals.
  if (!annotation || annotation == userLocation_ || entries_.count(annotation.get())) return;
  Entry entry;
  entry.annotation = annotation;
  entry.order = nextOrder_++;
  // The index position comes from the coordinate read here; an invalid coordinate keeps the entry
  // out of index_, so choosePins never finds it, while order_ still lists it.
  const Coordinate c = annotation->coordinate();
  if (isValidCoordinate(c)) {
    entry.point = mapPointForCoordinate(c);
    entry.indexed = true;
    index_.insert(annotation.get(), entry.point, entry.order);
  }
  order_.emplace(entry.order, annotation.get());
  entries_.emplace(annotation.get(), std::move(entry));
  scheduleAnnotationPass();
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
  entries_.reserve(entries_.size() + annotations.size());
  for (const auto& a : annotations) addAnnotation(a);
}

void MapView::removeAnnotation(const std::shared_ptr<Annotation>& annotation) {
  if (!annotation || !entries_.count(annotation.get())) return;
  removeEntry(annotation.get());
  scheduleAnnotationPass();
}

void MapView::removeEntry(const Annotation* annotation) {
  auto it = entries_.find(annotation);
  if (it == entries_.end()) return;
  if (selected_.get() == annotation) {
    if (it->second.view) it->second.view->setSelected(false);
    selected_.reset();
  }
  if (it->second.view) recycleView(it->second);
  if (it->second.indexed) index_.remove(annotation);
  // A grid annotation is in gridEntries_ and never in order_, an added one the reverse, so exactly
  // one of the two maps holds it.
  if (it->second.gridKey) {
    gridEntries_.erase(*it->second.gridKey);
  } else {
    order_.erase(it->second.order);
  }
  // Erased last, because recycleView above works on the entry.
  entries_.erase(it);
}

void MapView::setPinGrid(std::shared_ptr<const PinGrid> grid, AnnotationFactory annotationForKey) {
  // The pointers are copied first because removeEntry erases from gridEntries_ while it would be
  // walked. Added annotations are left alone.
  std::vector<const Annotation*> old;
  old.reserve(gridEntries_.size());
  for (const auto& [key, annotation] : gridEntries_) old.push_back(annotation);
  for (const Annotation* annotation : old) removeEntry(annotation);
  grid_ = std::move(grid);
  gridFactory_ = std::move(annotationForKey);
  scheduleAnnotationPass();
}

// The annotation of a grid pin, made when it is first shown; none when the app has none for it.
const Annotation* MapView::gridAnnotation(const PinGrid::Pin& pin) {
  if (auto it = gridEntries_.find(pin.key); it != gridEntries_.end()) return it->second;
  auto annotation = gridFactory_(pin.key);
  // A null annotation, the user-location one or one already on the map (added, or made for another
  // key) is refused: the pin is skipped this pass and the factory asked again on the next.
  if (!annotation || annotation == userLocation_ || entries_.count(annotation.get())) {
    return nullptr;
  }
  Entry entry;
  entry.annotation = annotation;
  // The pin's grid point places it, not the annotation's coordinate; grid entries stay out of
  // index_ and order_, so annotations() and annotationCount() leave them out.
  entry.point = pin.point;
  entry.gridKey = pin.key;
  gridEntries_.emplace(pin.key, annotation.get());
  entries_.emplace(annotation.get(), std::move(entry));
  return annotation.get();
}

// The annotations in `area` that get a view: those that stand clear of the ones taken before
// them, in order of precedence (see the class comment).
void MapView::choosePins(const MapRect& area, std::vector<const Annotation*>& shown) {
  // Spacing in map points: at zoom 10, 16 points are 16 x 1024 = 16384 map points.
  spacing_.reset(area, kPinSpacing / pointsPerMapPoint());
  const Entry* selected = selected_ ? entryFor(selected_.get()) : nullptr;
  // The selected annotation claims its place first if it is placed (indexed or a grid pin) and
  // inside the area; the user-location one is handled by the pass itself.
  if (selected && selected != &userEntry_ && (selected->indexed || selected->gridKey) &&
      area.contains(selected->point)) {
    spacing_.take(selected->point);
    shown.push_back(selected_.get());
  } else {
    selected = nullptr;
  }
  addedQuery_.clear();
  index_.query(area, addedQuery_);
  // Sorting by order makes an earlier-added annotation win over a later one within kPinSpacing.
  std::sort(addedQuery_.begin(), addedQuery_.end(),
            [](const auto& a, const auto& b) { return a.order < b.order; });
  for (const AnnotationIndex::Entry& added : addedQuery_) {
    if ((selected && added.annotation == selected_.get()) || !spacing_.isClear(added.point)) {
      continue;
    }
    spacing_.take(added.point);
    shown.push_back(added.annotation);
  }
  if (!grid_ || !gridFactory_) return;
  gridQuery_.clear();
  grid_->query(area, gridQuery_);
  const bool selectedIsPin = selected && selected->gridKey.has_value();
  const std::uint32_t selectedKey = selectedIsPin ? *selected->gridKey : 0;
  for (const PinGrid::Pin& pin : gridQuery_) {
    // Spacing is tested before the factory runs, so annotations are made only for pins that would
    // be shown; a pin whose factory gives none takes no place and hides no neighbour.
    if ((selectedIsPin && pin.key == selectedKey) || !spacing_.isClear(pin.point)) continue;
    const Annotation* annotation = gridAnnotation(pin);
    if (!annotation) continue;
    spacing_.take(pin.point);
    shown.push_back(annotation);
  }
}

// Grid annotations not stamped with this pass are removed, except the selected one; pointers are
// collected first because removeEntry erases from gridEntries_.
void MapView::dropGridAnnotationsOutOfView(std::uint64_t pass) {
  std::vector<const Annotation*> gone;
  for (const auto& [key, annotation] : gridEntries_) {
    const Entry& entry = entries_.at(annotation);
    if (entry.pass != pass && selected_.get() != annotation) gone.push_back(annotation);
  }
  for (const Annotation* annotation : gone) removeEntry(annotation);
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
  for (const auto& a : annotations) removeAnnotation(a);
}

std::vector<std::shared_ptr<Annotation>> MapView::annotations() const {
  std::vector<std::shared_ptr<Annotation>> out;
  out.reserve(order_.size());
  for (const auto& [order, key] : order_) out.push_back(entries_.at(key).annotation);
  return out;
}

MapView::Entry* MapView::entryFor(const Annotation* annotation) {
  if (annotation && annotation == userLocation_.get()) return &userEntry_;
  auto it = entries_.find(annotation);
  return it == entries_.end() ? nullptr : &it->second;
}

const MapView::Entry* MapView::entryFor(const Annotation* annotation) const {
  return const_cast<MapView*>(this)->entryFor(annotation);
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(
    const std::shared_ptr<Annotation>& annotation) const {
  const Entry* entry = entryFor(annotation.get());
  return entry ? entry->view : nullptr;
}

std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationView(
    const std::string& identifier) {
  auto it = pools_.find(identifier);
  if (it == pools_.end() || it->second.empty()) return nullptr;
  auto view = std::move(it->second.back());
  it->second.pop_back();
  ++viewReuses_;
  dequeuedInRequest_.push_back(view.get());
  return view;
}

std::size_t MapView::reusePoolSize(const std::string& identifier) const {
  auto it = pools_.find(identifier);
  return it == pools_.end() ? 0 : it->second.size();
}

std::vector<std::shared_ptr<AnnotationView>> MapView::liveAnnotationViews() const {
  std::vector<std::shared_ptr<AnnotationView>> out;
  out.reserve(live_.size() + 1);
  for (const Annotation* key : live_) {
    if (const Entry* entry = entryFor(key); entry && entry->view) out.push_back(entry->view);
  }
  if (userEntry_.view) out.push_back(userEntry_.view);
  return out;
}

std::size_t MapView::liveAnnotationViewCount() const {
  return live_.size() + (userEntry_.view ? 1 : 0);
}

// ---- the view pass ---------------------------------------------------------------------------

void MapView::scheduleAnnotationPass() {
  if (passScheduled_) return;
  std::weak_ptr<ui::Responder> weak = weak_from_this();
  // Still being made: the first change after construction schedules the pass.
  if (weak.expired()) return;
  passScheduled_ = true;
  foundation::RunLoop::main().post([weak] {
    if (auto self = std::static_pointer_cast<MapView>(weak.lock())) {
      self->layoutAnnotationViewsIfNeeded();
    }
  });
}

void MapView::layoutAnnotationViewsIfNeeded() {
  // Clearing the flag before the update lets a change the delegate makes during the pass schedule
  // another pass. The posted task finds the flag clear and does nothing when tapAnnotation or
  // tapMap already ran the pass.
  if (!passScheduled_) return;
  passScheduled_ = false;
  updateAnnotationViews();
}

void MapView::ensureContainer() {
  // Made lazily at the first pass and inserted at index 0, so the app's subviews stay above the
  // pins.
  if (container_) return;
  container_ = std::make_shared<AnnotationContainerView>(bounds());
  insertSubview(container_, 0);
}

void MapView::updateAnnotationViews() {
  ensureContainer();
  // Taken before any change, so trimPools can keep as many views as were live before or after.
  const std::size_t liveBefore = liveAnnotationViewCount();
  // The margin in map points: 64 points at zoom 10 are 65536 map points on each side.
  const double margin = kAnnotationMargin / pointsPerMapPoint();
  const MapRect area = visibleMapRect().insetBy(-margin, -margin);
  std::vector<const Annotation*> inside;
  // With empty bounds nothing is chosen, so every live view, the user dot included, goes to the
  // pool.
  if (!bounds().isEmpty()) choosePins(area, inside);
  const std::uint64_t pass = ++passId_;
  for (const Annotation* key : inside) entries_.at(key).pass = pass;

  // Views that left go to the pool first, so the newcomers can reuse them.
  std::vector<const Annotation*> leaving;
  for (const Annotation* key : live_) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.pass != pass) leaving.push_back(key);
  }
  for (const Annotation* key : leaving) {
    if (Entry* entry = entryFor(key); entry && entry->view) recycleView(*entry);
    live_.erase(key);
  }
  bool userInside = false;
  if (userLocationIsShown() && !bounds().isEmpty()) {
    userEntry_.annotation = userLocation_;
    userEntry_.point = mapPointForCoordinate(userLocation_->coordinate());
    userInside = area.contains(userEntry_.point);
  }
  if (!userInside && userEntry_.view) recycleView(userEntry_);

  for (const Annotation* key : inside) {
    Entry* entry = entryFor(key);
    if (!entry) continue;  // removed by the delegate during this pass
    if (entry->view) {
      placeAnnotationView(*entry->view);
      continue;
    }
    // Holding the annotation keeps it alive, so its address cannot be taken by another entry while
    // the delegate runs.
    const std::shared_ptr<Annotation> annotation = entry->annotation;
    auto view = obtainView(annotation);
    // The delegate may have changed the map meanwhile.
    entry = entryFor(key);
    if (!entry || entry->view || entry->annotation != annotation) continue;
    attachView(*entry, view);
  }
  if (userInside) {
    if (userEntry_.view) {
      placeAnnotationView(*userEntry_.view);
    } else {
      // The delegate may hide the position while making the dot, so it is checked again before
      // attaching.
      auto view = obtainView(userLocation_);
      if (!userEntry_.view && userLocationIsShown()) attachView(userEntry_, view);
    }
  }
  dropGridAnnotationsOutOfView(pass);
  // For example, 50 views live before and 10 after let each pool keep up to 50.
  trimPools(std::max(liveBefore, liveAnnotationViewCount()));
}

std::shared_ptr<AnnotationView> MapView::obtainView(const std::shared_ptr<Annotation>& annotation) {
  // Collects the pool views handed out while the delegate runs, so a returned view is counted as
  // reused rather than made.
  dequeuedInRequest_.clear();
  std::shared_ptr<AnnotationView> view;
  if (auto d = delegate()) view = d->mapViewViewForAnnotation(*this, annotation);
  // A view already in the container belongs to another pin; it is refused and the map falls back
  // to its own view.
  if (view && view->superview() && view->superview() == container_) {
    foundation::Log::warning("MapView: the delegate returned a view that another pin shows");
    view.reset();
  }
  bool fromPool = view && std::find(dequeuedInRequest_.begin(), dequeuedInRequest_.end(),
                                    view.get()) != dequeuedInRequest_.end();
  if (!view) {
    const bool isUser = annotation == userLocation_;
    view = dequeueReusableAnnotationView(isUser ? kUserLocationIdentifier : kDefaultPinIdentifier);
    fromPool = view != nullptr;
    if (!view && isUser) {
      view = std::shared_ptr<AnnotationView>(
          new AnnotationView(annotation, kUserLocationIdentifier, kUserLocationDotSize));
    } else if (!view) {
      view = std::make_shared<PinAnnotationView>(annotation, kDefaultPinIdentifier);
    }
  }
  dequeuedInRequest_.clear();
  if (!fromPool) ++viewsMade_;
  return view;
}

void MapView::attachView(Entry& entry, const std::shared_ptr<AnnotationView>& view) {
  view->setAnnotation(entry.annotation);
  view->mapView_ = std::static_pointer_cast<MapView>(shared_from_this());
  view->setSelected(selected_ && selected_ == entry.annotation);
  container_->addSubview(view);
  // Set before placing, because placeAnnotationView skips a view that is not its entry's view.
  entry.view = view;
  if (&entry != &userEntry_) live_.insert(entry.annotation.get());
  placeAnnotationView(*view);
}

void MapView::recycleView(Entry& entry) {
  auto view = std::move(entry.view);
  entry.view.reset();
  if (&entry != &userEntry_) live_.erase(entry.annotation.get());
  // The view loses its map, superview, annotation and selection before prepareForReuse, so a
  // pooled view keeps nothing of its last pin.
  view->mapView_.reset();
  view->removeFromSuperview();
  view->setAnnotation(nullptr);
  view->setSelected(false);
  view->prepareForReuse();
  if (!view->reuseIdentifier().empty()) pools_[view->reuseIdentifier()].push_back(std::move(view));
}

void MapView::trimPools(std::size_t keep) {
  // resize keeps the front of each pool, dropping the most recently recycled views, which dequeue
  // would have handed out first.
  const std::size_t cap = std::max(kMinimumPoolSize, keep);
  for (auto& [identifier, pool] : pools_) {
    if (pool.size() > cap) pool.resize(cap);
  }
}

void MapView::placeAnnotationView(AnnotationView& view) {
  const Entry* entry = entryFor(view.annotation().get());
  if (!entry || entry->view.get() != &view) return;
  const double k = pointsPerMapPoint();
  const ui::Rect b = bounds();
  const ui::Point offset = view.centerOffset();
  // Relative to the container, whose frame starts at 0,0: at zoom 10 a pin 2048 map points right
  // of the centre sits 2 points right of the middle, before centerOffset is added.
  view.setCenter({b.width / 2 + (entry->point.x - center_.x) * k + offset.x,
                  b.height / 2 + (entry->point.y - center_.y) * k + offset.y});
}

// ---- selection -------------------------------------------------------------------------------

void MapView::selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated) {
  record("selectAnnotation(" + (annotation ? annotation->title() : std::string()) + ")", animated);
  select(annotation);
}

void MapView::deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated) {
  record("deselectAnnotation(" + (annotation ? annotation->title() : std::string()) + ")",
         animated);
  if (annotation && annotation == selected_) deselectSelected();
}

std::vector<std::shared_ptr<Annotation>> MapView::selectedAnnotations() const {
  if (!selected_) return {};
  return {selected_};
}

void MapView::select(const std::shared_ptr<Annotation>& annotation) {
  // The user-location annotation can be selected only while the position is shown, any other only
  // while it is on the map.
  if (!annotation || annotation == selected_) return;
  const bool onMap =
      annotation == userLocation_ ? showsUserLocation_ : entries_.count(annotation.get()) != 0;
  if (!onMap) return;
  deselectSelected();
  selected_ = annotation;
  scheduleAnnotationPass();  // the selected pin goes first
  auto view = viewForAnnotation(annotation);
  // With no live view yet (off screen, or hidden by spacing) the delegate hears nothing now;
  // attachView marks the view selected once one is made.
  if (!view) return;
  view->setSelected(true);
  if (auto d = delegate()) d->mapViewDidSelectAnnotationView(*this, view);
}

void MapView::deselectSelected() {
  if (!selected_) return;
  auto view = viewForAnnotation(selected_);
  selected_.reset();
  scheduleAnnotationPass();
  if (!view) return;
  view->setSelected(false);
  if (auto d = delegate()) d->mapViewDidDeselectAnnotationView(*this, view);
}

void MapView::annotationViewTapped(AnnotationView& view) {
  // Hold the annotation: the delegate may remove it while the selection is reported.
  if (auto annotation = view.annotation()) select(annotation);
}

// ---- harness hooks ---------------------------------------------------------------------------

bool MapView::reportUserLocation(Coordinate coordinate) {
  if (!showsUserLocation_ || !isValidCoordinate(coordinate)) return false;
  Location location;
  location.coordinate = coordinate;
  // Stamped with the run loop's time; a following map re-centres on it, animated but not recorded
  // in calls().
  location.timestamp = foundation::RunLoop::main().now();
  userLocation_->location_ = location;
  userLocation_->updating_ = true;
  if (trackingMode_ != UserTrackingMode::None) moveCenter(mapPointForCoordinate(coordinate), true);
  scheduleAnnotationPass();
  if (auto d = delegate()) d->mapViewDidUpdateUserLocation(*this, userLocation_, true);
  return true;
}

bool MapView::reportUserHeading(double degrees) {
  if (!showsUserLocation_ || !userLocation_->location_ || !std::isfinite(degrees)) return false;
  userLocation_->heading_ = degrees;
  if (auto d = delegate()) d->mapViewDidUpdateUserLocation(*this, userLocation_, false);
  return true;
}

std::size_t MapView::reportUserLocationToAll(Coordinate coordinate) {
  std::size_t count = 0;
  // allMapViews returns owning pointers, so a delegate that releases a map during its callback
  // does not disturb this loop.
  for (const auto& map : allMapViews()) {
    if (map->reportUserLocation(coordinate)) ++count;
  }
  return count;
}

bool MapView::tapAnnotation(const std::shared_ptr<Annotation>& annotation) {
  layoutAnnotationViewsIfNeeded();
  auto view = viewForAnnotation(annotation);
  if (!view || view->isHidden() || !view->isEnabled() || !isVisibleInTree()) return false;
  if (auto w = window(); w && w->hasModal()) return false;
  const ui::Rect b = bounds();
  const ui::Point c = view->center();
  // The view's centre must lie within the bounds, edges included; a pin in the margin has a view
  // but cannot be tapped.
  if (c.x < 0 || c.y < 0 || c.x > b.width || c.y > b.height) return false;
  select(annotation);
  return true;
}

bool MapView::tapMap(ui::Point point) {
  const ui::Rect b = bounds();
  // Written as "inside" so that a point that is not a number counts as outside.
  if (!(point.x >= b.x && point.y >= b.y && point.x < b.maxX() && point.y < b.maxY())) return false;
  layoutAnnotationViewsIfNeeded();
  if (auto w = window(); w && w->isVisible()) {
    return w->tap(convertPointToView(point, nullptr));
  }
  // Outside a visible window the tap goes straight to the map: it deselects and counts as taken.
  deselectSelected();
  return true;
}

void MapView::pan(ui::Point translation) {
  if (translation.x == 0 && translation.y == 0) return;
  if (!std::isfinite(translation.x) || !std::isfinite(translation.y)) return;
  trackingMode_ = UserTrackingMode::None;
  const double scale = 1 / pointsPerMapPoint();
  // The centre moves against the finger: dragging 10 points right at zoom 10 lowers center x by
  // 10240 map points; pans are not recorded in calls().
  moveCenter({center_.x - translation.x * scale, center_.y - translation.y * scale}, false);
}

std::vector<std::shared_ptr<MapView>> MapView::allMapViews() {
  std::vector<std::shared_ptr<MapView>> out;
  for (MapView* view : registry()) {
    // Maps not owned by a shared_ptr, or being destroyed, fail to lock and are left out.
    if (auto shared = view->weak_from_this().lock()) {
      out.push_back(std::static_pointer_cast<MapView>(shared));
    }
  }
  return out;
}

// ---- ui::View --------------------------------------------------------------------------------

void MapView::setFrame(const ui::Rect& frame) {
  ui::View::setFrame(frame);
  // The container is kept the size of the map at 0,0, and the visible rect depends on the bounds,
  // hence the pass.
  if (container_) container_->setFrame({0, 0, frame.width, frame.height});
  scheduleAnnotationPass();
}

void MapView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
  deselectSelected();
  ui::View::touchesEnded(touches, event);
}

void MapView::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
  // The map's own handling of a tap on its empty area does not yield to the app's recognisers.
  deselectSelected();
  ui::View::touchesCancelled(touches, event);
}

std::string MapView::describeProperties() const {
  std::string out = ui::View::describeProperties();
  out += " zoom=" + number(zoomLevel_) + " center=(" + coordinateText(centerCoordinate()) + ")";
  if (trackingMode_ != UserTrackingMode::None) {
    out += " tracking=" + std::to_string(static_cast<int>(trackingMode_));
  }
  if (showsUserLocation_) out += " showsUserLocation";
  out += " annotations=" + std::to_string(annotationCount());
  if (grid_) out += " pins=" + std::to_string(grid_->size());
  return out;
}

}  // namespace sdk
