/*
 * Runs the app's lifecycle around one shared Application and its delegate. main loads the
 * settings, gives the main run loop a real clock and launches the delegate. It then runs the loop
 * in quarter-second slices until terminate sets the flag. Each lifecycle method sets the state
 * before telling the delegate, so the delegate reads the new state. URLs opened outward are
 * recorded and answered by the urlOpener hook. reset runs when the process state resets its
 * Application stage and drops the delegate, the windows and all of this state.
 */
#include "platform/ui/Application.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {

Application& Application::shared() {
  static Application application;
  return application;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::Application,
                                                    [] { Application::shared().reset(); });

int Application::main(int, char**, DelegateFactory delegateFactory) {
  foundation::Settings::current();  // loads the configuration
  foundation::RunLoop::main().setClock(std::make_shared<foundation::RealClock>());
  auto& app = shared();
  if (!delegateFactory) {
    foundation::Log::error("no application delegate");
    return 1;
  }
  app.launch(delegateFactory());
  while (!app.isTerminated()) foundation::RunLoop::main().runFor(0.25);
  return 0;
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate,
                         const foundation::Json& launchOptions) {
  delegate_ = std::move(delegate);
  terminated_ = false;
  // With no delegate, launch returns false and leaves the state as it was, apart from clearing the
  // terminated flag.
  if (!delegate_) return false;
  // The main window comes with an empty first screen, which the launch code usually replaces.
  auto window = std::make_shared<Window>(mainScreenBounds());
  window->setRootViewController(std::make_shared<ViewController>());
  delegate_->setWindow(window);
  // During launch the state is Inactive while didFinishLaunchingWithOptions runs, then Active for
  // didBecomeActive. The launch answer is returned either way.
  state_ = State::Inactive;
  // The local copy keeps the delegate alive if a callback replaces or clears delegate_.
  auto keep = delegate_;
  bool answer = keep->didFinishLaunchingWithOptions(*this, launchOptions);
  state_ = State::Active;
  keep->applicationDidBecomeActive(*this);
  return answer;
}

std::shared_ptr<Window> Application::keyWindow() const {
  // A key window comes first; otherwise the delegate's window is used, or null when there is no
  // delegate.
  if (auto key = Window::keyWindow()) return key;
  return delegate_ ? delegate_->window() : nullptr;
}

bool Application::handleOpenURL(const std::string& url) {
  auto d = delegate_;
  return d ? d->handleOpenURL(*this, url) : false;
}

bool Application::openURL(const std::string& url, const std::string& sourceApplication,
                          const foundation::Json& annotation) {
  auto d = delegate_;
  return d ? d->openURL(*this, url, sourceApplication, annotation) : false;
}

void Application::resignActive() {
  state_ = State::Inactive;
  if (auto d = delegate_) d->applicationWillResignActive(*this);
}

void Application::enterBackground() {
  state_ = State::Background;
  if (auto d = delegate_) d->applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
  state_ = State::Inactive;
  if (auto d = delegate_) d->applicationWillEnterForeground(*this);
}

void Application::becomeActive() {
  state_ = State::Active;
  if (auto d = delegate_) d->applicationDidBecomeActive(*this);
}

void Application::terminate() {
  // The delegate hears of termination before the flag ends main's loop.
  if (auto d = delegate_) d->applicationWillTerminate(*this);
  terminated_ = true;
}

bool Application::openURLOutside(const std::string& url) {
  // Every attempt is recorded, even when there is no opener, while canOpenURL records nothing.
  // Without an opener, both return false.
  openedURLs_.push_back(url);
  return urlOpener ? urlOpener(url) : false;
}

bool Application::canOpenURL(const std::string& url) const {
  return urlOpener ? urlOpener(url) : false;
}

void Application::reset() {
  auto delegate = std::move(delegate_);
  delegate_.reset();
  // The delegate's window is cleared before all the windows are reset.
  if (delegate) delegate->setWindow(nullptr);
  delegate.reset();
  Window::resetWindows();
  state_ = State::NotRunning;
  terminated_ = false;
  networkActivity_ = false;
  openedURLs_.clear();
  urlOpener = {};
}

}  // namespace ui
