#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class ActionSheet;
class AlertView;
class GestureRecognizer;
class ViewController;

// The window: the root screen's view at the bottom, overlays (progress overlays, menus) above it
// as further subviews, alerts and action sheets as records on top of everything. Input enters the
// app here.
class Window : public View {
 public:
  Window();
  explicit Window(const Rect& frame);
  ~Window() override;
  std::string kind() const override { return "Window"; }

  std::shared_ptr<ViewController> rootViewController() const { return root_; }
  // Replaces the root: the old root disappears and the new one appears (while visible).
  void setRootViewController(std::shared_ptr<ViewController> controller);

  // Shows the window (the root appears) and makes it the key window.
  void makeKeyAndVisible();
  bool isKeyWindow() const;
  bool isVisible() const { return visible_; }
  // The key window, else the window made last (alerts and window overlays go there).
  static std::shared_ptr<Window> keyWindow();
  static std::shared_ptr<Window> mainWindow();

  // Alerts and action sheets that are up, oldest first; the last one is in front and takes the
  // input.
  const std::vector<std::shared_ptr<AlertView>>& alerts() const { return alerts_; }
  const std::vector<std::shared_ptr<ActionSheet>>& actionSheets() const { return sheets_; }
  bool hasModal() const { return !alerts_.empty() || !sheets_.empty(); }

  // Input (the test driver and the simulator), in window coordinates. A tap hit-tests, collects
  // the tap recognisers of the hit view and its superviews, delivers touch-began and touch-ended
  // (or cancelled when a recogniser took the tap) through the responder chain, then the
  // recognisers' actions. Refused (false) while an alert or sheet is up or when nothing is hit.
  bool tap(Point point);
  // The two halves of a tap, for what happens while the finger is down. touchDown is refused like
  // a tap; touchUp ends the touch where it began (false when none is down).
  bool touchDown(Point point);
  bool touchUp();
  bool isTouchDown() const { return touchView_ != nullptr; }
  // The hit view at a point, after a layout pass (null while a modal is up).
  std::shared_ptr<View> viewAtPoint(Point point);
  // Typing goes to the first responder (a text field or text view); false when there is none.
  bool typeText(const std::string& text);
  bool deleteBackward();
  // The keyboard's return key: a text field reports it, a text view takes a new line.
  bool pressReturn();

  // Runs every pending layout pass now (before input and dumps).
  void layoutTree();

  // View
  std::shared_ptr<Responder> nextResponder() const override { return nullptr; }
  std::string describeProperties() const override;

  // Alert and sheet records (AlertView::show, ActionSheet::showInView).
  void addAlert(std::shared_ptr<AlertView> alert);
  void removeAlert(const AlertView* alert);
  void addActionSheet(std::shared_ptr<ActionSheet> sheet);
  void removeActionSheet(const ActionSheet* sheet);

  // Forgets the key and main windows (between tests).
  static void resetWindows();

 private:
  friend class View;
  void scheduleLayout();

  std::shared_ptr<ViewController> root_;
  bool visible_ = false;
  bool layoutScheduled_ = false;
  std::vector<std::shared_ptr<AlertView>> alerts_;
  std::vector<std::shared_ptr<ActionSheet>> sheets_;
  // The touch that is down.
  std::shared_ptr<View> touchView_;
  Touch touchBegan_;
  std::vector<std::shared_ptr<GestureRecognizer>> touchRecognizers_;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace ui
