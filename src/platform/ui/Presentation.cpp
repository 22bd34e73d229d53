/*
 * All animation state lives in one process-wide State, which ProcessState clears through reset().
 * Model values change at once. animate() records per-view tracks of the from-minus-to difference,
 * and presented() adds each track's remaining share onto the view's current values, so the picture
 * settles on the model. Navigation slides and modal show and leave timings are timed records that
 * drawing code reads through slideIn(), modalShownFraction() and leavingModals(). Each new record
 * posts an empty run-loop task at its end, so waiting for the loop to settle also waits for the
 * animation. A watched change list answers whether anything a window shows has changed.
 */
#include "platform/ui/Presentation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

// A cubic Bézier timing curve from (0,0) to (1,1) through the control points (x1,y1), (x2,y2):
// the value at the point whose x is `t`.
double bezier(double t, double x1, double y1, double x2, double y2) {
  // The Bernstein form of a cubic with its end values fixed at 0 and 1.
  auto at = [](double s, double p1, double p2) {
    const double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  // The derivative of at() with respect to s, used by Newton's step.
  auto slope = [](double s, double p1, double p2) {
    const double u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
  };
  // Newton's steps from t, falling back to halving where the slope is flat.
  double s = t;
  for (int i = 0; i < 8; ++i) {
    const double error = at(s, x1, x2) - t;
    // Converged: the curve's y at the parameter whose x is t.
    if (std::fabs(error) < 1e-7) return at(s, y1, y2);
    const double d = slope(s, x1, x2);
    // A near-flat slope would make the Newton step huge, so halving takes over.
    if (std::fabs(d) < 1e-6) break;
    s = std::clamp(s - error / d, 0.0, 1.0);
  }
  // Every curve used here has its x control points within 0 ... 1, so x rises with s and halving
  // closes in on t.
  double low = 0, high = 1;
  s = t;
  for (int i = 0; i < 40; ++i) {
    const double x = at(s, x1, x2);
    if (std::fabs(x - t) < 1e-7) break;
    (x < t ? low : high) = s;
    s = (low + high) / 2;
  }
  return at(s, y1, y2);
}

// A damped spring from 0 to 1 that comes to rest (within a thousandth of the way) at the end of
// `duration`, starting with `velocity` (the whole way per second).
double springProgress(double t, double duration, double damping, double velocity) {
  const double zeta = std::clamp(damping, 0.05, 1.0);
  // Chosen so that the envelope exp(-zeta*omega*t) falls to 1/1000 at t = duration, since
  // zeta*omega*duration = ln 1000. For a duration of 0.5 and zeta 1, omega is about 13.8.
  const double omega = std::log(1000.0) / (zeta * duration);
  // The distance still to go, u(0) = -1 and u'(0) = velocity.
  double u;
  // Under-damped: it oscillates at omegaD. Since u'(0) = zeta*omega + b*omegaD, b follows from the
  // starting velocity.
  if (zeta < 1) {
    const double omegaD = omega * std::sqrt(1 - zeta * zeta);
    const double b = (velocity - zeta * omega) / omegaD;
    u = std::exp(-zeta * omega * t) * (-std::cos(omegaD * t) + b * std::sin(omegaD * t));
  } else {
    // Critically damped (zeta is 1 after the clamp): u'(0) = (velocity - omega) + omega =
    // velocity.
    u = (-1 + (velocity - omega) * t) * std::exp(-omega * t);
  }
  return 1 + u;
}

enum Property { kFrame, kBoundsOrigin, kAlpha, kBackground, kTransform };
// The order of iteration in animate() and presented(); kPropertyCount sizes arrays indexed by
// Property.
constexpr Property kProperties[] = {kFrame, kBoundsOrigin, kAlpha, kBackground, kTransform};
constexpr std::size_t kPropertyCount = std::size(kProperties);

// The components a property animates, to add a difference to.
using Components = std::array<double, 5>;

// Rotation, scales and translation of a transform (shears are not animated).
Components decompose(const AffineTransform& t) {
  const double sx = std::hypot(t.a, t.b);
  // The determinant divided by sx keeps a flip as a negative sy. When sx is 0, the length of the
  // second column is used instead.
  const double sy = sx > 0 ? (t.a * t.d - t.b * t.c) / sx : std::hypot(t.c, t.d);
  return {std::atan2(t.b, t.a), sx, sy, t.tx, t.ty};
}

AffineTransform compose(const Components& c) {
  const double cosine = std::cos(c[0]), sine = std::sin(c[0]);
  // Rotation times scale with no shear. For angle 0 and scales 2 and 3, a = 2 and d = 3.
  return {c[1] * cosine, c[1] * sine, -c[2] * sine, c[2] * cosine, c[3], c[4]};
}

Components components(const AnimatableValues& v, Property property) {
  switch (property) {
    case kFrame:
      return {v.frame.x, v.frame.y, v.frame.width, v.frame.height, 0};
    case kBoundsOrigin:
      return {v.boundsOrigin.x, v.boundsOrigin.y, 0, 0, 0};
    case kAlpha:
      return {v.alpha, 0, 0, 0, 0};
    case kBackground: {
      const Color& c = v.backgroundColor;
      return {c.redComponent(), c.greenComponent(), c.blueComponent(), c.alpha(), 0};
    }
    case kTransform:
      return decompose(v.transform);
  }
  // Reached only for a value outside the enum.
  return {};
}

// The inverse of components(), kept within what the property can hold.
void setComponents(AnimatableValues& v, Property property, const Components& c) {
  // Summed deltas can overshoot, for example on a spring, so frame sizes stay at 0 or above and
  // alpha and colour channels stay within 0 ... 1.
  auto unit = [](double x) { return std::clamp(x, 0.0, 1.0); };
  switch (property) {
    case kFrame:
      v.frame = {c[0], c[1], std::max(0.0, c[2]), std::max(0.0, c[3])};
      break;
    case kBoundsOrigin:
      v.boundsOrigin = {c[0], c[1]};
      break;
    case kAlpha:
      v.alpha = unit(c[0]);
      break;
    case kBackground:
      v.backgroundColor = Color::fromComponents(unit(c[0]), unit(c[1]), unit(c[2]), unit(c[3]));
      break;
    case kTransform:
      v.transform = compose(c);
      break;
  }
}

// One running animation of one property of one view. delta is from minus to, and the weak pointer
// keeps the track from holding the view alive.
struct Track {
  std::weak_ptr<const View> view;
  Property property;
  Components delta;
  double start;
  double duration;
  AnimationCurve curve;
  double end() const { return start + duration; }
};

// The views are weak, but the snapshot is shared, so the picture of a screen that left outlives
// the screen.
struct SlideRecord {
  std::weak_ptr<const View> container;
  std::weak_ptr<View> outgoing;
  std::shared_ptr<const Presentation::Snapshot> snapshot;
  std::weak_ptr<const View> incoming;
  bool push = true;
  double start = 0;
  double duration = 0;
};

// A copy of the alert or the sheet that was taken down; one of the two is set.
struct Leaving {
  std::shared_ptr<const AlertView> alert;
  std::shared_ptr<const ActionSheet> sheet;
  double start = 0;
};

// Past this many changed views between two looks, whoever watches is told that something shown
// changed without a look at each.
constexpr std::size_t kChangesKept = 1024;

// tracks and changed are keyed by raw address, and each entry keeps a weak pointer, so a new view
// at a reused address is told apart by locking.
struct State {
  std::unordered_map<const View*, std::vector<Track>> tracks;
  std::vector<SlideRecord> slides;
  std::unordered_map<const void*, double> shown;  // modal -> when it was put up
  std::vector<Leaving> leaving;
  Presentation::Snapshotter snapshotter;
  bool watching = false;
  std::vector<std::pair<const View*, std::weak_ptr<const View>>> changed;
  bool changedBeyondCount = false;
};

State& state() {
  static State s;
  return s;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::Values,
                                                    &Presentation::reset);

double clockNow() {
  return foundation::RunLoop::main().now();
}

// The end of a picture on its way is work the run loop waits for, like the end of the animation
// that the model already shows: whoever lets the app settle (a script before its screenshot)
// sees the picture at rest.
void holdTheLoopUntil(double end) {
  // Nothing is posted once the end has passed. The empty task only keeps the loop busy until
  // `end`.
  const double left = end - clockNow();
  if (left > 0) foundation::RunLoop::main().postAfter(left, [] {});
}

// Drops what has run its course, and what belongs to views that are gone.
void prune(double now) {
  auto& tracks = state().tracks;
  for (auto it = tracks.begin(); it != tracks.end();) {
    // Empty per-view lists are erased, so an empty tracks map means nothing runs.
    std::erase_if(it->second, [now](const Track& t) { return t.view.expired() || t.end() <= now; });
    it = it->second.empty() ? tracks.erase(it) : std::next(it);
  }
  std::erase_if(state().slides, [now](const SlideRecord& s) {
    return s.container.expired() || s.start + s.duration <= now;
  });
  std::erase_if(state().shown, [now](const auto& entry) {
    return entry.second + Presentation::kModalDuration <= now;
  });
  std::erase_if(state().leaving,
                [now](const Leaving& l) { return l.start + Presentation::kModalDuration <= now; });
}

bool fading(const View& view, double now) {
  const auto found = state().tracks.find(&view);
  if (found == state().tracks.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(), [&](const Track& t) {
    // The lock check skips tracks left by an earlier view at the same address.
    return t.property == kAlpha && t.end() > now && t.view.lock().get() == &view;
  });
}

// Whether `window` shows `view` at `now`: it is in the window's tree, or a part of a view that is,
// and no view above it is hidden or transparent (one fading counts as seen); `ownLook`: nor is the
// view itself.
bool showsIn(const View& view, const Window& window, double now, bool ownLook) {
  // keep holds each ancestor alive while the walk uses its raw pointer.
  std::shared_ptr<const View> keep;
  for (const View* v = &view; v;) {
    if (v == static_cast<const View*>(&window)) return true;
    // With ownLook false, the view's own hidden state or alpha is not checked, so a change that
    // makes the view itself hidden or transparent still counts as shown. Alpha below 0.01 counts
    // as transparent unless an alpha track is running.
    if ((ownLook || v != &view) &&
        (v->isEffectivelyHidden() || (v->alpha() < 0.01 && !fading(*v, now)))) {
      return false;
    }
    std::shared_ptr<const View> next = v->superview();
    // A view with no superview is followed through its part owner.
    if (!next) next = v->partOwner();
    keep = std::move(next);
    v = keep.get();
  }
  return false;
}

// `modal` was taken down; `leaving` holds the copy of it that goes on showing. The way out
// mirrors the way in, so one taken down on its way in leaves from where it is, as fast as it came.
void leave(const void* modal, Leaving leaving) {
  const double now = clockNow();
  const auto found = state().shown.find(modal);
  // The fraction of the way in. A modal that is not found (fully shown) gives 1. Shown for half of
  // kModalDuration, in is 0.5, so the copy starts as if it had been leaving for half the duration,
  // and the loop is held for the half that is left.
  const double in =
      found == state().shown.end()
          ? 1
          : std::clamp((now - found->second) / Presentation::kModalDuration, 0.0, 1.0);
  if (found != state().shown.end()) state().shown.erase(found);
  leaving.start = now - Presentation::kModalDuration * (1 - in);
  state().leaving.push_back(std::move(leaving));
  holdTheLoopUntil(now + Presentation::kModalDuration * in);
}

}  // namespace

AnimationCurve AnimationCurve::fromOptions(unsigned options) {
  AnimationCurve curve;
  // Bits 16 and 17 choose the curve; any other value of those bits gives ease-in-out.
  switch (options & (3u << 16)) {
    case AnimationOptionCurveEaseIn:
      curve.kind = Kind::EaseIn;
      break;
    case AnimationOptionCurveEaseOut:
      curve.kind = Kind::EaseOut;
      break;
    case AnimationOptionCurveLinear:
      curve.kind = Kind::Linear;
      break;
    default:
      curve.kind = Kind::EaseInOut;
      break;
  }
  return curve;
}

AnimationCurve AnimationCurve::spring(double dampingRatio, double initialVelocity) {
  return {Kind::Spring, dampingRatio, initialVelocity};
}

double AnimationCurve::progress(double elapsed, double duration) const {
  // Before the start the result is 0. At or past the end, or with no duration, it is exactly 1,
  // which also cuts a spring's last wobble.
  if (elapsed <= 0) return 0;
  if (duration <= 0 || elapsed >= duration) return 1;
  const double t = elapsed / duration;
  switch (kind) {
    case Kind::Linear:
      return t;
    case Kind::EaseIn:
      return bezier(t, 0.42, 0, 1, 1);
    case Kind::EaseOut:
      return bezier(t, 0, 0, 0.58, 1);
    case Kind::EaseInOut:
      return bezier(t, 0.42, 0, 0.58, 1);
    case Kind::Spring:
      // The spring takes seconds, not the fraction, because omega is per second.
      return springProgress(elapsed, duration, dampingRatio, initialVelocity);
  }
  return t;
}

AnimatableValues AnimatableValues::of(const View& view) {
  return {view.frame(), view.bounds().origin(), view.alpha(), view.backgroundColor(),
          view.transform()};
}

AnimatableValues Presentation::presented(const View& view, double now) {
  AnimatableValues values = AnimatableValues::of(view);
  const auto& tracks = state().tracks;
  // With no tracks, the presented look is the model.
  if (tracks.empty()) return values;
  const auto found = tracks.find(&view);
  if (found == tracks.end()) return values;
  // Per property, what the running animations still have to cover.
  std::array<std::optional<Components>, kPropertyCount> left;
  for (const Track& track : found->second) {
    // Ended tracks are skipped even before prune() removes them.
    if (track.end() <= now) continue;
    const auto owner = track.view.lock();
    if (owner.get() != &view) continue;
    // The share still to cover. Alpha going from 0 to 1 gives a delta of -1; halfway on a linear
    // curve the share is 0.5, so the presented alpha is 1 - 0.5 = 0.5. Tracks of one property add
    // up, so a new animation started mid-way builds on the rest of the old one instead of jumping.
    const double share = 1 - track.curve.progress(now - track.start, track.duration);
    auto& sum = left[track.property];
    if (!sum) sum.emplace();
    for (std::size_t i = 0; i < sum->size(); ++i) (*sum)[i] += track.delta[i] * share;
  }
  for (Property property : kProperties) {
    if (!left[property]) continue;
    // A transform gets its sums in decomposed form and is composed again by setComponents().
    Components c = components(values, property);
    for (std::size_t i = 0; i < c.size(); ++i) c[i] += (*left[property])[i];
    setComponents(values, property, c);
  }
  return values;
}

bool Presentation::isAnimating(double now) {
  // Pruning first means records that have ended no longer count.
  prune(now);
  const State& s = state();
  return !s.tracks.empty() || !s.slides.empty() || !s.shown.empty() || !s.leaving.empty();
}

bool Presentation::isAnimatingIn(const Window& window, double now) {
  prune(now);
  const State& s = state();
  // A modal showing or leaving counts for any window.
  if (!s.shown.empty() || !s.leaving.empty()) return true;
  for (const SlideRecord& slide : s.slides) {
    const auto container = slide.container.lock();
    // ownLook is true, so a container that is hidden or transparent itself does not count.
    if (container && showsIn(*container, window, now, true)) return true;
  }
  for (const auto& [address, tracks] : s.tracks) {
    for (const Track& track : tracks) {
      const auto view = track.view.lock();
      if (view && showsIn(*view, window, now, true)) return true;
    }
  }
  return false;
}

void Presentation::watchChanges(bool watch) {
  state().watching = watch;
  // Both starting and stopping clear the collected changes.
  forgetChanges();
}

void Presentation::noteChange(const View& view) {
  State& s = state();
  if (!s.watching || s.changedBeyondCount) return;
  // The same view noted twice in a row is kept once, but only while the earlier entry's view is
  // still alive.
  if (!s.changed.empty() && s.changed.back().first == &view && !s.changed.back().second.expired())
    return;
  // Past kChangesKept the list is dropped and the flag set. Later notes are ignored until the
  // changes are forgotten, and the next take reports true.
  if (s.changed.size() >= kChangesKept) {
    s.changed.clear();
    s.changedBeyondCount = true;
    return;
  }
  // A view not owned by a shared_ptr has an empty weak_from_this() and is not recorded.
  auto shared = std::static_pointer_cast<const View>(view.weak_from_this().lock());
  if (shared) s.changed.emplace_back(&view, shared);
}

bool Presentation::takeChangesShownIn(const Window& window, double now) {
  State& s = state();
  // The list is taken and cleared at once, so each change is reported by one call only.
  const auto changed = std::move(s.changed);
  const bool beyondCount = s.changedBeyondCount;
  forgetChanges();
  if (beyondCount) return true;
  return std::any_of(changed.begin(), changed.end(), [&](const auto& entry) {
    const auto view = entry.second.lock();
    return view && showsIn(*view, window, now, false);
  });
}

void Presentation::forgetChanges() {
  state().changed.clear();
  state().changedBeyondCount = false;
}

void Presentation::animate(const std::shared_ptr<View>& view, const AnimatableValues& from,
                           const AnimatableValues& to, double start, double duration,
                           const AnimationCurve& curve) {
  // A null view or a duration that is zero or less records nothing, so the change just shows at
  // once.
  if (!view || duration <= 0) return;
  prune(clockNow());
  bool held = false;
  auto differs = [](const Components& a, const Components& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (std::fabs(a[i] - b[i]) > 1e-9) return true;
    }
    return false;
  };
  for (Property property : kProperties) {
    // Pattern colours are never animated.
    if (property == kBackground &&
        (from.backgroundColor.isPattern() || to.backgroundColor.isPattern())) {
      continue;
    }
    const Components a = components(from, property), b = components(to, property);
    // Unchanged properties add no track; when nothing changed, the loop is not held.
    if (!differs(a, b)) continue;
    Components delta{};
    // from minus to, because the model already holds `to` and presented() adds the remaining share
    // of this difference.
    for (std::size_t i = 0; i < a.size(); ++i) delta[i] = a[i] - b[i];
    if (property == kTransform) {
      // Turn the short way round.
      delta[0] = std::remainder(delta[0], 2 * std::numbers::pi);
    }
    state().tracks[view.get()].push_back(Track{view, property, delta, start, duration, curve});
    held = true;
  }
  if (held) holdTheLoopUntil(start + duration);
}

void Presentation::setSnapshotter(Snapshotter snapshotter) {
  state().snapshotter = std::move(snapshotter);
}

void Presentation::slide(const std::shared_ptr<View>& container,
                         const std::shared_ptr<View>& outgoing,
                         const std::shared_ptr<View>& incoming, bool push, bool outgoingLeaves,
                         double duration) {
  if (!container || duration <= 0) return;
  const double now = clockNow();
  prune(now);
  // A new slide in the same container replaces the running one, so each container has at most one
  // record.
  std::erase_if(state().slides,
                [&](const SlideRecord& s) { return s.container.lock() == container; });
  SlideRecord record{container, outgoing, nullptr, incoming, push, now, duration};
  // A snapshot is taken only for an outgoing view that leaves the stack, and only when a
  // snapshotter is set.
  if (outgoing && outgoingLeaves && state().snapshotter) {
    record.snapshot = state().snapshotter(*outgoing);
  }
  state().slides.push_back(std::move(record));
  holdTheLoopUntil(now + duration);
}

std::optional<Presentation::Slide> Presentation::slideIn(const View& container, double now) {
  for (const SlideRecord& record : state().slides) {
    if (record.start + record.duration <= now) continue;
    const auto owner = record.container.lock();
    if (owner.get() != &container) continue;
    // Slides always use the default curve.
    const double p = AnimationCurve{}.progress(now - record.start, record.duration);
    const double width = container.frame().width;
    Slide slide;
    slide.outgoing = record.outgoing.lock();
    slide.snapshot = record.snapshot;
    const auto incoming = record.incoming.lock();
    slide.incoming = incoming.get();
    if (record.push) {
      // On a push the incoming view comes in from the right edge to 0, the outgoing one drifts a
      // third of the width to the left, and the shade rises to 0.12. With width 320 and p = 0.5:
      // incomingX 160, outgoingX about -53.3, shade 0.06.
      slide.incomingX = width * (1 - p);
      slide.outgoingX = -width / 3 * p;
      slide.shade = 0.12 * p;
    } else {
      // A pop mirrors this: the outgoing view, on top, slides off to the right while the incoming
      // one comes back from a third of the width to the left.
      slide.incomingX = -width / 3 * (1 - p);
      slide.outgoingX = width * p;
      slide.outgoingOnTop = true;
      slide.shade = 0.12 * (1 - p);
    }
    return slide;
  }
  return std::nullopt;
}

void Presentation::modalShown(const void* modal) {
  const double now = clockNow();
  prune(now);
  // Showing the same modal again restarts its timing.
  state().shown[modal] = now;
  holdTheLoopUntil(now + kModalDuration);
}

void Presentation::modalLeft(const AlertView& alert) {
  // The leaving picture draws from this copy, not from the alert that was taken down.
  leave(&alert, {std::make_shared<const AlertView>(alert), nullptr});
}

void Presentation::modalLeft(const ActionSheet& sheet) {
  leave(&sheet, {nullptr, std::make_shared<const ActionSheet>(sheet)});
}

double Presentation::modalShownFraction(const void* modal, double now) {
  const auto found = state().shown.find(modal);
  // A modal with no record counts as fully shown.
  if (found == state().shown.end()) return 1;
  return AnimationCurve::fromOptions(AnimationOptionCurveEaseOut)
      .progress(now - found->second, kModalDuration);
}

std::vector<Presentation::LeavingModal> Presentation::leavingModals(double now) {
  std::vector<LeavingModal> out;
  for (const Leaving& l : state().leaving) {
    const double gone = AnimationCurve::fromOptions(AnimationOptionCurveEaseIn)
                            .progress(now - l.start, kModalDuration);
    // Copies that are fully gone are left out; the rest are drawn at opacity 1 - gone.
    if (gone < 1) out.push_back({l.alert, l.sheet, 1 - gone});
  }
  return out;
}

void Presentation::reset() {
  // Clears everything, including the snapshotter and the watching flag.
  state() = State{};
}

}  // namespace ui
