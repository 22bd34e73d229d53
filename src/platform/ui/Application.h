#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/ApplicationDelegate.h"

namespace ui {

class Window;

// The application object: one per process, holding the delegate (and through it the window).
class Application {
 public:
  using DelegateFactory = std::function<std::shared_ptr<ApplicationDelegate>()>;

  static Application& shared();

  // The real program: loads the settings, runs on the real clock, launches with the delegate the
  // factory makes and runs the main run loop until terminate(). Returns the exit status.
  static int main(int argc, char** argv, DelegateFactory delegateFactory);

  // Makes the main window (full screen, an empty root screen), hands it to the delegate, and
  // calls didFinishLaunchingWithOptions. Returns its answer.
  bool launch(std::shared_ptr<ApplicationDelegate> delegate,
              const foundation::Json& launchOptions = {});

  std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
  template <class T>
  std::shared_ptr<T> delegateAs() const {
    return std::dynamic_pointer_cast<T>(delegate_);
  }
  std::shared_ptr<Window> keyWindow() const;

  enum class State { NotRunning, Active, Inactive, Background };
  State applicationState() const { return state_; }

  // Entry points other applications and the system use (tests and the simulator call them).
  bool handleOpenURL(const std::string& url);
  bool openURL(const std::string& url, const std::string& sourceApplication,
               const foundation::Json& annotation = {});
  void resignActive();
  void enterBackground();
  void enterForeground();
  void becomeActive();
  void terminate();
  bool isTerminated() const { return terminated_; }

  // The app asks the system to open a URL (another application). Recorded for tests; the
  // handler, when set, decides the answer (default: false, nothing installed).
  bool openURLOutside(const std::string& url);
  bool canOpenURL(const std::string& url) const;
  const std::vector<std::string>& openedURLs() const { return openedURLs_; }
  std::function<bool(const std::string& url)> urlOpener;

  bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
  void setNetworkActivityIndicatorVisible(bool visible) { networkActivity_ = visible; }

  // Drops the delegate, window and records (between tests).
  void reset();

 private:
  Application() = default;

  std::shared_ptr<ApplicationDelegate> delegate_;
  State state_ = State::NotRunning;
  bool terminated_ = false;
  bool networkActivity_ = false;
  std::vector<std::string> openedURLs_;
};

}  // namespace ui
