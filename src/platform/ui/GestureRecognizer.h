#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/Geometry.h"

namespace ui {

class GestureRecognizer;
class View;

enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& /*recognizer*/,
                                                   const Touch& /*touch*/) {
    return true;
  }
};

// Turns touches on its view (or the view's subviews) into actions. The view owns its recognisers;
// a recogniser's view is a weak link.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using RecognizerAction =
      std::function<void(const std::shared_ptr<GestureRecognizer>& recognizer)>;

  GestureRecognizer() = default;
  // The usual "init with target and action" in one step.
  GestureRecognizer(std::weak_ptr<const void> target, const std::string& actionName,
                    RecognizerAction action);
  virtual ~GestureRecognizer() = default;

  // As for controls: runs only while the target lives; the same target and name once.
  void addTarget(std::weak_ptr<const void> target, const std::string& actionName,
                 RecognizerAction action);
  std::vector<std::string> actionNames() const;

  std::shared_ptr<View> view() const { return view_.lock(); }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
  GestureRecognizerState state() const { return state_; }
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  // Or, instead of a delegate, a test of its own.
  std::function<bool(const Touch& touch)> shouldReceiveTouch;

  // The location of the recognised touch in `view`'s coordinates.
  Point locationInView(const View* view) const;

  // Input: whether this recogniser takes part in a touch that began at `touch`, and whether a
  // finished tap (touch down and up) is recognised by it. The window calls these.
  bool receives(const Touch& touch);
  virtual bool recognizesTap(const Touch& /*began*/, const Touch& /*ended*/) { return false; }
  // Sends the actions (recognised).
  void fire(const Touch& touch);

  virtual std::string kind() const { return "GestureRecognizer"; }

 private:
  friend class View;
  struct Registration {
    std::weak_ptr<const void> target;
    const void* targetKey = nullptr;
    bool hasTarget = false;
    std::string name;
    RecognizerAction action;
  };

  std::weak_ptr<View> view_;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  GestureRecognizerState state_ = GestureRecognizerState::Possible;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  std::vector<Registration> targets_;
  Touch lastTouch_;
};

}  // namespace ui
