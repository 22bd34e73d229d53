/*
 * Keeps a recogniser's target-action registrations and sends them when fire is called for a
 * recognised touch. A registration with a target runs only while that target can be locked; one
 * without a target always runs. receives filters a touch by the enabled flag, a live view, the
 * shouldReceiveTouch function, then the delegate.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

namespace ui {

GestureRecognizer::GestureRecognizer(std::weak_ptr<const void> target,
                                     const std::string& actionName, RecognizerAction action) {
  addTarget(std::move(target), actionName, std::move(action));
}

void GestureRecognizer::addTarget(std::weak_ptr<const void> target, const std::string& actionName,
                                  RecognizerAction action) {
  Registration r;
  // An empty weak pointer means no target, and its key is then null.
  r.hasTarget = !target.expired();
  r.targetKey = target.lock().get();
  r.target = std::move(target);
  r.name = actionName;
  r.action = std::move(action);
  // The same target key and name register once; empty names are never merged.
  for (const auto& existing : targets_) {
    if (existing.targetKey == r.targetKey && existing.name == r.name && !r.name.empty()) return;
  }
  targets_.push_back(std::move(r));
}

std::vector<std::string> GestureRecognizer::actionNames() const {
  std::vector<std::string> names;
  for (const auto& r : targets_) names.push_back(r.name);
  return names;
}

Point GestureRecognizer::locationInView(const View* view) const {
  return lastTouch_.locationInView(view);
}

bool GestureRecognizer::receives(const Touch& touch) {
  if (!enabled_ || view_.expired()) return false;
  if (shouldReceiveTouch && !shouldReceiveTouch(touch)) return false;
  if (auto d = delegate()) {
    if (!d->gestureRecognizerShouldReceiveTouch(*this, touch)) return false;
  }
  return true;
}

void GestureRecognizer::fire(const Touch& touch) {
  // self and the copy of targets_ keep the recogniser and the list intact if an action removes it
  // or adds registrations; state reads Ended during the calls.
  auto self = shared_from_this();
  lastTouch_ = touch;
  state_ = GestureRecognizerState::Ended;
  auto registrations = targets_;
  for (const auto& r : registrations) {
    std::shared_ptr<const void> target;
    if (r.hasTarget) {
      target = r.target.lock();
      if (!target) continue;
    }
    if (r.action) r.action(self);
  }
  state_ = GestureRecognizerState::Possible;
}

}  // namespace ui
