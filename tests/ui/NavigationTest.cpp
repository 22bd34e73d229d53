/*
 * Tests navigation and tab containers against a global journal of appearance calls. It checks the
 * order of load and appearance calls for push, pop, tab switches and root replacement, and when
 * screens that leave are released. It also covers the shared navigation bar's title, back button,
 * items and title view layout, tab bar hiding for pushed screens, and the top inset given to a
 * pushed screen's first scroll view. Every Screen writes into the journal, and the fixture clears
 * it before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;

// Global, so screens built by the helper and by subclasses can log without being handed a
// reference.
std::vector<std::string> journal;

class Screen : public ViewController {
 public:
  explicit Screen(std::string name) : name_(std::move(name)) {}
  void viewDidLoad() override {
    auto nav = navigationController();
    // Records the stack size at the moment the view loads; 0 when the screen is in no navigation
    // controller.
    stackSizeAtLoad = nav ? nav->viewControllers().size() : 0;
    journal.push_back(name_ + ":load");
  }
  void viewWillAppear(bool) override { journal.push_back(name_ + ":willAppear"); }
  void viewDidAppear(bool) override { journal.push_back(name_ + ":didAppear"); }
  void viewWillDisappear(bool) override { journal.push_back(name_ + ":willDisappear"); }
  void viewDidDisappear(bool) override { journal.push_back(name_ + ":didDisappear"); }
  std::size_t stackSizeAtLoad = 0;

 private:
  std::string name_;
};

using Log = std::vector<std::string>;

std::shared_ptr<Screen> screen(const std::string& name) {
  return std::make_shared<Screen>(name);
}

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  void TearDown() override { journal.clear(); }
  AppHarness h;
};

TEST_F(NavigationTest, StackChangesCallAppearanceInThePlatformOrder) {
  auto a = screen("A"), b = screen("B"), c = screen("C");
  auto nav = h.hostInNavigation(a);
  EXPECT_EQ(journal, (Log{"A:load", "A:willAppear", "A:didAppear"}));

  struct Case {
    const char* what;
    std::function<void()> change;
    Log expected;
  };
  // For a push, the new screen loads first, then old willDisappear, new willAppear, old
  // didDisappear, new didAppear, with or without animation; a screen already loaded gets no load
  // call.
  const Case cases[] = {
      {"push",
       [&] { nav->pushViewController(b, true); },
       {"B:load", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"}},
      {"push without animation",
       [&] { nav->pushViewController(c, false); },
       {"C:load", "B:willDisappear", "C:willAppear", "B:didDisappear", "C:didAppear"}},
      {"pop",
       [&] { nav->popViewControllerAnimated(true); },
       {"C:willDisappear", "B:willAppear", "C:didDisappear", "B:didAppear"}},
      {"push again (the view stays loaded)",
       [&] { nav->pushViewController(c, true); },
       {"B:willDisappear", "C:willAppear", "B:didDisappear", "C:didAppear"}},
      {"pop to root skips the middle",
       [&] { nav->popToRootViewControllerAnimated(true); },
       {"C:willDisappear", "A:willAppear", "C:didDisappear", "A:didAppear"}},
      {"pop at the root does nothing",
       [&] { EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr); },
       {}},
  };
  // Cases share the stack and run in order: after them the stack is A, B, C, so pop to root goes
  // straight from C to A and B gets no calls.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal.clear();
    c.change();
    EXPECT_EQ(journal, c.expected);
  }
  // B was pushed onto a stack of one and counted two at load, so it joins the stack before its
  // view loads; once popped, it has no navigation controller.
  EXPECT_EQ(b->stackSizeAtLoad, 2u);  // in the stack before its view loaded
  EXPECT_EQ(b->navigationController(), nullptr);
  EXPECT_EQ(a->navigationController(), nav);
}

TEST_F(NavigationTest, LeavingScreensAreReleasedAfterTheCurrentEvent) {
  auto a = screen("A");
  auto nav = h.hostInNavigation(a);
  std::weak_ptr<ViewController> b, c;
  {
    auto sb = screen("B"), sc = screen("C");
    b = sb;
    c = sc;
    nav->pushViewController(sb, true);
    nav->pushViewController(sc, true);
  }
  // Returns the screens it removed, here B and C.
  auto popped = nav->popToRootViewControllerAnimated(true);
  EXPECT_EQ(popped.size(), 2u);
  popped.clear();
  EXPECT_FALSE(b.expired());  // still held until the event is over
  // Runs the deferred work that drops the last references to the popped screens.
  h.runPending();
  EXPECT_TRUE(b.expired());
  EXPECT_TRUE(c.expired());
}

// A pushed screen whose button pops it and then goes on using itself.
class SelfPopping : public Screen {
 public:
  SelfPopping() : Screen("second") {}
  void viewDidLoad() override {
    auto close = std::make_shared<Button>(ButtonType::Custom, Rect{0, 0, 13, 25});
    close->setImage(Image::make("返回图标", {13, 25}));
    // Weak target, so the button does not keep the screen alive through its own action.
    close->addTarget(weak_from_this(), "backAction", [this](const Sender&) {
      navigationController()->popViewControllerAnimated(true);
      // Still alive and usable here; the stack no longer holds it.
      journal.push_back(title() +
                        (navigationController() ? " still in the stack" : " gone from the stack"));
    });
    navigationItem().setLeftBarButtonItem(std::make_shared<BarButtonItem>(close));
    setTitle("second");
  }
};

TEST_F(NavigationTest, PoppingFromInsideTheScreensOwnButtonIsSafe) {
  auto nav = h.hostInNavigation(screen("A"));
  std::weak_ptr<SelfPopping> weak;
  {
    auto second = std::make_shared<SelfPopping>();
    weak = second;
    nav->pushViewController(second, true);
  }
  journal.clear();
  ASSERT_TRUE(h.tapBack());
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(journal, (Log{"second:willDisappear", "A:willAppear", "second:didDisappear",
                          "A:didAppear", "second gone from the stack"}));
  EXPECT_TRUE(weak.expired());  // the harness ran the pending release after the tap
}

TEST_F(NavigationTest, BarShowsTheTopItemAndIsSharedByTheStack) {
  auto a = screen("A");
  a->setTitle("首页");
  auto nav = h.hostInNavigation(a);
  auto bar = nav->navigationBar();
  EXPECT_EQ(bar->titleLabel()->text(), "首页");
  // The root screen has no back button, so nothing is on the left.
  EXPECT_EQ(bar->leftView(), nullptr);

  auto b = screen("B");
  b->setTitle("详情");
  nav->pushViewController(b, true);
  // Styling is set on the one bar shared by the whole stack, so it still holds after popping back
  // to A.
  bar->setBarTintColor(Color::rgb(245, 245, 245));
  bar->setTitleTextAttributes({Font::systemFont(19), Color::black()});
  EXPECT_EQ(bar->titleLabel()->text(), "详情");
  ASSERT_NE(bar->backButton(), nullptr);  // the platform's own back button
  // The back button's title is "<" followed by the previous screen's title.
  EXPECT_EQ(bar->backButton()->currentTitle(), "<首页");
  EXPECT_EQ(bar->titleLabel()->font(), Font::systemFont(19));

  auto right = std::make_shared<Button>(ButtonType::Custom, Rect{0, 0, 40, 40});
  b->navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(right));
  // An item set after the push still shows at once on the bar.
  EXPECT_EQ(bar->rightView(), right);

  ASSERT_TRUE(h.tapBack());
  EXPECT_EQ(nav->topViewController(), a);
  EXPECT_EQ(bar->barTintColor(), Color::rgb(245, 245, 245));
  EXPECT_EQ(bar->titleLabel()->text(), "首页");
  // A has no right item, so going back clears it.
  EXPECT_EQ(bar->rightView(), nullptr);
}

TEST_F(NavigationTest, TitleViewFitsBetweenTheBarButtons) {
  // A full-width title view (a search bar) is narrowed to the room left of the right button;
  // a narrow one stays centred.
  auto a = screen("A");
  auto wide = std::make_shared<View>(Rect{0, 0, 375, 44});
  a->navigationItem().setTitleView(wide);
  a->navigationItem().setRightBarButtonItem(std::make_shared<BarButtonItem>(
      std::make_shared<Button>(ButtonType::Custom, Rect{0, 0, 40, 40})));
  auto nav = h.hostInNavigation(a);
  auto bar = nav->navigationBar();
  // Laid out by hand before the frames are read.
  bar->layoutSubviews();
  EXPECT_EQ(wide->frame().minX(), 0);
  EXPECT_LE(wide->frame().maxX(), bar->rightView()->frame().minX());

  auto b = screen("B");
  auto narrow = std::make_shared<View>(Rect{0, 0, 100, 30});
  b->navigationItem().setTitleView(narrow);
  nav->pushViewController(b, false);
  bar->layoutSubviews();
  // Centred: x is (375-100)/2 = 137.5, and y 7 centres 30 points in a 44-high bar.
  EXPECT_EQ(narrow->frame(), (Rect{(375 - 100) / 2.0, 7, 100, 30}));
}

TEST_F(NavigationTest, TabSwitchesAndRootReplacementCallAppearance) {
  auto a = screen("A"), b = screen("B"), c = screen("C");
  auto tabs = std::make_shared<TabBarController>();
  auto navA = NavigationController::create(a);
  auto navB = NavigationController::create(b);
  tabs->setViewControllers({navA, navB});
  h.host(tabs);
  // Only the selected tab, index 0, loads and shows its screen.
  EXPECT_EQ(journal, (Log{"A:load", "A:willAppear", "A:didAppear"}));

  journal.clear();
  tabs->setSelectedIndex(1);
  EXPECT_EQ(journal,
            (Log{"B:load", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"}));

  journal.clear();
  navA->pushViewController(c, true);  // a stack out of sight: no appearance calls
  EXPECT_EQ(journal, (Log{"C:load"}));

  journal.clear();
  ASSERT_TRUE(h.tapTab(0));
  EXPECT_EQ(h.selectedTab(), 0);
  // Tab 0 now shows C, the top of its stack, while B disappears.
  EXPECT_EQ(journal, (Log{"B:willDisappear", "C:willAppear", "B:didDisappear", "C:didAppear"}));
  EXPECT_EQ(h.topViewController(), c);

  journal.clear();
  auto d = screen("D");
  h.window()->setRootViewController(d);
  // Replacing the window's root follows the push order, with C, the screen in view, going away.
  EXPECT_EQ(journal,
            (Log{"D:load", "C:willDisappear", "D:willAppear", "C:didDisappear", "D:didAppear"}));
  EXPECT_EQ(h.topViewController(), d);
}

TEST_F(NavigationTest, ReplacingTheShownTabsCallsAppearanceInThePlatformOrder) {
  auto a = screen("A"), b = screen("B");
  auto tabs = std::make_shared<TabBarController>();
  tabs->setViewControllers({a});
  h.host(tabs);
  journal.clear();
  tabs->setViewControllers({b});
  EXPECT_EQ(journal,
            (Log{"B:load", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"}));
  // The replaced tab is detached, and the new one's view goes into the tab controller's view.
  EXPECT_EQ(a->parentViewController(), nullptr);
  EXPECT_EQ(b->view()->superview(), tabs->view());
}

TEST_F(NavigationTest, TabBarHidesWhileAScreenAboveTheRootAsksForIt) {
  auto tabs = std::make_shared<TabBarController>();
  auto root = screen("root");
  root->setHidesBottomBarWhenPushed(true);  // a root's own flag does not count
  auto nav = NavigationController::create(root);
  auto other = NavigationController::create(screen("other"));
  tabs->setViewControllers({nav, other});
  // Set on the appearance proxy before hosting; the tab bar reports it as its effective tint.
  TabBar::appearance().setTintColor(Color::rgb(143, 188, 39));
  h.host(tabs);
  EXPECT_EQ(tabs->tabBar()->effectiveTintColor(), Color::rgb(143, 188, 39));

  auto hiding = screen("hiding");
  hiding->setHidesBottomBarWhenPushed(true);
  auto plain = screen("plain");

  struct Case {
    const char* what;
    std::function<void()> change;
    bool visible;
  };
  // Cases run in order on one stack: the bar stays hidden while any screen above the root asks for
  // it, follows the selected tab, and setHidden by hand overrides either way.
  const Case cases[] = {
      {"only the root", [] {}, true},
      {"a pushed screen that hides it", [&] { nav->pushViewController(hiding, true); }, false},
      {"a plain screen above that one", [&] { nav->pushViewController(plain, true); }, false},
      {"the other tab", [&] { tabs->setSelectedIndex(1); }, true},
      {"back to the deep stack", [&] { tabs->setSelectedIndex(0); }, false},
      {"popped to the root", [&] { nav->popToRootViewControllerAnimated(true); }, true},
      {"hidden by hand", [&] { tabs->tabBar()->setHidden(true); }, false},
      {"shown by hand", [&] { tabs->tabBar()->setHidden(false); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_EQ(tabs->isTabBarVisible(), c.visible);
    // The controller's view of visibility and the bar's own hidden state must agree in every case.
    EXPECT_EQ(!tabs->tabBar()->isEffectivelyHidden(), c.visible);
  }
}

class ListScreen : public ViewController {
 public:
  // With index 1, a plain view is added first, so the scroll view is not the first subview.
  explicit ListScreen(int scrollIndex, bool adjusts) : scrollIndex_(scrollIndex) {
    setAutomaticallyAdjustsScrollViewInsets(adjusts);
  }
  void viewDidLoad() override {
    if (scrollIndex_ == 1) view()->addSubview(std::make_shared<View>(Rect{0, 0, 10, 10}));
    scroll = std::make_shared<ScrollView>(Rect{0, 0, 375, 667});
    scroll->setContentSize({375, 2000});
    view()->addSubview(scroll);
  }
  std::shared_ptr<ScrollView> scroll;

 private:
  int scrollIndex_;
};

TEST(NavigationInsets, FirstScrollViewGetsTheNavigationBarInset) {
  struct Case {
    const char* what;
    int scrollIndex;
    bool adjusts;
    bool barHidden;
    double top;
  };
  // Only a first subview, with adjusting on and the bar shown, gets the 64-point top inset.
  const Case cases[] = {
      {"first subview", 0, true, false, 64},
      {"not the first subview", 1, true, false, 0},
      {"adjusting turned off", 0, false, false, 0},
      {"bar hidden", 0, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh harness per case, so no stack or bar state carries over.
    AppHarness harness;
    auto root = screen("root");
    auto nav = harness.hostInNavigation(root);
    nav->setNavigationBarHidden(c.barHidden);
    auto list = std::make_shared<ListScreen>(c.scrollIndex, c.adjusts);
    nav->pushViewController(list, true);
    // The inset and offset are read only after pending work has run.
    harness.runPending();
    EXPECT_EQ(list->scroll->contentInset().top, c.top);
    // The offset moves up by the inset, so the content's top starts just below the bar.
    EXPECT_EQ(list->scroll->contentOffset().y, -c.top);
  }
}

}  // namespace
