/*
 * Drives the app's screens in tests the way a finger and a keyboard would, on a manual clock.
 * setUp resets the process-wide platform state and makes a fresh temporary data folder. It
 * installs Settings that point at that folder and at the chosen server, puts a ManualClock on the
 * main run loop, and loads user defaults from the folder; the destructor resets the state again
 * and removes the folder. Input methods first check that their target can be reached in the key
 * window, report the reason as a test failure and return false when it cannot, and run pending
 * run-loop work after each step so its effects can be seen at once. Finders lay the window out and
 * search only visible views, and the screen helpers walk tab and navigation controllers down to
 * the top screen.
 */
#include "support/AppHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "net/MHAsiNetworkHandler.h"
#include "platform/foundation/DeviceIdentifier.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"

#ifndef VELMORTA_HARNESS_RESOURCES_DIR
// Used when neither the build nor Options names a resources folder.
#define VELMORTA_HARNESS_RESOURCES_DIR "resources"
#endif

using foundation::RunLoop;

namespace {

// Platform state that outlives a test unless put back: every singleton joins the process state
// where it is defined.
void resetPlatform() {
  // One reset clears every singleton that joined the process state; setUp and the destructor both
  // rely on it.
  foundation::ProcessState::shared().reset();
}

// A view that shows `text` itself (a toast's text is read through toasts()).
std::function<bool(const ui::View&)> showsText(const std::string& text) {
  // Progress HUDs are skipped, so a toast with the same text is never the match.
  return [text](const ui::View& v) {
    return dynamic_cast<const ui::ProgressHUD*>(&v) == nullptr && ui::shownText(v) == text;
  };
}

// Splits UTF-8 text into characters by the lead byte: 0xF0 and up starts four bytes, 0xE0 and up
// three, 0xC0 and up two, anything else one. For example, a three-byte character followed by "a"
// gives two pieces. If the text ends inside a character, substr returns what is left and the loop
// ends.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace

AppHarness::AppHarness() {
  setUp(Options());
}

AppHarness::AppHarness(Options options) {
  setUp(std::move(options));
}

// Only the server base changes; every other option keeps its default.
AppHarness::AppHarness(const std::string& baseUrl) {
  Options options;
  options.baseUrl = baseUrl;
  setUp(std::move(options));
}

void AppHarness::setUp(Options options) {
  options_ = std::move(options);
  // The reset comes before anything is installed, so state left by an earlier harness cannot mix
  // in.
  resetPlatform();
  // mkdtemp replaces the XXXXXX in place with a unique suffix. If it fails, dataDir_ stays empty
  // and the destructor removes nothing.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "velmorta-harness-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data())) dataDir_ = made;

  foundation::Settings settings;
  settings.dataDir = dataDir_;
  settings.resourcesDir =
      options_.resourcesDir.empty() ? VELMORTA_HARNESS_RESOURCES_DIR : options_.resourcesDir;
  // Without a scripted server, requests go to a port where nothing listens, so a test never
  // reaches a service that happens to run on this machine.
  settings.serverBaseUrl = options_.baseUrl.empty() ? "http://127.0.0.1:1/bapp" : options_.baseUrl;
  settings.screenWidth = options_.screenWidth;
  settings.screenHeight = options_.screenHeight;
  settings.launchDelay = options_.launchDelay;
  foundation::Settings::setCurrent(settings);

  // The clock starts at 1000 seconds and moves only when the test moves it, so timers fire when
  // the test says.
  clock_ = std::make_shared<foundation::ManualClock>(1000.0);
  RunLoop::main().setClock(clock_);
  // Defaults are loaded from this harness's own new folder, not from one shared between harnesses.
  foundation::UserDefaults::standard().load(dataDir_);
  foundation::DeviceIdentifier::setForTesting(options_.deviceId);
}

AppHarness::~AppHarness() {
  resetPlatform();
  if (!dataDir_.empty()) {
    std::error_code error;
    // A removal error is caught in error, so teardown never throws.
    std::filesystem::remove_all(dataDir_, error);
  }
}

bool AppHarness::settle(double realTimeLimit) {
  // Runs the loop until the network handler reports idle, for at most realTimeLimit of wall time;
  // on a timeout, the failure names what was awaited.
  return runUntil([] { return velmorta::MHAsiNetworkHandler::sharedInstance()->isIdle(); },
                  realTimeLimit, "every request answered");
}

bool AppHarness::refuse(const std::string& message) const {
  // The failure is non-fatal and false is returned, so callers can wrap helpers in ASSERT_TRUE and
  // still see the reason.
  ADD_FAILURE() << message;
  return false;
}

// Launching ---------------------------------------------------------------------------------

bool AppHarness::launch(std::shared_ptr<ui::ApplicationDelegate> delegate) {
  bool answer = ui::Application::shared().launch(std::move(delegate));
  // Work posted during launch runs before returning, so the first screen is in place.
  runPending();
  return answer;
}

void AppHarness::host(std::shared_ptr<ui::ViewController> root) {
  // A bare delegate launches the application so that a key window exists to take the root.
  ui::Application::shared().launch(std::make_shared<ui::ApplicationDelegate>());
  auto w = window();
  w->setRootViewController(std::move(root));
  w->makeKeyAndVisible();
  runPending();
}

std::shared_ptr<ui::NavigationController> AppHarness::hostInNavigation(
    std::shared_ptr<ui::ViewController> root) {
  auto nav = ui::NavigationController::create(std::move(root));
  host(nav);
  return nav;
}

std::shared_ptr<ui::Window> AppHarness::window() const {
  return ui::Application::shared().keyWindow();
}

// Time --------------------------------------------------------------------------------------

void AppHarness::advance(double seconds) {
  RunLoop::main().advance(seconds);
}

bool AppHarness::runUntil(const std::function<bool()>& predicate, double realTimeLimit,
                          const std::string& what) {
  bool met = RunLoop::main().runUntil(predicate, realTimeLimit);
  if (!met) ADD_FAILURE() << "timed out waiting for " << what;
  return met;
}

void AppHarness::runPending() {
  RunLoop::main().runPending();
}

// Input -------------------------------------------------------------------------------------

bool AppHarness::tap(const std::shared_ptr<ui::View>& view) {
  if (!view) return refuse("tap: no such view");
  auto w = window();
  if (!w) return refuse("tap: no window");
  const std::string what = ui::ViewDump::line(*view);
  // Any alert or sheet blocks a tap. The message names the last alert, or the last sheet when no
  // alert is up.
  if (w->hasModal()) {
    std::string up = !w->alerts().empty() ? w->alerts().back()->description()
                                          : w->actionSheets().back()->description();
    return refuse("tap on " + what + " refused: an alert or sheet is up: " + up);
  }
  // Layout runs first, so window membership, frames and hit testing reflect the current state.
  w->layoutTree();
  if (view->window() != w) return refuse("tap on " + what + " refused: it is not in the window");
  // Walks from the view up through its superviews. Any of them hidden, or with alpha below 0.01,
  // blocks the tap, and the message says which one.
  for (auto v = view; v; v = v->superview()) {
    if (v->isEffectivelyHidden() || v->alpha() < 0.01) {
      std::string who = v == view ? "it is" : "its superview " + ui::ViewDump::line(*v) + " is";
      return refuse("tap on " + what + " refused: " + who + " hidden or transparent");
    }
  }
  if (auto control = std::dynamic_pointer_cast<ui::Control>(view);
      control && !control->isEnabled()) {
    return refuse("tap on " + what + " refused: it is disabled");
  }
  // The touch point is the view's centre, converted to window coordinates.
  ui::Point centre = view->convertPointToView(view->bounds().center(), nullptr);
  auto hit = w->viewAtPoint(centre);
  if (!hit)
    return refuse("tap on " + what + " refused: nothing takes touches at " + ui::toString(centre));
  // The hit must be the view or something inside it. If the hit is an ancestor instead, the view
  // itself takes no touches; any other hit means the view is covered.
  if (hit != view && !hit->isDescendantOfView(view.get())) {
    if (view->isDescendantOfView(hit.get())) {
      return refuse("tap on " + what + " refused: it does not take touches (the tap reaches " +
                    ui::ViewDump::line(*hit) + ")");
    }
    return refuse("tap on " + what + " refused: it is covered by " + ui::ViewDump::line(*hit));
  }
  // Only after every check does the window receive the tap.
  w->tap(centre);
  runPending();
  return true;
}

bool AppHarness::tapAt(ui::Point point) {
  auto w = window();
  if (!w) return refuse("tapAt: no window");
  if (w->hasModal())
    return refuse("tapAt " + ui::toString(point) + " refused: an alert or sheet is up");
  // No view is checked here; the window's own tap result decides.
  if (!w->tap(point))
    return refuse("tapAt " + ui::toString(point) + ": nothing takes touches there");
  runPending();
  return true;
}

bool AppHarness::touchDown(ui::Point point) {
  auto w = window();
  if (!w) return refuse("touchDown: no window");
  if (w->hasModal())
    return refuse("touchDown " + ui::toString(point) + " refused: an alert or sheet is up");
  // The window also refuses a second touchDown while a finger is already down.
  if (!w->touchDown(point)) {
    return refuse("touchDown " + ui::toString(point) +
                  ": nothing takes touches there (or a finger is down)");
  }
  runPending();
  return true;
}

bool AppHarness::touchUp() {
  auto w = window();
  if (!w || !w->touchUp()) return refuse("touchUp: no finger is down");
  runPending();
  return true;
}

bool AppHarness::tapText(const std::string& text) {
  auto w = window();
  if (!w) return refuse("tapText: no window");
  // The front-most one a finger reaches on the screen, as the script's `tap` picks it.
  const auto target = ui::findReachable(w, showsText(text));
  if (target.view) return tap(target.view);
  // An empty refusal means nothing visible matched; otherwise the finder's reason for not reaching
  // the match is reported.
  if (target.refusal.empty()) return refuse("tapText: nothing visible shows \"" + text + "\"");
  return refuse("tapText \"" + text + "\": " + target.refusal);
}

bool AppHarness::focus(const std::shared_ptr<ui::View>& input, const std::string& call) {
  // Taps only when the view is not yet first responder, and fails if the tap does not give it the
  // keyboard.
  if (input->isFirstResponder()) return true;
  if (!tap(input)) return false;
  if (input->isFirstResponder()) return true;
  return refuse(call + ": " + ui::ViewDump::line(*input) + " did not take the keyboard");
}

bool AppHarness::type(const std::shared_ptr<ui::TextField>& field, const std::string& text) {
  const std::string call = "type \"" + text + "\"";
  if (!field) return refuse(call + ": no such field");
  if (!focus(field, call)) return false;
  // Inserts one character at a time and runs pending work after each, so per-keystroke handlers
  // see every step: "ab" makes two insertText calls.
  for (const auto& ch : characters(text)) {
    field->insertText(ch);
    runPending();
  }
  return true;
}

bool AppHarness::type(const std::shared_ptr<ui::TextView>& textView, const std::string& text) {
  const std::string call = "type \"" + text + "\"";
  if (!textView) return refuse(call + ": no such text view");
  if (!focus(textView, call)) return false;
  for (const auto& ch : characters(text)) {
    textView->insertText(ch);
    runPending();
  }
  return true;
}

bool AppHarness::clear(const std::shared_ptr<ui::TextField>& field) {
  if (!field) return refuse("clear: no such field");
  if (!focus(field, "clear")) return false;
  while (!field->text().empty() && field->deleteBackward()) runPending();
  return true;
}

bool AppHarness::typeInto(const std::string& placeholder, const std::string& text) {
  auto field = findField(placeholder);
  if (!field) return refuse("type into \"" + placeholder + "\": no such field");
  // Existing text is cleared first. An empty text then leaves the field empty without typing.
  if (!field->text().empty() && !clear(field)) return false;
  return text.empty() || type(field, text);
}

void AppHarness::dismissKeyboard() {
  // Editing is ended on the whole window, whichever view holds the keyboard.
  if (auto w = window()) w->endEditing(true);
  runPending();
}

// Alerts and sheets -------------------------------------------------------------------------

std::vector<std::shared_ptr<ui::AlertView>> AppHarness::alerts() const {
  auto w = window();
  return w ? w->alerts() : std::vector<std::shared_ptr<ui::AlertView>>{};
}

std::shared_ptr<ui::AlertView> AppHarness::topAlert() const {
  auto all = alerts();
  // The last alert in the window's list is taken as the top one, and only it is pressed.
  return all.empty() ? nullptr : all.back();
}

bool AppHarness::pressAlertButton(const std::string& title) {
  auto alert = topAlert();
  if (!alert) return refuse("pressAlertButton \"" + title + "\": no alert is up");
  int index = alert->indexOfButton(title);
  // indexOfButton gives a negative index for an unknown title.
  if (index < 0)
    return refuse("pressAlertButton: alert " + alert->description() + " has no \"" + title + "\"");
  alert->pressButtonAtIndex(index);
  runPending();
  return true;
}

bool AppHarness::pressAlertButton(int index) {
  auto alert = topAlert();
  if (!alert) return refuse("pressAlertButton " + std::to_string(index) + ": no alert is up");
  // Pressing by index fails when the alert has no button at that index.
  if (!alert->pressButtonAtIndex(index)) {
    return refuse("pressAlertButton: alert " + alert->description() + " has no button " +
                  std::to_string(index));
  }
  runPending();
  return true;
}

std::vector<std::shared_ptr<ui::ActionSheet>> AppHarness::actionSheets() const {
  auto w = window();
  return w ? w->actionSheets() : std::vector<std::shared_ptr<ui::ActionSheet>>{};
}

bool AppHarness::pressSheetButton(const std::string& title) {
  auto sheets = actionSheets();
  if (sheets.empty()) return refuse("pressSheetButton \"" + title + "\": no action sheet is up");
  // As with alerts, only the last sheet is searched and pressed.
  int index = sheets.back()->indexOfButton(title);
  if (index < 0) {
    return refuse("pressSheetButton: sheet " + sheets.back()->description() + " has no \"" + title +
                  "\"");
  }
  sheets.back()->pressButtonAtIndex(index);
  runPending();
  return true;
}

bool AppHarness::pressSheetButton(int index) {
  auto sheets = actionSheets();
  if (sheets.empty()) return refuse("pressSheetButton: no action sheet is up");
  if (!sheets.back()->pressButtonAtIndex(index)) {
    return refuse("pressSheetButton: sheet " + sheets.back()->description() + " has no button " +
                  std::to_string(index));
  }
  runPending();
  return true;
}

// Overlays ----------------------------------------------------------------------------------

std::vector<std::shared_ptr<ui::ProgressHUD>> AppHarness::toasts(
    const std::shared_ptr<ui::View>& view) const {
  std::vector<std::shared_ptr<ui::ProgressHUD>> out;
  if (!view) return out;
  for (const auto& hud : ui::ProgressHUD::allHUDsForView(view)) {
    // Only HUDs that are showing and in text mode count, so a spinner on the same view is left
    // out.
    if (hud->isShowing() && hud->mode() == ui::ProgressHUDMode::Text) out.push_back(hud);
  }
  return out;
}

std::vector<std::string> AppHarness::toastTexts(const std::shared_ptr<ui::View>& view) const {
  std::vector<std::string> out;
  for (const auto& hud : toasts(view)) out.push_back(hud->labelText());
  return out;
}

std::vector<std::shared_ptr<ui::ProgressHUD>> AppHarness::windowOverlays() const {
  std::vector<std::shared_ptr<ui::ProgressHUD>> out;
  auto w = window();
  if (!w) return out;
  for (const auto& hud : ui::ProgressHUD::allHUDsForView(w)) {
    // Unlike toasts, any showing HUD on the window counts, whatever its mode.
    if (hud->isShowing()) out.push_back(hud);
  }
  return out;
}

// Screens -----------------------------------------------------------------------------------

std::shared_ptr<ui::ViewController> AppHarness::topViewController() const {
  auto w = window();
  auto vc = w ? w->rootViewController() : nullptr;
  // Follows the selected tab and the navigation top down from the root. It stops at a screen that
  // is neither, or at a container with nothing selected or pushed, which is then returned; a tab
  // bar over a navigation stack over a list gives the list.
  while (vc) {
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(vc)) {
      auto selected = tabs->selectedViewController();
      if (!selected) break;
      vc = selected;
    } else if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(vc)) {
      auto top = nav->topViewController();
      if (!top) break;
      vc = top;
    } else {
      break;
    }
  }
  return vc;
}

std::shared_ptr<ui::TabBarController> AppHarness::tabBarController() const {
  auto w = window();
  return w ? std::dynamic_pointer_cast<ui::TabBarController>(w->rootViewController()) : nullptr;
}

int AppHarness::selectedTab() const {
  auto tabs = tabBarController();
  // -1 when the root is not a tab bar controller or there is no window.
  return tabs ? tabs->selectedIndex() : -1;
}

std::shared_ptr<ui::NavigationController> AppHarness::currentNavigationController() const {
  auto top = topViewController();
  return top ? top->navigationController() : nullptr;
}

bool AppHarness::tapBack() {
  auto nav = currentNavigationController();
  if (!nav) return refuse("tapBack: the top screen is in no navigation stack");
  // The back button is the navigation bar's left view. It goes through tap, so it must be
  // reachable like any other view.
  auto back = nav->navigationBar()->leftView();
  if (!back) return refuse("tapBack: the navigation bar shows no back button");
  return tap(back);
}

bool AppHarness::tapTab(int index) {
  auto tabs = tabBarController();
  if (!tabs) return refuse("tapTab: no tab bar controller");
  auto bar = tabs->tabBar();
  // Tabs are indexed from 0 to one less than the number of items.
  if (index < 0 || index >= static_cast<int>(bar->items().size())) {
    return refuse("tapTab: no tab " + std::to_string(index));
  }
  if (bar->isEffectivelyHidden()) return refuse("tapTab: the tab bar is hidden");
  ui::Rect item = bar->frameForItem(static_cast<std::size_t>(index));
  // Taps the centre of the item's frame in window coordinates, so whatever covers the tab gets the
  // touch instead.
  return tapAt(bar->convertPointToView(item.center(), nullptr));
}

// Finding -----------------------------------------------------------------------------------

std::vector<std::shared_ptr<ui::View>> AppHarness::findAll(
    const std::function<bool(const ui::View&)>& predicate) const {
  auto w = window();
  if (!w) return {};
  // Layout runs first, so visibility is judged on current frames.
  w->layoutTree();
  return ui::findVisible(w, predicate);
}

std::shared_ptr<ui::View> AppHarness::findByText(const std::string& text) const {
  auto all = findAll(showsText(text));
  // The first match in findVisible's order is taken when several views show the same text.
  return all.empty() ? nullptr : all.front();
}

std::shared_ptr<ui::Label> AppHarness::findLabel(const std::string& text) const {
  auto all = findAll([&](const ui::View& v) {
    auto* label = dynamic_cast<const ui::Label*>(&v);
    return label && label->text() == text;
  });
  // The predicate has already checked the type, so the cast holds.
  return all.empty() ? nullptr : std::static_pointer_cast<ui::Label>(all.front());
}

std::shared_ptr<ui::Button> AppHarness::findButton(const std::string& title) const {
  auto all = findAll([&](const ui::View& v) {
    auto* button = dynamic_cast<const ui::Button*>(&v);
    return button && button->currentTitle() == title;
  });
  return all.empty() ? nullptr : std::static_pointer_cast<ui::Button>(all.front());
}

std::shared_ptr<ui::TextField> AppHarness::findField(const std::string& placeholder) const {
  auto all = findAll([&](const ui::View& v) {
    auto* field = dynamic_cast<const ui::TextField*>(&v);
    return field && field->placeholder() == placeholder;
  });
  return all.empty() ? nullptr : std::static_pointer_cast<ui::TextField>(all.front());
}

std::vector<std::string> AppHarness::visibleTexts() const {
  std::vector<std::string> out;
  // Views that show no text are left out.
  for (const auto& v : findAll([](const ui::View& v) { return !ui::shownText(v).empty(); })) {
    out.push_back(ui::shownText(*v));
  }
  return out;
}

std::string AppHarness::dump() const {
  auto w = window();
  if (!w) return "(no window)\n";
  w->layoutTree();
  std::string out = w->dump();
  // Alerts and sheets are appended after the view tree, one line each.
  for (const auto& alert : w->alerts()) out += "Alert " + alert->description() + "\n";
  for (const auto& sheet : w->actionSheets()) out += "ActionSheet " + sheet->description() + "\n";
  return out;
}
