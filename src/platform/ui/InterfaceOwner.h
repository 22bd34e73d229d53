#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/ui/Control.h"

namespace ui {

class View;

// An object whose layout can come from an interface file: it names its outlets (members that
// receive views) and actions (methods that controls call) so the loader can bind them by name.
// Register them in the constructor:
//   outlet("pileNum", pileNum);
//   action("clickSureBtnAction", &Screen::clickSureBtnAction);
class InterfaceOwner {
 public:
  virtual ~InterfaceOwner() = default;

  // Binds a view to the outlet of that name; false when there is none or the view has another
  // class.
  virtual bool bindOutlet(const std::string& name, const std::shared_ptr<View>& view);
  // The action of that name, or an empty function.
  virtual EventAction actionNamed(const std::string& name) const;
  // The object the actions belong to: the loader registers them with this target, so they stop
  // when it is gone.
  virtual std::weak_ptr<const void> actionTarget() const = 0;

  bool hasOutlet(const std::string& name) const { return outlets_.count(name) != 0; }
  bool hasAction(const std::string& name) const { return actions_.count(name) != 0; }

 protected:
  template <class V>
  void outlet(const std::string& name, std::shared_ptr<V>& member) {
    outlets_[name] = [&member](const std::shared_ptr<View>& view) {
      auto typed = std::dynamic_pointer_cast<V>(view);
      if (!typed) return false;
      member = std::move(typed);
      return true;
    };
  }
  void action(const std::string& name, Action handler);
  void action(const std::string& name, EventAction handler);
  // A method of the owner (taking nothing, the sender, or the sender and the event). The loader
  // registers actions with actionTarget(), so the call never outlives the owner.
  template <class T>
  void action(const std::string& name, void (T::*method)()) {
    T* owner = self<T>();
    action(name, EventAction([owner, method](const Sender&, const Event&) { (owner->*method)(); }));
  }
  template <class T>
  void action(const std::string& name, void (T::*method)(const Sender&)) {
    T* owner = self<T>();
    action(name, EventAction([owner, method](const Sender& sender, const Event&) {
             (owner->*method)(sender);
           }));
  }
  template <class T>
  void action(const std::string& name, void (T::*method)(const Sender&, const Event&)) {
    T* owner = self<T>();
    action(name, EventAction([owner, method](const Sender& sender, const Event& event) {
             (owner->*method)(sender, event);
           }));
  }

 private:
  template <class T>
  T* self() {
    static_assert(std::is_base_of_v<InterfaceOwner, T>, "actions are methods of the owner");
    return static_cast<T*>(this);
  }

  std::map<std::string, std::function<bool(const std::shared_ptr<View>&)>> outlets_;
  std::map<std::string, EventAction> actions_;
};

}  // namespace ui
