/*
 * Creates, finds, shows and hides progress overlays among a view's direct subviews, using the main
 * window when no view is given. show and hide set the overlay's alpha, through Animation::present
 * when animated. An animated hide posts done() to the main run loop after kAnimationDuration, and
 * a per-overlay generation counter lets only the latest hide finish. done() removes the overlay
 * when removeFromSuperViewOnHide is set and then runs completionBlock. boxFrame measures the label
 * text to size the box it centres.
 */
#include "platform/ui/ProgressHUD.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace ui {

std::string toString(ProgressHUDMode mode) {
  return mode == ProgressHUDMode::Text ? "text" : "activity";
}

namespace {

// Returns `view` itself when set, else the main window, which may also be null.
std::shared_ptr<View> orWindow(std::shared_ptr<View> view) {
  if (view) return view;
  return Window::mainWindow();
}

}  // namespace

// Sized to the covered view's bounds when there is one, else to the main screen.
ProgressHUD::ProgressHUD(const std::shared_ptr<View>& view)
    : View(view ? view->bounds() : mainScreenBounds()) {
  // Invisible until shown.
  setAlpha(0);
}

ProgressHUD::ProgressHUD() : View(mainScreenBounds()) {
  setAlpha(0);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(std::shared_ptr<View> view,
                                                         bool animated) {
  view = orWindow(std::move(view));
  auto hud = std::make_shared<ProgressHUD>(view);
  // With neither a view nor a main window, the overlay is still made and shown, but it is attached
  // to nothing.
  if (view) {
    view->addSubview(hud);
  } else {
    foundation::Log::warning("progress overlay without a view or window");
  }
  hud->show(animated);
  return hud;
}

bool ProgressHUD::hideHUDForView(std::shared_ptr<View> view, bool animated) {
  auto hud = HUDForView(std::move(view));
  if (!hud) return false;
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hide(animated);
  return true;
}

std::size_t ProgressHUD::hideAllHUDsForView(std::shared_ptr<View> view, bool animated) {
  auto huds = allHUDsForView(std::move(view));
  for (const auto& hud : huds) {
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
  }
  return huds.size();
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(std::shared_ptr<View> view) {
  view = orWindow(std::move(view));
  if (!view) return nullptr;
  const auto& children = view->subviews();
  // Searching from the back finds the overlay added last, which sits on top.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(*it)) return hud;
  }
  return nullptr;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(std::shared_ptr<View> view) {
  std::vector<std::shared_ptr<ProgressHUD>> huds;
  view = orWindow(std::move(view));
  if (!view) return huds;
  // Only direct subviews are searched, and the results keep subview order.
  for (const auto& child : view->subviews()) {
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(child)) huds.push_back(hud);
  }
  return huds;
}

void ProgressHUD::show(bool animated) {
  showing_ = true;
  if (!animated) {
    setAlpha(1);
    return;
  }
  // Animated, the alpha change goes through Animation::present over kAnimationDuration.
  Animation::present(kAnimationDuration, AnimationOptionNone, [this] { setAlpha(1); });
}

void ProgressHUD::hide(bool animated) {
  // shared_from_this requires the overlay to be owned by a shared_ptr; the copy keeps it alive
  // until the delayed done().
  auto self = std::static_pointer_cast<ProgressHUD>(shared_from_this());
  showing_ = false;
  if (animated) {
    Animation::present(kAnimationDuration, AnimationOptionNone, [this] { setAlpha(0); });
  } else {
    setAlpha(0);
  }
  // Each hide takes a new generation, so only the last one finishes. For example, hide(true) at 0
  // takes 1 and hide(true) at 0.1 takes 2; the first callback at 0.3 sees 2 and skips, and the
  // second runs done() at 0.4. A non-animated hide also bumps it, which stops an earlier pending
  // callback.
  unsigned generation = ++hideGeneration_;
  if (!animated) {
    done();
    return;
  }
  foundation::RunLoop::main().postAfter(kAnimationDuration, [self, generation] {
    if (self->hideGeneration_ == generation) self->done();
  });
}

void ProgressHUD::hide(bool animated, double afterDelay) {
  // The pending hide keeps the overlay alive, as a delayed call on the phone would.
  auto self = std::static_pointer_cast<ProgressHUD>(shared_from_this());
  // Each call posts its own delayed hide, which then goes through the generation check like any
  // other.
  foundation::RunLoop::main().postAfter(afterDelay, [self, animated] { self->hide(animated); });
}

void ProgressHUD::done() {
  // Holds the overlay alive while removeFromSuperview drops the superview's reference and while
  // the completion runs.
  auto self = shared_from_this();
  if (removeOnHide_) removeFromSuperview();
  if (completionBlock) {
    // Calls a copy, so the completion may replace or clear completionBlock while it runs.
    auto completion = completionBlock;
    completion();
  }
}

Rect ProgressHUD::boxFrame() const {
  Label measure;
  measure.setFont(labelFont_);
  measure.setText(labelText_);
  // A temporary label with the overlay's font measures the text; empty text counts as zero size.
  Size text = labelText_.empty() ? Size{} : measure.sizeThatFits({});
  Size box;
  if (mode_ == ProgressHUDMode::Text) {
    // Text mode pads the text by the margin on each side: 100x20 text with margin 20 gives a
    // 140x60 box.
    box = {text.width + 2 * margin_, text.height + 2 * margin_};
  } else {
    // Activity mode stacks a 37-point indicator over the text, 4 points apart: 100x20 text gives
    // 140 by 37+24+40=101; no text gives 77x77.
    const double indicator = 37;
    box = {std::max(indicator, text.width) + 2 * margin_,
           indicator + (text.height > 0 ? text.height + 4 : 0) + 2 * margin_};
  }
  // Only the width is clamped to the overlay; a tall box may overflow it.
  box.width = std::min(box.width, bounds().width);
  Rect b = bounds();
  // Centred, then shifted: a 140x60 box in 320x480 bounds lands at (90, 210) before offsets.
  return {b.midX() - box.width / 2 + xOffset_, b.midY() - box.height / 2 + yOffset_, box.width,
          box.height};
}

std::string ProgressHUD::describeText() const {
  if (labelText_.empty()) return {};
  return "\"" + labelText_ + "\"";
}

std::string ProgressHUD::describeProperties() const {
  std::string out = " mode=" + toString(mode_) + " box=" + color_.description();
  // The font is listed only when there is text, and offsets only when nonzero.
  if (!labelText_.empty()) out += " font=" + labelFont_.description();
  if (xOffset_ != 0) out += " xOffset=" + formatNumber(xOffset_);
  if (yOffset_ != 0) out += " yOffset=" + formatNumber(yOffset_);
  out += showing_ ? " shown" : " not-shown";
  return out + View::describeProperties();
}

}  // namespace ui
