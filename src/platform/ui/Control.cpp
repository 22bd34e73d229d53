/*
 * Gives a control enabled, selected and highlighted flags, folded into a state bitmask, and a list
 * of registrations pairing a target, an action name and an event mask with a callback. Touches
 * drive the highlight and fire touch-down, then touch-up-inside or touch-up-outside actions. Each
 * flag change is noted to the presentation before stateDidChange runs. Targets are held weakly,
 * and sending skips any registration whose target has gone.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/Presentation.h"

namespace ui {

void Control::setEnabled(bool enabled) {
  // Setters return early on an unchanged value, so neither the presentation nor stateDidChange
  // hears of a repeat.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Presentation::noteChange(*this);
  stateDidChange();
}

void Control::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  Presentation::noteChange(*this);
  stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  Presentation::noteChange(*this);
  stateDidChange();
}

unsigned Control::state() const {
  unsigned s = ControlStateNormal;
  if (highlighted_) s |= ControlStateHighlighted;
  if (!enabled_) s |= ControlStateDisabled;
  if (selected_) s |= ControlStateSelected;
  return s;
}

void Control::addTarget(std::weak_ptr<const void> target, const std::string& actionName,
                        Action action, unsigned events) {
  add(std::move(target), actionName, events, std::move(action), {});
}

void Control::addTarget(std::weak_ptr<const void> target, const std::string& actionName,
                        EventAction action, unsigned events) {
  add(std::move(target), actionName, events, {}, std::move(action));
}

void Control::add(std::weak_ptr<const void> target, const std::string& actionName, unsigned events,
                  Action action, EventAction eventAction) {
  Registration registration;
  // A registration made with an empty weak pointer has no target and fires without a target check;
  // one with a live target is keyed by its raw address for duplicate checks and removeTarget.
  registration.hasTarget = !target.expired();
  registration.targetKey = target.lock().get();
  registration.target = std::move(target);
  registration.name = actionName;
  registration.events = events;
  registration.action = std::move(action);
  registration.eventAction = std::move(eventAction);
  // A named registration whose target, name and event mask match an existing one is dropped,
  // unless the existing one's target has expired; unnamed ones are always added.
  for (const auto& existing : targets_) {
    if (existing.targetKey == registration.targetKey && existing.name == registration.name &&
        existing.events == registration.events && !registration.name.empty() &&
        (!existing.hasTarget || !existing.target.expired())) {
      return;
    }
  }
  targets_.push_back(std::move(registration));
}

void Control::removeTarget(const void* target, const std::string& actionName, unsigned events) {
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [&](const Registration& r) {
                                  // An empty action name removes every action of the target on any
                                  // of the given events.
                                  return r.targetKey == target &&
                                         (actionName.empty() || r.name == actionName) &&
                                         (r.events & events) != 0;
                                }),
                 targets_.end());
}

std::vector<std::string> Control::actionsForControlEvent(ControlEvent event) const {
  std::vector<std::string> names;
  for (const auto& r : targets_) {
    if (r.events & event) names.push_back(r.name);
  }
  return names;
}

void Control::sendActionsForControlEvents(unsigned events, const Event& event) {
  auto self = std::static_pointer_cast<Control>(shared_from_this());
  // Matching registrations are copied first, so an action that adds or removes targets does not
  // disturb this loop.
  std::vector<Registration> matching;
  for (const auto& r : targets_) {
    if (r.events & events) matching.push_back(r);
  }
  for (const auto& r : matching) {
    std::shared_ptr<const void> target;
    if (r.hasTarget) {
      target = r.target.lock();
      if (!target) continue;  // the target is gone
    }
    // add fills only one of the two callbacks; the event-taking one also receives the event.
    if (r.eventAction) {
      r.eventAction(self, event);
    } else if (r.action) {
      r.action(self);
    }
  }
}

void Control::touchesBegan(const TouchSet&, const Event& event) {
  if (!enabled_) return;
  setHighlighted(true);
  sendActionsForControlEvents(ControlEventTouchDown, event);
}

void Control::touchesMoved(const TouchSet&, const Event&) {}

void Control::touchesEnded(const TouchSet& touches, const Event& event) {
  if (!enabled_) return;
  auto self = shared_from_this();  // an action may remove this control
  setHighlighted(false);
  // Touch-up counts as inside only when the first touch ends within the control's bounds; with no
  // touches it counts as outside.
  bool inside = !touches.empty() && bounds().contains(touches.front().locationInView(this));
  sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside,
                              event);
}

void Control::touchesCancelled(const TouchSet&, const Event&) {
  // Cancelling clears the highlight even when disabled, and sends no action.
  setHighlighted(false);
}

std::shared_ptr<View> Control::hitTest(Point point, const Event* event) {
  // A disabled control returns null, so neither it nor its subviews receive the touch.
  if (!enabled_) return nullptr;
  return View::hitTest(point, event);
}

std::string Control::describeProperties() const {
  std::string out;
  if (!enabled_) out += " disabled";
  if (selected_) out += " selected";
  auto actions = actionsForControlEvent(ControlEventTouchUpInside);
  if (!actions.empty()) {
    out += " action=";
    for (std::size_t i = 0; i < actions.size(); ++i) out += (i ? "," : "") + actions[i];
  }
  return out + View::describeProperties();
}

}  // namespace ui
