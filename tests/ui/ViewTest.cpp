/*
 * Tests views. Hit testing passes over hidden, fully transparent, non-interactive and disabled
 * views and stops at any view covering the point. The harness refuses taps a user could not make,
 * including taps under an open alert. Other tests cover subview order and moving views between
 * parents, point conversion through a scroll offset, when layout runs, what a drawing records, and
 * the text of a view dump. Later subviews are in front, so the order of addSubview calls decides
 * each hit.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;

// A custom button that gets a title and no action.
std::shared_ptr<Button> button(const Rect& frame, const std::string& title) {
  auto b = std::make_shared<Button>(ButtonType::Custom, frame);
  b->setTitle(title);
  return b;
}

TEST(ViewHitTest, SkipsHiddenTransparentNonInteractiveAndDisabledViewsAndStopsAtCovers) {
  AppHarness h;
  auto screen = std::make_shared<ViewController>();
  h.host(screen);
  auto root = screen->view();

  auto hidden = button({0, 100, 50, 50}, "hidden");
  hidden->setHidden(true);
  auto transparent = button({60, 100, 50, 50}, "transparent");
  transparent->setAlpha(0);
  // A view with interaction off also hides its button child from touches.
  auto inert = std::make_shared<View>(Rect{120, 100, 50, 50});
  inert->setUserInteractionEnabled(false);
  auto insideInert = button({0, 0, 50, 50}, "inside inert");
  inert->addSubview(insideInert);
  auto covered = button({180, 100, 50, 50}, "covered");
  // The cover is a plain view added after the button, on the same frame. It takes the hit even
  // though it handles nothing.
  auto cover = std::make_shared<View>(Rect{180, 100, 50, 50});
  auto behindDisabled = button({240, 100, 50, 50}, "behind disabled");
  // Added after behindDisabled, so it is in front. Being disabled lets the touch fall through to
  // the button behind it.
  auto disabled = button({240, 100, 50, 50}, "disabled");
  disabled->setEnabled(false);
  auto label = std::make_shared<Label>(Rect{300, 100, 50, 50});
  label->setText("label");
  auto plain = button({0, 200, 50, 50}, "plain");
  for (const auto& v : std::vector<std::shared_ptr<View>>{
           hidden, transparent, inert, covered, cover, behindDisabled, disabled, label, plain}) {
    root->addSubview(v);
  }

  struct Case {
    const char* what;
    Point point;
    std::shared_ptr<View> expected;
  };
  const Case cases[] = {
      {"hidden button", {25, 125}, root},
      {"transparent button", {85, 125}, root},
      {"button in a non-interactive view", {145, 125}, root},
      {"covered button", {205, 125}, cover},
      {"disabled button over another", {265, 125}, behindDisabled},
      {"label", {325, 125}, root},
      {"plain button", {25, 225}, plain},
      {"outside every subview", {200, 400}, root},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(h.window()->viewAtPoint(c.point), c.expected);
  }

  // A window overlay takes the taps meant for the screen until it is hidden.
  auto hud = ProgressHUD::showHUDAddedTo(nullptr, true);
  EXPECT_EQ(h.window()->viewAtPoint({25, 225}), hud);
  hud->hide(false);
  EXPECT_EQ(h.window()->viewAtPoint({25, 225}), plain);
}

TEST(ViewHitTest, HarnessRefusesTapsAUserCouldNotMake) {
  AppHarness h;
  auto screen = std::make_shared<ViewController>();
  h.host(screen);
  auto root = screen->view();
  auto hidden = button({0, 100, 50, 50}, "hidden");
  hidden->setHidden(true);
  auto disabled = button({60, 100, 50, 50}, "disabled");
  disabled->setEnabled(false);
  auto covered = button({120, 100, 50, 50}, "covered");
  // Spans 100 to 200 horizontally and 90 to 190 vertically, fully over the covered button.
  auto cover = std::make_shared<View>(Rect{100, 90, 100, 100});
  auto label = std::make_shared<Label>(Rect{200, 100, 50, 50});
  int taps = 0;
  for (const auto& b : {hidden, disabled, covered}) {
    b->addTarget({}, "count", [&](const Sender&) { ++taps; });
  }
  for (const auto& v :
       std::vector<std::shared_ptr<View>>{hidden, disabled, covered, cover, label}) {
    root->addSubview(v);
  }

  EXPECT_NONFATAL_FAILURE(h.tap(hidden), "hidden");
  EXPECT_NONFATAL_FAILURE(h.tap(disabled), "disabled");
  EXPECT_NONFATAL_FAILURE(h.tap(covered), "covered by View");
  EXPECT_NONFATAL_FAILURE(h.tap(label), "does not take touches");
  auto alert = std::make_shared<AlertView>("提示", "", std::weak_ptr<AlertViewDelegate>(), "确定");
  alert->show();
  // With the cover gone, the only thing blocking the tap is the alert.
  cover->removeFromSuperview();
  EXPECT_NONFATAL_FAILURE(h.tap(covered), "alert");
  EXPECT_EQ(taps, 0);
  h.pressAlertButton("确定");
  // Once the alert's button is pressed, the same tap reaches the button and counts.
  EXPECT_TRUE(h.tap(covered));
  EXPECT_EQ(taps, 1);
}

TEST(ViewHierarchy, KeepsOrderMovesBetweenParentsAndFindsTags) {
  auto parent = std::make_shared<View>();
  auto other = std::make_shared<View>();
  auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
  parent->addSubview(a);
  parent->addSubview(b);
  // Index 0 is the back of the list.
  parent->insertSubview(c, 0);
  EXPECT_EQ(parent->subviews(), (std::vector<ViewPtr>{c, a, b}));
  parent->bringSubviewToFront(c);
  EXPECT_EQ(parent->subviews(), (std::vector<ViewPtr>{a, b, c}));
  // Moves c from the front to just below a.
  parent->insertSubviewBelow(c, a);
  EXPECT_EQ(parent->subviews(), (std::vector<ViewPtr>{c, a, b}));

  other->addSubview(a);  // moves it
  EXPECT_EQ(parent->subviews(), (std::vector<ViewPtr>{c, b}));
  EXPECT_EQ(a->superview(), other);

  auto deep = std::make_shared<View>();
  deep->setTag(7);
  b->addSubview(deep);
  // The tag is searched through descendants, not only direct children.
  EXPECT_EQ(parent->viewWithTag(7), deep);
  EXPECT_EQ(parent->viewWithTag(8), nullptr);

  b->removeFromSuperview();
  EXPECT_EQ(b->superview(), nullptr);
  EXPECT_EQ(parent->viewWithTag(7), nullptr);
  parent->addSubview(parent);  // refused, no cycle
  b->addSubview(parent);
  EXPECT_EQ(parent->superview(), b);
  EXPECT_TRUE(parent->isDescendantOfView(b.get()));
  // b has no parent at this point. Adding it would make b a subview of its own child, so the call
  // does nothing.
  parent->addSubview(b);  // would make a cycle: refused
  EXPECT_EQ(b->superview(), nullptr);
}

TEST(ViewGeometry, ConvertsPointsThroughFramesAndScrollOffsets) {
  auto window = std::make_shared<Window>(Rect{0, 0, 375, 667});
  auto scroll = std::make_shared<ScrollView>(Rect{0, 100, 375, 300});
  scroll->setContentSize({375, 1000});
  scroll->setContentOffset({0, 200});
  auto inner = std::make_shared<View>(Rect{10, 250, 50, 50});
  window->addSubview(scroll);
  scroll->addSubview(inner);
  // inner's y of 250 minus the 200 offset is 50 inside the scroll view, plus the scroll view's 100
  // gives 150 in the window.
  EXPECT_EQ(inner->convertPointToView({0, 0}, nullptr), (Point{10, 150}));
  EXPECT_EQ(inner->convertPointFromView({10, 150}, nullptr), (Point{0, 0}));
  // (35, 175) is at (25, 25) inside inner, so inner is the view hit.
  EXPECT_EQ(window->viewAtPoint({35, 175}), inner);
}

// Counts layout passes and draws a fixed picture, so both can be checked.
class CountingView : public View {
 public:
  using View::View;
  void layoutSubviews() override { ++layouts; }
  void drawRect(GraphicsContext& ctx, const Rect&) override {
    ctx.setFillColor(Color::rgb(40, 40, 40, 0.5));
    ctx.fillRect({0, 0, 100, 100});
    ctx.clearRect({10, 10, 20, 20});
    ctx.setStrokeColor(Color::white());
    ctx.setLineWidth(0.8);
    ctx.strokeRect({10, 10, 20, 20});
    ctx.setLineWidth(2);
    ctx.addLines({{10.7, 10}, {10.7, 25}});
    ctx.addLines({{10, 10.7}, {25, 10.7}});
    ctx.strokePath();
  }
  int layouts = 0;
};

TEST(ViewLayout, LaysOutOnceInAWindowAndAgainWhenTheFrameChanges) {
  AppHarness h;
  auto screen = std::make_shared<ViewController>();
  h.host(screen);
  auto view = std::make_shared<CountingView>(Rect{0, 0, 100, 100});
  h.runPending();
  // A view outside a window is never laid out.
  EXPECT_EQ(view->layouts, 0);  // not in a window yet
  screen->view()->addSubview(view);
  h.runPending();
  EXPECT_EQ(view->layouts, 1);
  h.runPending();
  EXPECT_EQ(view->layouts, 1);
  // Setting an unchanged frame does not trigger a new layout.
  view->setFrame({0, 0, 100, 100});  // no change
  h.runPending();
  EXPECT_EQ(view->layouts, 1);
  view->setFrame({0, 0, 120, 100});
  view->setNeedsLayout();
  h.runPending();
  EXPECT_EQ(view->layouts, 2);
  view->setNeedsLayout();
  // layoutIfNeeded runs the pending layout straight away, without waiting for runPending.
  view->layoutIfNeeded();
  EXPECT_EQ(view->layouts, 3);
}

TEST(ViewDrawing, RecordsWhatDrawRectDraws) {
  CountingView view(Rect{0, 0, 100, 100});
  // Each drawing call becomes one line showing the rect or points with the colour and width in
  // effect when it ran.
  EXPECT_EQ(view.drawing().description(),
            "fill (0,0,100,100) rgba(40,40,40,0.5)\n"
            "clear (10,10,20,20)\n"
            "stroke (10,10,20,20) rgb(255,255,255) width 0.8\n"
            "path (10.7,10)-(10.7,25) (10,10.7)-(25,10.7) rgb(255,255,255) width 2\n");
}

TEST(ViewDump, PrintsKindTextFrameAndTheSettingsThatMatter) {
  auto root = std::make_shared<View>(Rect{0, 0, 375, 667});
  root->setBackgroundColor(Color::rgb(239, 239, 239));
  auto title = std::make_shared<Label>(Rect{50, 90, 137.5, 30});
  title->setText("登录");
  title->setFont(Font::systemFont(15));
  title->setTextAlignment(TextAlignment::Center);
  auto ok = button({10, 10, 80, 30}, "确定");
  ok->layer().setCornerRadius(5);
  ok->setClipsToBounds(true);
  ok->addTarget({}, "clickSure", [](const Sender&) {});
  auto box = std::make_shared<View>(Rect{30, 138, 315, 50});
  box->layer().setBorderWidth(1);
  box->layer().setBorderColor(Color::rgb(125, 125, 125));
  auto field = std::make_shared<TextField>(Rect{52, 0, 265, 50});
  field->setPlaceholder("请输入密码");
  field->setSecureTextEntry(true);
  field->setText("abc");
  box->addSubview(field);
  auto hidden = std::make_shared<View>(Rect{0, 0, 10, 10});
  hidden->setHidden(true);
  hidden->addSubview(std::make_shared<Label>());
  for (const auto& v : std::vector<ViewPtr>{title, ok, box, hidden}) root->addSubview(v);

  // Secure text is shown as dots. Fonts that were never set still print their defaults (15 for a
  // button, 17 for a field). A hidden view prints "hidden" and none of its subviews.
  EXPECT_EQ(
      root->dump(),
      "View (0,0,375,667) bg=rgb(239,239,239)\n"
      "  Label \"登录\" (50,90,137.5,30) font=system 15 align=center\n"
      "  Button \"确定\" (10,10,80,30) font=system 15 color=rgb(255,255,255) action=clickSure "
      "radius=5 clips\n"
      "  View (30,138,315,50) border=1 rgb(125,125,125)\n"
      "    TextField \"•••\" (52,0,265,50) placeholder=\"请输入密码\" font=system 17 secure\n"
      "  View (0,0,10,10) hidden\n");
}

}  // namespace
