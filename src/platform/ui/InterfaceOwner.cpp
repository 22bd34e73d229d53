/*
 * Keeps the name-to-callable maps the loader consults when binding outlets and actions.
 */
#include "platform/ui/InterfaceOwner.h"

#include "platform/ui/View.h"

namespace ui {

bool InterfaceOwner::bindOutlet(const std::string& name, const std::shared_ptr<View>& view) {
  auto it = outlets_.find(name);
  // False for an unknown name and when the outlet's setter rejects the view.
  return it != outlets_.end() && it->second(view);
}

EventAction InterfaceOwner::actionNamed(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? EventAction() : it->second;
}

void InterfaceOwner::action(const std::string& name, Action handler) {
  // Sender-only handlers are wrapped to ignore the event; a null handler becomes a no-op.
  actions_[name] = [handler = std::move(handler)](const Sender& sender, const Event&) {
    if (handler) handler(sender);
  };
}

void InterfaceOwner::action(const std::string& name, EventAction handler) {
  actions_[name] = std::move(handler);
}

}  // namespace ui
