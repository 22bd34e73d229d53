#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/ui/Event.h"

namespace ui {

// Base of views and view controllers: the responder chain and the keyboard focus.
// Objects of responder classes live in std::shared_ptr (make them with std::make_shared).
class Responder : public std::enable_shared_from_this<Responder> {
 public:
  Responder() = default;
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  virtual ~Responder();

  // The next object up the chain: a view's controller (for a controller's root view) or superview;
  // a controller's view's superview.
  virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

  // Touches travel up the chain until someone handles them; the defaults pass them on.
  virtual void touchesBegan(const TouchSet& touches, const Event& event);
  virtual void touchesMoved(const TouchSet& touches, const Event& event);
  virtual void touchesEnded(const TouchSet& touches, const Event& event);
  virtual void touchesCancelled(const TouchSet& touches, const Event& event);

  // Keyboard focus (one first responder in the process).
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  virtual bool becomeFirstResponder();
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;
  static std::shared_ptr<Responder> currentFirstResponder();
  // Drops the focus without callbacks (between tests).
  static void resetFirstResponder();

  // This object as one of its own classes (or an interface it implements, such as a delegate).
  template <class T>
  std::shared_ptr<T> sharedAs() {
    return std::dynamic_pointer_cast<T>(shared_from_this());
  }
  template <class T>
  std::weak_ptr<T> weakAs() {
    return sharedAs<T>();
  }
  // `method` of this object as a call for later (a timer, a pull-to-refresh): it holds the object
  // weakly and does nothing once the object is gone.
  template <class T, class... Args>
  std::function<void(Args...)> weakCall(void (T::*method)(Args...)) {
    std::weak_ptr<T> weak = sharedAs<T>();
    return [weak, method](Args... args) {
      if (auto self = weak.lock()) ((*self).*method)(std::forward<Args>(args)...);
    };
  }

 protected:
  // Focus changes, after the first responder has changed.
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}
};

}  // namespace ui
