/*
 * Finds the application window, taking the delegate's window before the main window, and adds
 * progress overlays to it or takes them down. Taking one down has two steps: the newest overlay is
 * hidden at once, and a delayed main-queue task later removes whatever overlay is oldest at that
 * moment.
 */
#include "net/ProgressOverlay.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"

namespace velmorta {
namespace {

// Gives the delegate's window when it has one, else the main window; when both are null, showHUD
// returns null and dissmiss does nothing.
std::shared_ptr<ui::Window> applicationWindow() {
  if (auto delegate = ui::Application::shared().delegate(); delegate && delegate->window())
    return delegate->window();
  return ui::Window::mainWindow();
}

}  // namespace

std::shared_ptr<ui::ProgressHUD> ProgressOverlay::showHUD() {
  auto window = applicationWindow();
  if (!window) return nullptr;
  return ui::ProgressHUD::showHUDAddedTo(window, true);
}

void ProgressOverlay::dissmiss() {
  auto window = applicationWindow();
  if (!window) return;
  auto newest = ui::ProgressHUD::HUDForView(window);
  std::weak_ptr<ui::Window> weakWindow = window;
  // Holds the window only weakly and reads its overlays when it runs, so it may remove a different
  // overlay than `newest`.
  foundation::mainQueue().after(kRemovalDelay, [weakWindow] {
    auto window = weakWindow.lock();
    if (!window) return;
    auto huds = ui::ProgressHUD::allHUDsForView(window);
    if (huds.empty()) return;
    huds.front()->hide(false);
    huds.front()->removeFromSuperview();
  });
  if (newest) {
    newest->setRemoveFromSuperViewOnHide(true);
    newest->hide(true);
  }
}

}  // namespace velmorta
