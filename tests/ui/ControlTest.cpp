/*
 * Tests controls through the harness in four areas. The first is how button targets are
 * registered, kept once per target and action, and skipped once their owner is gone. The second is
 * how the action form that takes an event gives touch locations in other views, and the third is
 * how a button's current values fall back to the normal state. The last is how tap recognizers and
 * the responder chain share touches with plain views and controls.
 */
#include <gtest/gtest.h>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;

TEST(ControlTargets, SameTargetAndActionRegisterOnceAndGoneTargetsAreSkipped) {
  AppHarness h;
  auto screen = std::make_shared<ViewController>();
  h.host(screen);
  auto b = std::make_shared<Button>(ButtonType::Custom, Rect{10, 100, 100, 40});
  screen->view()->addSubview(b);

  std::vector<std::string> calls;
  // Plain shared ints used only as owners; the button must not keep them alive, since resetting
  // other is expected to stop its action.
  auto owner = std::make_shared<int>(0);
  auto other = std::make_shared<int>(0);
  b->addTarget(owner, "clickA", [&](const Sender&) { calls.push_back("A"); });
  // Same owner and same action name as the line above, so it is not added again and "A again"
  // never runs.
  b->addTarget(owner, "clickA", [&](const Sender&) { calls.push_back("A again"); });
  b->addTarget(owner, "clickB", [&](const Sender&) { calls.push_back("B"); });
  b->addTarget(other, "clickA", [&](const Sender&) { calls.push_back("other A"); });
  // Registered for touch-down only, so it is left out of the touch-up-inside list below.
  b->addTarget(
      owner, "down", [&](const Sender&) { calls.push_back("down"); }, ControlEventTouchDown);
  // One entry per target and action pair: clickA appears twice because owner and other each
  // registered it.
  EXPECT_EQ(b->actionsForControlEvent(ControlEventTouchUpInside),
            (std::vector<std::string>{"clickA", "clickB", "clickA"}));

  ASSERT_TRUE(h.tap(b));
  // The touch-down action runs before the touch-up-inside ones, which then run in registration
  // order.
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "A", "B", "other A"}));

  calls.clear();
  other.reset();  // its action no longer runs
  ASSERT_TRUE(h.tap(b));
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "A", "B"}));

  calls.clear();
  b->setSelected(true);  // programmatic changes send nothing
  b->setEnabled(true);
  // Only real touches send actions; setting state from code sends none.
  EXPECT_TRUE(calls.empty());
}

TEST(ControlTargets, SenderAndEventFormGetsTheTouchLocation) {
  AppHarness h;
  auto screen = std::make_shared<ViewController>();
  h.host(screen);
  auto container = std::make_shared<View>(Rect{0, 100, 375, 200});
  auto b = std::make_shared<Button>(ButtonType::Custom, Rect{40, 50, 100, 40});
  container->addSubview(b);
  screen->view()->addSubview(container);

  Sender seen;
  Point inContainer, inButton;
  b->addTarget(screen, "clickNavi", [&](const Sender& sender, const Event& event) {
    seen = sender;
    inContainer = event.locationInView(container);
    inButton = event.locationInView(sender);
  });
  // Window point (50,160) is (50,60) in the container, which starts 100 down, and (10,10) in the
  // button, which sits at (40,50) in the container.
  ASSERT_TRUE(h.tapAt({50, 160}));
  EXPECT_EQ(seen, b);
  EXPECT_EQ(inContainer, (Point{50, 60}));
  EXPECT_EQ(inButton, (Point{10, 10}));
}

TEST(ButtonStates, CurrentValuesFallBackToTheNormalState) {
  auto b = std::make_shared<Button>(ButtonType::Custom);
  auto arrow = Image::make("向下箭头1", {12, 8});
  b->setTitle("全部");
  b->setTitleColor(Color::black());
  // Only the title color has a selected value; the title and the image are set for the normal
  // state alone.
  b->setTitleColor(Color::black().withAlpha(0.3), ControlStateSelected);
  b->setImage(arrow);

  struct Case {
    const char* what;
    bool selected;
    bool enabled;
    Color color;
  };
  const Case cases[] = {
      {"normal", false, true, Color::black()},
      {"selected", true, true, Color::black().withAlpha(0.3)},
      {"disabled falls back to normal", false, false, Color::black()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    b->setSelected(c.selected);
    b->setEnabled(c.enabled);
    EXPECT_EQ(b->currentTitle(), "全部");
    EXPECT_EQ(b->currentTitleColor(), c.color);
    // The title label's own color follows the current state, not just the currentTitleColor
    // accessor.
    EXPECT_EQ(b->titleLabel()->textColor(), c.color);
    EXPECT_EQ(b->currentImage(), arrow);
  }
  // Asking for one state gives nullopt when that state has no title of its own; the fallback to
  // normal applies only to the current values.
  EXPECT_EQ(b->titleForState(ControlStateSelected), std::nullopt);
  // A fresh custom button's default title color is white.
  EXPECT_EQ(std::make_shared<Button>(ButtonType::Custom)->currentTitleColor(), Color::white());
}

class Recorder : public View {
 public:
  using View::View;
  void touchesBegan(const TouchSet&, const Event&) override { log.push_back("began"); }
  void touchesEnded(const TouchSet&, const Event&) override { log.push_back("ended"); }
  void touchesCancelled(const TouchSet&, const Event&) override { log.push_back("cancelled"); }
  std::vector<std::string> log;
};

TEST(TapRecognizers, FireForTapsInTheirViewUnlessAControlOrTheirTestTakesIt) {
  AppHarness h;
  auto screen = std::make_shared<ViewController>();
  h.host(screen);
  auto map = std::make_shared<Recorder>(Rect{0, 64, 375, 400});
  auto inner = std::make_shared<Recorder>(Rect{0, 0, 100, 100});
  auto b = std::make_shared<Button>(ButtonType::Custom, Rect{200, 0, 100, 100});
  map->addSubview(inner);
  map->addSubview(b);
  screen->view()->addSubview(map);
  int recognized = 0, pressed = 0;
  bool accept = true;
  auto tap = std::make_shared<TapGestureRecognizer>(
      screen, "handleTap", [&](const std::shared_ptr<GestureRecognizer>&) { ++recognized; });
  // Checked for each touch; turning accept off makes the recognizer ignore the touch entirely.
  tap->shouldReceiveTouch = [&](const Touch&) { return accept; };
  map->addGestureRecognizer(tap);
  // An empty target; the test expects this action to run all the same.
  b->addTarget({}, "press", [&](const Sender&) { ++pressed; });

  ASSERT_TRUE(h.tap(inner));
  EXPECT_EQ(recognized, 1);
  // Once the recognizer fires it cancels the touch in its view by default, so inner gets cancelled
  // instead of ended.
  EXPECT_EQ(inner->log, (std::vector<std::string>{"began", "cancelled"}));

  ASSERT_TRUE(h.tap(b));
  // A tap on the button goes to the control: the recognizer stays at one and the button's action
  // runs.
  EXPECT_EQ(recognized, 1);
  EXPECT_EQ(pressed, 1);

  accept = false;
  inner->log.clear();
  ASSERT_TRUE(h.tap(inner));
  EXPECT_EQ(recognized, 1);
  // When the recognizer does not receive the touch, inner gets an ordinary end.
  EXPECT_EQ(inner->log, (std::vector<std::string>{"began", "ended"}));

  accept = true;
  tap->setCancelsTouchesInView(false);
  inner->log.clear();
  ASSERT_TRUE(h.tap(inner));
  // With cancelling turned off, the recognizer fires and inner still gets its normal end.
  EXPECT_EQ(recognized, 2);
  EXPECT_EQ(inner->log, (std::vector<std::string>{"began", "ended"}));
}

class TouchScreen : public ViewController {
 public:
  void touchesBegan(const TouchSet&, const Event&) override { log.push_back("began"); }
  void touchesEnded(const TouchSet&, const Event&) override { log.push_back("ended"); }
  std::vector<std::string> log;
};

TEST(ResponderChain, TouchesOnPlainViewsReachTheScreenButNotThroughControls) {
  AppHarness h;
  auto screen = std::make_shared<TouchScreen>();
  h.host(screen);
  auto panel = std::make_shared<View>(Rect{0, 100, 375, 100});
  auto label = std::make_shared<Label>(Rect{10, 10, 100, 20});
  auto b = std::make_shared<Button>(ButtonType::Custom, Rect{200, 10, 100, 40});
  panel->addSubview(label);
  panel->addSubview(b);
  screen->view()->addSubview(panel);

  // The label is not interactive: the panel takes the touch and passes it up to the screen.
  ASSERT_TRUE(h.touchDown({20, 115}));
  EXPECT_EQ(screen->log, (std::vector<std::string>{"began"}));
  ASSERT_TRUE(h.touchUp());
  EXPECT_EQ(screen->log, (std::vector<std::string>{"began", "ended"}));
  // The button takes its own touches, so nothing more reaches the screen's log.
  ASSERT_TRUE(h.tap(b));
  EXPECT_EQ(screen->log.size(), 2u);
}

}  // namespace
