#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {

class ActionSheet;
class AlertView;
class View;
class Window;

// How an animation covers its way: the platform's four timing curves and its damped spring.
struct AnimationCurve {
  enum class Kind { EaseInOut, EaseIn, EaseOut, Linear, Spring };
  Kind kind = Kind::EaseInOut;
  double dampingRatio = 1;     // springs: 1 comes to rest without passing the end
  double initialVelocity = 0;  // springs: the whole way per second at the start

  // The curve named by View::animateWithDuration's option bits.
  static AnimationCurve fromOptions(unsigned options);
  static AnimationCurve spring(double dampingRatio, double initialVelocity);

  // The share of the way covered `elapsed` seconds into an animation of `duration` seconds: 0
  // before it starts, exactly 1 from its end on; a lively spring passes 1 on its way.
  double progress(double elapsed, double duration) const;
};

// What a view's animatable properties hold.
struct AnimatableValues {
  Rect frame;
  Point boundsOrigin;
  double alpha = 1;
  Color backgroundColor;
  AffineTransform transform;

  static AnimatableValues of(const View& view);
};

// The picture in between. Animations give views their end values at once: logic, tests and dumps
// read those model values. What the user sees moves there over the animation's duration: each
// animation leaves a difference between what the view showed before and its model value, which
// shrinks to nothing along the animation's curve and adds to the others running on the view (so
// a later animation takes over smoothly, and a change without animation moves the picture by as
// much as the model). The renderer draws these values; the input and the layout never read them.
//
// Screens in a navigation stack slide, and alerts and sheets come and go over a fraction of a
// second; a popped screen is gone from the model at once, so its last picture slides out (taken by
// the snapshotter that whoever draws installs; without one it leaves at once).
class Presentation {
 public:
  // The values the user sees of `view` at clock time `now` (its model values when nothing runs).
  static AnimatableValues presented(const View& view, double now);
  // Whether anything is still on its way at `now`: the picture changes by itself until then.
  static bool isAnimating(double now);
  // Whether what `window` shows is on its way at `now`: an animation of a view shown in it (in its
  // tree, or a part of a view that is, with neither it nor a view above it hidden or transparent),
  // a screen sliding in it, an alert or sheet coming or going. Animations of views it does not
  // show (in an unselected tab, under a covering screen, hidden) run their course unseen.
  static bool isAnimatingIn(const Window& window, double now);

  // Views that code changed (geometry, look, visibility, subviews), noted for whoever draws only
  // when what is shown changes, from watchChanges(true) on until taken or forgotten.
  static void watchChanges(bool watch);
  static void noteChange(const View& view);
  // Whether a view changed since the last take or forget shows in `window` at `now` (a changed view
  // counts whatever its own visibility, which the change may have just turned off); forgets them.
  static bool takeChangesShownIn(const Window& window, double now);
  static void forgetChanges();

  // The picture of `view` starts at `from` and reaches `to` over the animation's time, from
  // `start` on (clock time), following the view's model along the way. Properties equal in both
  // do not move.
  static void animate(const std::shared_ptr<View>& view, const AnimatableValues& from,
                      const AnimatableValues& to, double start, double duration,
                      const AnimationCurve& curve);

  // A picture of a view, kept after the view is gone.
  class Snapshot {
   public:
    virtual ~Snapshot() = default;
  };
  using Snapshotter = std::function<std::shared_ptr<const Snapshot>(View& view)>;
  static void setSnapshotter(Snapshotter snapshotter);

  // A navigation stack's change of screen in `container`: a push slides `incoming` in from the
  // right over `outgoing`, which drifts a third to the left under a shade; a pop slides
  // `outgoing` out to the right over `incoming`. `outgoingLeaves`: the outgoing screen leaves the
  // stack (its last picture is kept, as the view will go).
  static void slide(const std::shared_ptr<View>& container, const std::shared_ptr<View>& outgoing,
                    const std::shared_ptr<View>& incoming, bool push, bool outgoingLeaves,
                    double duration);
  struct Slide {
    std::shared_ptr<View> outgoing;            // the outgoing view while it lives (drawn live) ...
    std::shared_ptr<const Snapshot> snapshot;  // ... else its last picture, if one was taken
    const View* incoming = nullptr;
    double incomingX = 0;  // horizontal shifts, in points
    double outgoingX = 0;
    bool outgoingOnTop = false;
    double shade = 0;  // black over the screen underneath, 0...1
  };
  static std::optional<Slide> slideIn(const View& container, double now);

  // Alerts and sheets: shown (fading or sliding in) and taken down (a copy of what was up goes on
  // showing while it fades or slides away).
  static constexpr double kModalDuration = 0.25;
  static void modalShown(const void* modal);
  static void modalLeft(const AlertView& alert);
  static void modalLeft(const ActionSheet& sheet);
  // How far `modal` is in: 0 just put up, 1 fully shown.
  static double modalShownFraction(const void* modal, double now);
  struct LeavingModal {
    std::shared_ptr<const AlertView> alert;
    std::shared_ptr<const ActionSheet> sheet;
    double shown = 0;  // 1 just taken down, 0 gone
  };
  static std::vector<LeavingModal> leavingModals(double now);

  // Forgets everything under way (between tests).
  static void reset();
};

}  // namespace ui
