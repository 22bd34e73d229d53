#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

// Control states; a state is a combination of these bits (Normal is none of them).
enum ControlState : unsigned {
  ControlStateNormal = 0,
  ControlStateHighlighted = 1 << 0,
  ControlStateDisabled = 1 << 1,
  ControlStateSelected = 1 << 2,
};

// Control events; a registration can cover several.
enum ControlEvent : unsigned {
  ControlEventTouchDown = 1 << 0,
  ControlEventTouchUpInside = 1 << 6,
  ControlEventTouchUpOutside = 1 << 7,
  ControlEventValueChanged = 1 << 12,
  ControlEventEditingDidBegin = 1 << 16,
  ControlEventEditingChanged = 1 << 17,
  ControlEventEditingDidEnd = 1 << 18,
  ControlEventEditingDidEndOnExit = 1 << 19,
};

class Control;
using Sender = std::shared_ptr<Control>;
// The two forms of an action: (sender) and (sender, event).
using Action = std::function<void(const Sender& sender)>;
using EventAction = std::function<void(const Sender& sender, const Event& event)>;

// A view that turns touches into actions sent to targets.
class Control : public View {
 public:
  using View::View;
  std::string kind() const override { return "Control"; }

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  unsigned state() const;

  // Registers `action` (named `actionName`) for `target` on `events`. The handler runs only while
  // the target lives, and holds it for the call. The same target and name on the same events
  // registers once. A null target means none: the action always runs.
  void addTarget(std::weak_ptr<const void> target, const std::string& actionName, Action action,
                 unsigned events = ControlEventTouchUpInside);
  void addTarget(std::weak_ptr<const void> target, const std::string& actionName,
                 EventAction action, unsigned events = ControlEventTouchUpInside);
  // The same for a method of the target: `addTarget(*this, "clickX", &Screen::clickX)`. The
  // control holds the target only weakly, as above. The method takes nothing, the sender, or the
  // sender and the event.
  template <class T, class M>
  void addTarget(T& target, const std::string& actionName, void (M::*method)(),
                 unsigned events = ControlEventTouchUpInside) {
    auto weak = weakTarget(target);
    addTarget(weak, actionName, Action([weak, method](const Sender&) {
                if (auto t = weak.lock()) ((*t).*method)();
              }),
              events);
  }
  template <class T, class M>
  void addTarget(T& target, const std::string& actionName, void (M::*method)(const Sender&),
                 unsigned events = ControlEventTouchUpInside) {
    auto weak = weakTarget(target);
    addTarget(weak, actionName, Action([weak, method](const Sender& sender) {
                if (auto t = weak.lock()) ((*t).*method)(sender);
              }),
              events);
  }
  template <class T, class M>
  void addTarget(T& target, const std::string& actionName,
                 void (M::*method)(const Sender&, const Event&),
                 unsigned events = ControlEventTouchUpInside) {
    auto weak = weakTarget(target);
    addTarget(weak, actionName, EventAction([weak, method](const Sender& sender, const Event& e) {
                if (auto t = weak.lock()) ((*t).*method)(sender, e);
              }),
              events);
  }
  // Removes the target's registrations of `actionName` on `events` (an empty name: all of them).
  void removeTarget(const void* target, const std::string& actionName, unsigned events);
  // Names of the actions registered for an event, in order (tests, the dump).
  std::vector<std::string> actionsForControlEvent(ControlEvent event) const;
  std::size_t targetCount() const { return targets_.size(); }

  // Sends the actions registered for `event` (input calls this; screens may too).
  void sendActionsForControlEvents(unsigned events, const Event& event = {});

  // Responder: a tap on an enabled control highlights it on touch-down and sends
  // touch-up-inside when it ends inside.
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

  // View: a disabled control lets touches through to what is behind it.
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  std::string describeProperties() const override;

 protected:
  // State changes, for subclasses that show them.
  virtual void stateDidChange() {}

 private:
  template <class T>
  static std::weak_ptr<T> weakTarget(T& target) {
    static_assert(std::is_base_of_v<Responder, T>, "targets are views or view controllers");
    return std::dynamic_pointer_cast<T>(target.shared_from_this());
  }

  struct Registration {
    std::weak_ptr<const void> target;
    const void* targetKey = nullptr;
    bool hasTarget = false;
    std::string name;
    unsigned events = 0;
    Action action;
    EventAction eventAction;
  };
  // One of the two actions is set.
  void add(std::weak_ptr<const void> target, const std::string& actionName, unsigned events,
           Action action, EventAction eventAction);

  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  std::vector<Registration> targets_;
};

}  // namespace ui
