/*
 * Checks what a BaseViewController subclass adds to a screen, driving it through AppHarness. It
 * covers a custom back button that appears only once the screen sits above the navigation root and
 * pops exactly one level, and a bar look that remains after popping back to a plain root. It also
 * covers toasts from hud() that stack and then leave on a timer. Each test builds its own harness,
 * and h.runPending() or h.advance() must run before any check that depends on a push, a pop or a
 * timed dismissal.
 */
#include <gtest/gtest.h>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "widgets/BaseViewController.h"

namespace velmorta {
namespace {

// Adds nothing, so every behaviour checked here comes from BaseViewController itself.
class PlainScreen : public BaseViewController {};

TEST(BaseViewControllerTest, BackButtonOnlyAboveTheRootAndItPopsOneScreen) {
  AppHarness h;
  auto root = std::make_shared<PlainScreen>();
  auto nav = h.hostInNavigation(root);
  // Loading the view is where the navigation item would be set up, yet the root still gets no left
  // button.
  root->view();
  EXPECT_EQ(root->navigationItem().leftBarButtonItem(), nullptr);

  auto second = std::make_shared<PlainScreen>();
  auto third = std::make_shared<PlainScreen>();
  nav->pushViewController(second, true);
  nav->pushViewController(third, true);
  // The pushes are animated, so pending work has to run before the third screen's item is read.
  h.runPending();
  auto back = third->navigationItem().leftBarButtonItem();
  ASSERT_NE(back, nullptr);
  auto button = std::dynamic_pointer_cast<ui::Button>(back->customView());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->frame().size(), (ui::Size{13, 25}));
  ASSERT_NE(button->imageForState(ui::ControlStateNormal), nullptr);
  EXPECT_EQ(button->imageForState(ui::ControlStateNormal)->name(), "返回图标");

  // tapBack returns true only when a back control was found and tapped; the pop itself takes
  // effect after runPending.
  EXPECT_TRUE(h.tapBack());
  h.runPending();
  EXPECT_EQ(nav->topViewController(), second);
  EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST(BaseViewControllerTest, BarLookStaysForTheWholeStack) {
  AppHarness h;
  // The root is a plain ui::ViewController, so the bar colour and title attributes checked after
  // the pop must have been left by the pushed PlainScreen.
  auto root = std::make_shared<ui::ViewController>();
  auto nav = h.hostInNavigation(root);
  nav->pushViewController(std::make_shared<PlainScreen>(), false);
  h.runPending();
  h.tapBack();
  h.runPending();
  EXPECT_EQ(nav->topViewController(), root);
  EXPECT_EQ(nav->navigationBar()->barTintColor(), ui::Color::rgb(245, 245, 245));
  const auto& attributes = nav->navigationBar()->titleTextAttributes();
  EXPECT_EQ(attributes.font, ui::Font::systemFont(19));
  EXPECT_EQ(attributes.color, ui::Color::black());
}

TEST(BaseViewControllerTest, ToastsStackUpAndLeaveAfterTwoSeconds) {
  AppHarness h;
  auto screen = std::make_shared<PlainScreen>();
  h.hostInNavigation(screen);
  const double H = ui::mainScreenBounds().height;

  screen->hud("第一条");
  // The second toast is shown one second later, so at 2 s the first is gone while the second, due
  // at 3 s, remains.
  h.advance(1.0);
  // Centred puts the toast at a zero offset, unlike the default place at 0.4 of the screen height.
  screen->hud("", ToastPlace::Centred);
  auto toasts = h.toasts(screen->view());
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0]->labelText(), "第一条");
  EXPECT_DOUBLE_EQ(toasts[0]->yOffset(), 0.4 * H);
  EXPECT_EQ(toasts[0]->mode(), ui::ProgressHUDMode::Text);
  EXPECT_EQ(toasts[0]->color(), ui::Color::lightGray());
  EXPECT_EQ(toasts[0]->labelFont(), ui::Font::systemFont(14));
  EXPECT_EQ(toasts[1]->labelText(), "") << "an empty message still shows its box";
  EXPECT_DOUBLE_EQ(toasts[1]->yOffset(), 0.0);

  h.advance(1.0);
  EXPECT_EQ(h.toastTexts(screen->view()), std::vector<std::string>{""});
  h.advance(1.0);
  EXPECT_TRUE(h.toasts(screen->view()).empty());
}

}  // namespace
}  // namespace velmorta
