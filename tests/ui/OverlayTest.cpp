/*
 * Tests the progress overlay: text toasts built the way screens build them, overlays put on the
 * window by passing a null view, and where an overlay's box lands. Time moves only when the
 * AppHarness clock is advanced, so delayed hides and fade-outs happen only on advance. The view
 * lookups HUDForView, allHUDsForView and hideHUDForView are checked against what the harness
 * reports as shown.
 */
#include <gtest/gtest.h>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;

// The toast as screens make it: text only, light grey, shown at once, hidden 2 s later.
std::shared_ptr<ProgressHUD> toast(const std::shared_ptr<View>& view, const std::string& text) {
  // The hide with a 2 s delay is scheduled right after show, before offset, font and text mode are
  // set, so these settings are applied to an overlay that is already showing.
  auto hud = std::make_shared<ProgressHUD>(view);
  hud->setColor(Color::lightGray());
  hud->setLabelText(text);
  hud->show(true);
  hud->hide(true, 2.0);
  // On a screen 667 points high this is 266.8, the offset OverlayBoxSitsAtItsOffset sets by hand.
  hud->setYOffset(0.4 * mainScreenBounds().height);
  hud->setLabelFont(Font::systemFont(14));
  hud->setMode(ProgressHUDMode::Text);
  view->addSubview(hud);
  return hud;
}

TEST(Overlays, ToastsStackAndLeaveAfterTheirDelay) {
  AppHarness h;
  auto screen = std::make_shared<ViewController>();
  h.host(screen);
  // Made at time 0, this toast hides at 2 s; the second one, made at 1 s, hides at 3 s.
  auto first = toast(screen->view(), "暂时无法充电");
  h.advance(1.0);
  // An empty label still counts as a toast in toastTexts.
  auto second = toast(screen->view(), "");
  EXPECT_EQ(h.toastTexts(screen->view()), (std::vector<std::string>{"暂时无法充电", ""}));
  // With two overlays on the view, HUDForView returns the newer one.
  EXPECT_EQ(ProgressHUD::HUDForView(screen->view()), second);
  EXPECT_EQ(h.window()->viewAtPoint({10, 300}), second);  // a shown overlay takes the taps

  // At 2 s only the first toast's delay has run out, so only the empty second toast is left.
  h.advance(1.0);
  EXPECT_EQ(h.toastTexts(screen->view()), (std::vector<std::string>{""}));
  h.advance(1.0);
  EXPECT_TRUE(h.toasts(screen->view()).empty());
  // Once both toasts are hidden, the hit test at the same point falls through to the screen's own
  // view.
  EXPECT_EQ(h.window()->viewAtPoint({10, 300}), screen->view());
  // Hidden toasts stay in the tree unless told to leave; they take no taps.
  EXPECT_EQ(ProgressHUD::allHUDsForView(screen->view()).size(), 2u);
}

TEST(Overlays, WindowOverlaysHideNewestFirstAndRemoveThemselvesWhenAsked) {
  AppHarness h;
  auto screen = std::make_shared<ViewController>();
  h.host(screen);
  // A null view puts the overlay on the window.
  auto a = ProgressHUD::showHUDAddedTo(nullptr, true);
  auto b = ProgressHUD::showHUDAddedTo(nullptr, true);
  // windowOverlays lists shown overlays oldest first, and the newest is the window's topmost
  // subview.
  EXPECT_EQ(h.windowOverlays(), (std::vector<ProgressHUDPtr>{a, b}));
  EXPECT_EQ(h.window()->subviews().back(), b);
  EXPECT_EQ(a->mode(), ProgressHUDMode::Indeterminate);
  // Made this way, an overlay defaults to the indeterminate mode and fills the window's bounds.
  EXPECT_EQ(a->frame(), h.window()->bounds());

  std::vector<std::string> done;
  b->completionBlock = [&] { done.push_back("b"); };
  // Only the newest shown overlay, b, is hidden; the call returns true because one was found.
  EXPECT_TRUE(ProgressHUD::hideHUDForView(nullptr, true));
  EXPECT_EQ(h.windowOverlays(), (std::vector<ProgressHUDPtr>{a}));
  EXPECT_EQ(ProgressHUD::allHUDsForView(nullptr).size(), 2u);  // b is fading out
  h.advance(ProgressHUD::kAnimationDuration);
  // completionBlock runs only after the fade has taken kAnimationDuration.
  EXPECT_EQ(done, (std::vector<std::string>{"b"}));
  EXPECT_EQ(ProgressHUD::allHUDsForView(nullptr), (std::vector<ProgressHUDPtr>{a}));

  // Once a is out of the tree, no overlay is left, so the lookup gives null and hideHUDForView
  // returns false.
  ProgressHUD::allHUDsForView(nullptr).front()->removeFromSuperview();
  EXPECT_EQ(ProgressHUD::HUDForView(nullptr), nullptr);
  EXPECT_FALSE(ProgressHUD::hideHUDForView(nullptr, true));
}

TEST(Overlays, OverlayBoxSitsAtItsOffset) {
  // There is no harness here, so boxFrame depends only on this view's bounds.
  auto view = std::make_shared<View>(Rect{0, 0, 375, 667});
  auto hud = std::make_shared<ProgressHUD>(view);
  hud->setMode(ProgressHUDMode::Text);
  hud->setLabelText("正在充电中");
  hud->setLabelFont(Font::systemFont(14));
  hud->setYOffset(266.8);
  Rect box = hud->boxFrame();
  // The box is centred across the view (375 / 2 = 187.5) and moved down from the vertical centre
  // (667 / 2 = 333.5) by the y offset.
  EXPECT_DOUBLE_EQ(box.midX(), 187.5);
  EXPECT_DOUBLE_EQ(box.midY(), 333.5 + 266.8);
  // Five characters at 14 points are wider than 70 points, so the box widens to fit its label.
  EXPECT_GT(box.width, 5 * 14.0);
}

}  // namespace
