#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/UI.h"

namespace ui {
class CollectionView;
class SearchBar;
class TableView;
class TableViewCell;
}  // namespace ui

// Drives a headless application the way a user would: launches it on a manual clock with a
// temporary data folder, taps, types, answers alerts, advances time and reads the window.
// One harness per test: it puts the platform's process-wide state back as a fresh process has it
// (foundation::ProcessState: the run loop's queue, the application and its window, observers,
// stand-ins, caches) when it starts and again when it is destroyed, and then removes its data
// folder.
//
// Input helpers refuse what a user could not do (a hidden, covered, disabled or non-interactive
// view; a tap while an alert is up) and then fail the running test with a message saying why,
// and return false.
class AppHarness {
 public:
  struct Options {
    // The scripted server's base URL (Settings::serverBaseUrl); empty: a closed local port.
    std::string baseUrl;
    double screenWidth = 375;
    double screenHeight = 667;
    std::string deviceId = "5B0B7A8C-2E4F-4A61-9D3C-7F1E2D3C4B5A";
    // The bundle folder (images/, layouts/); empty: the repository's resources.
    std::string resourcesDir;
    // Settings::launchDelay (the launch sleep), 0 by default so launching takes no clock time.
    double launchDelay = 0;
  };

  AppHarness();
  explicit AppHarness(Options options);
  explicit AppHarness(const std::string& baseUrl);
  ~AppHarness();
  AppHarness(const AppHarness&) = delete;
  AppHarness& operator=(const AppHarness&) = delete;

  // Launching.
  // Launches the application with `delegate` (didFinishLaunchingWithOptions runs) and runs what
  // is due. Returns the delegate's answer.
  bool launch(std::shared_ptr<ui::ApplicationDelegate> delegate);
  template <class D>
  std::shared_ptr<D> launch() {
    auto delegate = std::make_shared<D>();
    launch(delegate);
    return delegate;
  }
  // For platform tests: a launched application whose window shows `root`, key and visible.
  void host(std::shared_ptr<ui::ViewController> root);
  // The same with `root` inside a new navigation controller, which it returns.
  std::shared_ptr<ui::NavigationController> hostInNavigation(
      std::shared_ptr<ui::ViewController> root);

  std::shared_ptr<ui::Window> window() const;
  const std::string& dataDir() const { return dataDir_; }
  const std::shared_ptr<foundation::ManualClock>& clock() const { return clock_; }

  // Time.
  void advance(double seconds);
  // Runs due and posted work (waiting for other threads, such as HTTP answers) until `predicate`
  // holds or `realTimeLimit` seconds of wall time pass; the clock does not move. Fails the test
  // with `what` when the limit passes.
  bool runUntil(const std::function<bool()>& predicate, double realTimeLimit = 5.0,
                const std::string& what = "condition");
  void runPending();
  // Runs until every request sent so far has been answered and its completion has run, with or
  // without the window overlay (the clock does not move).
  bool settle(double realTimeLimit = 10.0);

  // Input.
  bool tap(const std::shared_ptr<ui::View>& view);
  bool tapAt(ui::Point pointInWindow);
  // A finger put down (and later lifted) at a point, for what a screen shows while it is down.
  bool touchDown(ui::Point pointInWindow);
  bool touchUp();
  // Taps the visible view that shows `text` (a label's text, a button's title).
  bool tapText(const std::string& text);
  // Focuses the field (a tap, unless it is the first responder already, which a hidden field can
  // be) and types `text` one character at a time.
  bool type(const std::shared_ptr<ui::TextField>& field, const std::string& text);
  bool type(const std::shared_ptr<ui::TextView>& textView, const std::string& text);
  // Focuses the field and deletes its text one character at a time.
  bool clear(const std::shared_ptr<ui::TextField>& field);
  // Types into the visible field with that placeholder, replacing what it holds (clear(), then
  // type()); false without such a field.
  bool typeInto(const std::string& placeholder, const std::string& text);
  // Ends editing in the window (the keyboard closes).
  void dismissKeyboard();

  // Alerts and sheets (the front one answers).
  std::vector<std::shared_ptr<ui::AlertView>> alerts() const;
  std::shared_ptr<ui::AlertView> topAlert() const;
  bool pressAlertButton(const std::string& title);
  bool pressAlertButton(int index);
  std::vector<std::shared_ptr<ui::ActionSheet>> actionSheets() const;
  bool pressSheetButton(const std::string& title);
  bool pressSheetButton(int index);

  // Overlays: the progress overlays shown (not hidden) among the direct subviews of `view`, and
  // of the window. toastTexts gives the texts of the text-only ones.
  std::vector<std::shared_ptr<ui::ProgressHUD>> toasts(const std::shared_ptr<ui::View>& view) const;
  std::vector<std::string> toastTexts(const std::shared_ptr<ui::View>& view) const;
  std::vector<std::shared_ptr<ui::ProgressHUD>> windowOverlays() const;

  // Screens.
  // The screen on top: the selected tab's stack top, a stack's top, or the root screen.
  std::shared_ptr<ui::ViewController> topViewController() const;
  template <class T>
  std::shared_ptr<T> top() const {
    return std::dynamic_pointer_cast<T>(topViewController());
  }
  std::shared_ptr<ui::TabBarController> tabBarController() const;
  int selectedTab() const;  // -1 without a tab bar controller
  std::shared_ptr<ui::NavigationController> currentNavigationController() const;
  // Taps the back button (the left item or the platform's back button) of the current stack.
  bool tapBack();
  // Taps the tab at `index` in the tab bar (refused while the bar is hidden).
  bool tapTab(int index);

  // Finding, in the window's visible tree (hidden and transparent subtrees are skipped).
  std::shared_ptr<ui::View> findByText(const std::string& text) const;
  std::shared_ptr<ui::Label> findLabel(const std::string& text) const;
  std::shared_ptr<ui::Button> findButton(const std::string& title) const;
  std::shared_ptr<ui::TextField> findField(const std::string& placeholder) const;
  std::vector<std::shared_ptr<ui::View>> findAll(
      const std::function<bool(const ui::View&)>& predicate) const;
  template <class T>
  std::vector<std::shared_ptr<T>> findAllOf() const {
    std::vector<std::shared_ptr<T>> out;
    for (auto& v : findAll([](const ui::View& v) { return dynamic_cast<const T*>(&v) != nullptr; }))
      out.push_back(std::static_pointer_cast<T>(v));
    return out;
  }
  // Every text the visible tree shows (labels, titles, fields, the navigation title).
  std::vector<std::string> visibleTexts() const;
  bool isShowing(const std::string& text) const { return findByText(text) != nullptr; }

  // The window's tree as text.
  std::string dump() const;

  // Lists and scrolling (AppHarnessLists.cpp)
  // A finger drag that moves `scrollView`'s content offset to `toOffset` through ten intermediate
  // offsets, then lets go without speed and lets it settle (a paging view snaps to the nearest
  // page; the clock moves on until didEndDecelerating has been told).
  bool drag(const std::shared_ptr<ui::ScrollView>& scrollView, ui::Point toOffset);
  // Pulls the content down past its top by more than a refresh header's height and lets go (the
  // header's action runs), or up past its end by more than a load-more footer's height.
  bool pullDown(const std::shared_ptr<ui::ScrollView>& scrollView);
  bool pullUp(const std::shared_ptr<ui::ScrollView>& scrollView);
  // Scrolls the row into view (as a finger would), then taps it where no control inside it takes
  // the tap.
  bool tapRow(const std::shared_ptr<ui::TableView>& table, int section, int row);
  // The row's cell, scrolled into view first; null (and a failure) for a row that is not there.
  std::shared_ptr<ui::TableViewCell> cell(const std::shared_ptr<ui::TableView>& table, int section,
                                          int row);
  // The same for a collection's item.
  bool tapItem(const std::shared_ptr<ui::CollectionView>& collection, int item, int section = 0);
  // Types into the search bar's field (a tap on it first when it is not editing), clears it with
  // the field's clear button, taps its cancel button.
  bool typeSearch(const std::shared_ptr<ui::SearchBar>& searchBar, const std::string& text);
  bool clearSearch(const std::shared_ptr<ui::SearchBar>& searchBar);
  bool tapSearchCancel(const std::shared_ptr<ui::SearchBar>& searchBar);

 private:
  void setUp(Options options);
  bool refuse(const std::string& message) const;
  // Gives `input` (a field or text view) the keyboard with a tap unless it has it; refuses, for
  // `call` ("type \"...\"", "clear"), when it does not take it.
  bool focus(const std::shared_ptr<ui::View>& input, const std::string& call);
  // A finger put down on `scrollView` (refused for `call`, "drag of ...", when it cannot reach it
  // or the view does not scroll), then moved in steps until the content offset is `toOffset`.
  bool fingerDown(const std::shared_ptr<ui::ScrollView>& scrollView, const std::string& call);
  void moveFinger(const std::shared_ptr<ui::ScrollView>& scrollView, ui::Point toOffset);
  // The pull of pullDown and pullUp: to `targetY`, then let go; refused when the content did not
  // get there.
  bool pullTo(const std::shared_ptr<ui::ScrollView>& scrollView, const std::string& call,
              double targetY);

  Options options_;
  std::string dataDir_;
  std::shared_ptr<foundation::ManualClock> clock_;
};
