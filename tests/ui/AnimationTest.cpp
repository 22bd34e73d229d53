/*
 * Tests View animations and the Presentation layer against the harness's manual clock. Animation
 * blocks set the model's end values at once, and completions run when the duration has passed on
 * the clock. A completion reports false when a later animation of the same property on the same
 * view cuts it short. Presentation answers what the screen shows at a given time, interpolating
 * along each animation's curve. It also covers changes made mid-flight, views outside the window,
 * platform fades, paging scrolls and modals coming in and going out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;
using Log = std::vector<std::string>;

// Time on the main run loop, which h.advance moves forward. Presentation queries take this
// absolute time.
double now() {
  return foundation::RunLoop::main().now();
}

// The 0.49 + 0.01 steps show that the completion runs exactly at the 0.5 s duration and not
// before.
TEST(Animations, EndValuesAtOnceCompletionAfterTheDuration) {
  AppHarness h;
  auto panel = std::make_shared<View>(Rect{0, 667, 375, 250});
  Log log;
  View::animateWithDuration(
      0.5,
      [&] {
        panel->setFrame({0, 417, 375, 250});
      },
      [&](bool finished) { log.push_back(finished ? "finished" : "cut"); });
  EXPECT_EQ(panel->frame(), (Rect{0, 417, 375, 250}));
  h.advance(0.49);
  EXPECT_TRUE(log.empty());
  h.advance(0.01);
  EXPECT_EQ(log, (Log{"finished"}));
  EXPECT_EQ(Animation::runningCount(), 0u);
}

// "first" starts at 0 and is cut at 0.1 by "second" on the same view and property. The mask's
// alpha and the line's alpha are separate, so both finish at 0.3, 0.2 s later. "second" finishes
// at 0.4.
TEST(Animations, ALaterAnimationOfTheSamePropertyCutsTheEarlierShort) {
  AppHarness h;
  auto line = std::make_shared<View>(Rect{87, 183, 200, 2});
  auto mask = std::make_shared<View>(Rect{0, 0, 375, 600});
  Log log;
  auto note = [&](const std::string& name) {
    return [&log, name](bool finished) { log.push_back(name + (finished ? " finished" : " cut")); };
  };
  View::animateWithDuration(
      0.3,
      [&] {
        line->setFrame({87, 184, 200, 2});
      },
      note("first"));
  View::animateWithDuration(
      0.3, [&] { mask->setAlpha(0); }, note("other view"));
  View::animateWithDuration(
      0.3, [&] { line->setAlpha(0.5); }, note("other property"));
  h.advance(0.1);
  View::animateWithDuration(
      0.3,
      [&] {
        line->setFrame({87, 185, 200, 2});
      },
      note("second"));
  // Pending run-loop work runs before the log is read, so the cut-short completion has had its
  // turn.
  h.runPending();
  EXPECT_EQ(log, (Log{"first cut"}));
  h.advance(0.2);
  EXPECT_EQ(log, (Log{"first cut", "other view finished", "other property finished"}));
  h.advance(0.1);
  EXPECT_EQ(log.back(), "second finished");
  // The model keeps the last animation's end value, 185, not the cut one's.
  EXPECT_EQ(line->frame().y, 185);
}

// A spring animation keeps its damping, velocity, options and count of property changes (one
// setFrame) in the history. An empty block and a null animation block still run their completions.
// The delayed one needs 0.5 + 0.2 = 0.7 s, so advancing 0.7 finishes all three.
TEST(Animations, SpringAndDelayAreRecordedAndEmptyAnimationsStillComplete) {
  AppHarness h;
  auto list = std::make_shared<View>(Rect{0, 40, 375, 0});
  Log log;
  View::animateWithDuration(
      0.3, 0, 0.8, 5.0, AnimationOptionCurveEaseOut,
      [&] {
        list->setFrame({0, 40, 375, 200});
      },
      [&](bool finished) { log.push_back(finished ? "spring" : "cut"); });
  View::animateWithDuration(
      0.5, [] {}, [&](bool finished) { log.push_back(finished ? "empty" : "cut"); });
  // Duration 0.2, delay 0.5, no options, no animation block.
  View::animateWithDuration(0.2, 0.5, AnimationOptionNone, nullptr,
                            [&](bool finished) { log.push_back(finished ? "delayed" : "cut"); });
  ASSERT_EQ(Animation::history().size(), 3u);
  const auto& spring = Animation::history()[0];
  EXPECT_TRUE(spring.spring);
  EXPECT_EQ(spring.dampingRatio, 0.8);
  EXPECT_EQ(spring.initialVelocity, 5.0);
  EXPECT_EQ(spring.options, unsigned(AnimationOptionCurveEaseOut));
  EXPECT_EQ(spring.changes, 1u);
  h.advance(0.7);
  EXPECT_EQ(log, (Log{"spring", "empty", "delayed"}));
}

// The completion captures the panel by value. The view outlives its scope until the completion has
// run and been dropped.
TEST(Animations, ACompletionKeepsWhatItCapturesAliveUntilItRuns) {
  AppHarness h;
  std::weak_ptr<View> weak;
  bool ran = false;
  {
    auto panel = std::make_shared<View>();
    weak = panel;
    View::animateWithDuration(
        0.5, [&] { panel->setAlpha(0); }, [panel, &ran](bool) { ran = panel->alpha() == 0; });
  }
  EXPECT_FALSE(weak.expired());
  h.advance(0.5);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(weak.expired());
}

}  // namespace

// ---- what the user sees in between --------------------------------------------------------------

TEST(AnimationCurves, EachCurveCoversItsWayAsThePlatformsDo) {
  // Expected progress at half the duration, as an inclusive range, for each curve.
  struct Case {
    const char* name;
    AnimationCurve curve;
    double lowAtHalf, highAtHalf;
  };
  const Case cases[] = {
      {"linear", AnimationCurve::fromOptions(AnimationOptionCurveLinear), 0.5, 0.5},
      {"ease in and out", AnimationCurve::fromOptions(AnimationOptionNone), 0.5, 0.5},
      {"ease in", AnimationCurve::fromOptions(AnimationOptionCurveEaseIn), 0.25, 0.35},
      {"ease out", AnimationCurve::fromOptions(AnimationOptionCurveEaseOut), 0.65, 0.75},
      // The pull-down menu's spring: damping 0.8 and a brisk start pass the end a little by
      // half time and settle on it.
      {"spring", AnimationCurve::spring(0.8, 5.0), 1.0, 1.03},
      {"spring without passing", AnimationCurve::spring(1.0, 0.0), 0.8, 0.9},
  };
  // For each curve, progress(t, duration) is 0 up to the start and 1 from the end on, even past
  // it. At 0.15 of 0.3 it lies in the case's range.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.curve.progress(-0.1, 0.3), 0);
    EXPECT_EQ(c.curve.progress(0, 0.3), 0);
    EXPECT_GE(c.curve.progress(0.15, 0.3), c.lowAtHalf - 1e-6);
    EXPECT_LE(c.curve.progress(0.15, 0.3), c.highAtHalf + 1e-6);
    EXPECT_EQ(c.curve.progress(0.3, 0.3), 1);
    EXPECT_EQ(c.curve.progress(1.0, 0.3), 1);
    // No jump anywhere on the way.
    double last = 0;
    // 300 steps of 0.001 s. Each step may move progress by less than 0.05, so no curve jumps.
    for (int i = 1; i <= 300; ++i) {
      const double p = c.curve.progress(0.3 * i / 300, 0.3);
      EXPECT_LT(std::abs(p - last), 0.05) << "at step " << i;
      last = p;
    }
  }
}

// The panel's linear slide from 667 to 417 is 667 − 0.5 × 250 = 542 at 0.25 s. The spring list
// overshoots 200 by 0.15 s but stays below 206. The arrow's default ease-in-out turn is π/2 at
// half time.
TEST(Presentation, HalfWayThePictureIsHalfWayWhileTheModelIsAtTheEnd) {
  AppHarness h;
  auto screen = std::make_shared<ui::ViewController>();
  h.host(screen);
  // The station panel's slide (linear here), the menu list's spring, the menu arrow's turn.
  auto panel = std::make_shared<View>(Rect{0, 667, 375, 250});
  auto list = std::make_shared<View>(Rect{0, 40, 375, 0});
  auto arrow = std::make_shared<View>(Rect{10, 10, 14, 14});
  for (const auto& v : {panel, list, arrow}) screen->view()->addSubview(v);
  View::animateWithDuration(0.5, 0, AnimationOptionCurveLinear, [&] {
    panel->setFrame({0, 417, 375, 250});
  });
  View::animateWithDuration(0.3, 0, 0.8, 5.0, AnimationOptionCurveEaseOut, [&] {
    list->setFrame({0, 40, 375, 200});
  });
  View::animateWithDuration(
      0.5, [&] { arrow->setTransform(AffineTransform::rotation(std::numbers::pi)); });
  EXPECT_EQ(panel->frame().y, 417);  // logic reads the end at once
  const double start = now();
  EXPECT_EQ(Presentation::presented(*panel, start).frame.y, 667);

  EXPECT_NEAR(Presentation::presented(*panel, start + 0.25).frame.y, 542, 1e-6);
  const double height = Presentation::presented(*list, start + 0.15).frame.height;
  EXPECT_GT(height, 200);
  EXPECT_LT(height, 206);
  EXPECT_NEAR(Presentation::presented(*arrow, start + 0.25).transform.rotationAngle(),
              std::numbers::pi / 2, 1e-6);
  // At 0.45 s the panel and arrow animations, 0.5 s long, are still running.
  EXPECT_TRUE(Presentation::isAnimating(start + 0.45));

  h.advance(0.5);
  EXPECT_EQ(Presentation::presented(*panel, now()).frame, panel->frame());
  EXPECT_EQ(Presentation::presented(*arrow, now()).transform, arrow->transform());
  EXPECT_FALSE(Presentation::isAnimating(now()));
  EXPECT_EQ(Animation::history().size(), 3u);
}

// The button's image view turns on screen like any subview, even though the button draws it.
TEST(Presentation, AButtonsImageTurnsOnItsWay) {
  AppHarness h;
  auto screen = std::make_shared<ui::ViewController>();
  h.host(screen);
  // The image is a part the button draws, outside its subviews; it moves as a subview would.
  auto button = std::make_shared<Button>(ButtonType::Custom, Rect{0, 64, 125, 40});
  button->setImage(Image::named("向下箭头1"));
  screen->view()->addSubview(button);
  h.runPending();
  auto arrow = button->imageView();
  View::animateWithDuration(
      0.5, [&] { arrow->setTransform(AffineTransform::rotation(std::numbers::pi)); });
  const double start = now();
  EXPECT_NEAR(Presentation::presented(*arrow, start).transform.rotationAngle(), 0, 1e-9);
  EXPECT_NEAR(Presentation::presented(*arrow, start + 0.25).transform.rotationAngle(),
              std::numbers::pi / 2, 1e-6);
  // The check is scoped to the window, which holds the button through the hosted screen.
  EXPECT_TRUE(Presentation::isAnimatingIn(*h.window(), start + 0.25));
  h.advance(0.5);
  EXPECT_EQ(Presentation::presented(*arrow, now()).transform, arrow->transform());
}

// Switching to tab 1 and back loads the other tab's view but leaves it out of the window. Each
// case then changes one thing. takeChangesShownIn reports only changes the window shows, and
// clears them, so an immediate second call is false.
TEST(Presentation, ChangesCountWhereTheWindowShowsThem) {
  AppHarness h;
  auto shown = std::make_shared<ui::ViewController>();
  auto other = std::make_shared<ui::ViewController>();
  auto tabs = std::make_shared<TabBarController>();
  tabs->setViewControllers({shown, other});
  h.host(tabs);
  tabs->setSelectedIndex(1);
  tabs->setSelectedIndex(0);  // the other tab's screen has been loaded, and left
  auto box = std::make_shared<View>(Rect{0, 100, 375, 200});
  auto line = std::make_shared<View>(Rect{87, 20, 200, 2});
  auto hiddenBox = std::make_shared<View>(Rect{0, 300, 375, 200});
  auto hiddenLine = std::make_shared<View>(Rect{87, 20, 200, 2});
  auto elsewhere = std::make_shared<View>(Rect{87, 20, 200, 2});
  auto button = std::make_shared<Button>(ButtonType::Custom, Rect{0, 64, 125, 40});
  shown->view()->addSubview(box);
  box->addSubview(line);
  shown->view()->addSubview(hiddenBox);
  hiddenBox->addSubview(hiddenLine);
  hiddenBox->setHidden(true);
  other->view()->addSubview(elsewhere);
  shown->view()->addSubview(button);
  h.runPending();

  // Recording of changes is switched on before the cases run.
  Presentation::watchChanges(true);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool seen;
  };
  const Case cases[] = {
      {"a view on screen moves",
       [&] {
         line->setFrame({87, 21, 200, 2});
       },
       true},
      {"a view on screen is hidden", [&] { line->setHidden(true); }, true},
      {"a hidden view is shown again", [&] { line->setHidden(false); }, true},
      {"a view on screen is removed", [&] { line->removeFromSuperview(); }, true},
      {"a button's title changes", [&] { button->setTitle("属性"); }, true},
      {"a view in another tab moves",
       [&] {
         elsewhere->setFrame({87, 21, 200, 2});
       },
       false},
      {"a view in another tab, animated",
       [&] { View::animateWithDuration(0.02, [&] {
               elsewhere->setFrame({87, 22, 200, 2});
             }); },
       false},
      {"a view in a hidden one moves",
       [&] {
         hiddenLine->setFrame({87, 21, 200, 2});
       },
       false},
      {"a view outside any window moves",
       [&] {
         std::make_shared<View>()->setFrame({1, 2, 3, 4});
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(Presentation::takeChangesShownIn(*h.window(), now()), c.seen);
    EXPECT_FALSE(Presentation::takeChangesShownIn(*h.window(), now())) << "taken";
  }
}

// At 0.25 s the linear slide shows 542. Animating back starts the picture from there, not from the
// model's 417. A plain setFrame from 667 to 567 then shifts the picture by the same −100, and it
// ends at 567.
TEST(Presentation, ALaterChangeTakesOverFromWhereThePictureIs) {
  AppHarness h;
  auto screen = std::make_shared<ui::ViewController>();
  h.host(screen);
  auto panel = std::make_shared<View>(Rect{0, 667, 375, 250});
  screen->view()->addSubview(panel);
  View::animateWithDuration(0.5, 0, AnimationOptionCurveLinear, [&] {
    panel->setFrame({0, 417, 375, 250});
  });
  h.advance(0.25);
  const double halfWay = Presentation::presented(*panel, now()).frame.y;
  // Closing half way: the picture turns back from where it is, no jump.
  View::animateWithDuration(0.5, 0, AnimationOptionCurveLinear, [&] {
    panel->setFrame({0, 667, 375, 250});
  });
  EXPECT_NEAR(Presentation::presented(*panel, now()).frame.y, halfWay, 1e-6);
  // A change without animation moves the picture as much as the model.
  panel->setFrame({0, 567, 375, 250});
  EXPECT_NEAR(Presentation::presented(*panel, now()).frame.y, halfWay - 100, 1e-6);
  h.advance(0.5);
  EXPECT_EQ(Presentation::presented(*panel, now()).frame.y, 567);
}

// A view not in a window shows its animated value, 100, at once.
TEST(Presentation, ViewsBeingBuiltAndPlatformFadesShowAsTheyShould) {
  AppHarness h;
  auto screen = std::make_shared<ui::ViewController>();
  h.host(screen);
  // A view outside the window takes its values at once, as on the phone.
  auto loose = std::make_shared<View>(Rect{0, 0, 10, 10});
  View::animateWithDuration(0.5, [&] { loose->setFrame({0, 100, 10, 10}); });
  EXPECT_EQ(Presentation::presented(*loose, now()).frame.y, 100);

  // An overlay fades in and out; its model alpha is at the end at once.
  auto hud = ProgressHUD::showHUDAddedTo(screen->view(), true);
  EXPECT_EQ(hud->alpha(), 1);
  EXPECT_EQ(Presentation::presented(*hud, now()).alpha, 0);
  h.advance(ProgressHUD::kAnimationDuration);
  EXPECT_EQ(Presentation::presented(*hud, now()).alpha, 1);
  hud->hide(true);
  EXPECT_EQ(hud->alpha(), 0);
  h.advance(ProgressHUD::kAnimationDuration / 2);
  EXPECT_NEAR(Presentation::presented(*hud, now()).alpha, 0.5, 1e-6);
}

// The animated scroll to 750 triggers the delegate, which puts the offset back at 375 without
// animation. The picture shifts by the same −375, so it starts at 0, is at 187.5 at 0.15 s and
// ends at 375.
TEST(Presentation, APagingScrollGlidesAcrossThePageEvenWhenItsOwnerRecentresIt) {
  AppHarness h;
  auto screen = std::make_shared<ui::ViewController>();
  h.host(screen);
  // A banner's way: three page slots, the middle one shown; reaching the third slot moves every
  // page back one slot and shows the middle again, without animation.
  struct Recentre : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView& scroll) override {
      // Reaching the third page slot, 2 × 375, moves the view back to the middle slot.
      if (scroll.contentOffset().x >= 2 * 375) scroll.setContentOffset({375, 0});
    }
  };
  auto recentre = std::make_shared<Recentre>();
  auto banner = std::make_shared<ScrollView>(Rect{0, 64, 375, 160});
  banner->setPagingEnabled(true);
  banner->setContentSize({3 * 375, 160});
  banner->setContentOffset({375, 0});
  banner->setDelegate(recentre);
  screen->view()->addSubview(banner);

  banner->setContentOffset({2 * 375, 0}, true);
  EXPECT_EQ(banner->contentOffset().x, 375);
  // The page that was shown (now in the first slot) is where it was, and slides out.
  EXPECT_NEAR(Presentation::presented(*banner, now()).boundsOrigin.x, 0, 1e-6);
  EXPECT_NEAR(Presentation::presented(*banner, now() + 0.15).boundsOrigin.x, 375.0 / 2, 1e-6);
  h.advance(ScrollView::kScrollAnimationDuration);
  EXPECT_EQ(Presentation::presented(*banner, now()).boundsOrigin.x, 375);
}

// The alert is pressed a quarter of kModalDuration into its entrance, while partly shown. Its
// leaving entry starts at that same fraction, and it is gone after another quarter, so it leaves
// at the speed it came in.
TEST(Presentation, AnAlertTakenDownOnItsWayInLeavesFromWhereItIs) {
  AppHarness h;
  h.host(std::make_shared<ui::ViewController>());
  auto alert = std::make_shared<AlertView>("提示", "是否停止充电",
                                           std::weak_ptr<AlertViewDelegate>(), "取消");
  alert->show();
  h.advance(Presentation::kModalDuration / 4);
  const double in = Presentation::modalShownFraction(alert.get(), now());
  ASSERT_GT(in, 0.1);
  ASSERT_LT(in, 0.9);
  alert->pressButtonAtIndex(0);
  const auto leaving = Presentation::leavingModals(now());
  ASSERT_EQ(leaving.size(), 1u);
  EXPECT_NEAR(leaving[0].shown, in, 1e-6) << "no jump";
  h.advance(Presentation::kModalDuration / 4);
  EXPECT_TRUE(Presentation::leavingModals(now()).empty()) << "out as fast as it came in";
}
