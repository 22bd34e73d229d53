#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.h"

namespace ui {

class Application;
class Window;

// The application's delegate. The platform makes the main window (with an empty root screen) and
// sets it here before launching finishes. Every call has a default.
class ApplicationDelegate : public std::enable_shared_from_this<ApplicationDelegate> {
 public:
  virtual ~ApplicationDelegate() = default;

  const std::shared_ptr<Window>& window() const { return window_; }
  void setWindow(std::shared_ptr<Window> window) { window_ = std::move(window); }

  virtual bool didFinishLaunchingWithOptions(Application& /*application*/,
                                             const foundation::Json& /*launchOptions*/) {
    return true;
  }
  // Another application hands a URL back (older and newer entry points).
  virtual bool handleOpenURL(Application& /*application*/, const std::string& /*url*/) {
    return false;
  }
  virtual bool openURL(Application& /*application*/, const std::string& /*url*/,
                       const std::string& /*sourceApplication*/,
                       const foundation::Json& /*annotation*/) {
    return false;
  }

  // Lifecycle.
  virtual void applicationWillResignActive(Application& /*application*/) {}
  virtual void applicationDidEnterBackground(Application& /*application*/) {}
  virtual void applicationWillEnterForeground(Application& /*application*/) {}
  virtual void applicationDidBecomeActive(Application& /*application*/) {}
  virtual void applicationWillTerminate(Application& /*application*/) {}

 private:
  std::shared_ptr<Window> window_;
};

}  // namespace ui
