/*
 * Drives JPullDownMenu, a bar of three titles that each open a row list beneath it, using taps
 * through AppHarness. The access class exposes the menu's table view and mask view. The fixture
 * hosts a screen, and showMenu builds the menu at y 64 with one row list per title. Helpers read
 * the open state from the menu's height, the rows that carry a check mark, and each title arrow's
 * rotation. The tests cover list height limits, choosing a row, folding without a choice, and
 * titles that have no list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "widgets/JPullDownMenu.h"
#include "widgets/downMenuCell.h"

namespace velmorta {

class JPullDownMenuTestAccess {
 public:
  static std::shared_ptr<ui::TableView> list(const JPullDownMenu& menu) { return menu.tableView; }
  static std::shared_ptr<ui::View> mask(const JPullDownMenu& menu) {
    return menu.maskBackGroundView;
  }
};

namespace {

using Access = JPullDownMenuTestAccess;
using Rows = std::vector<std::string>;

// The menu's top, under a 64-point bar; when open, the menu stretches from here down to the
// 667-point screen bottom.
constexpr double kTop = 64;

Rows rowsOf(int count) {
  Rows rows;
  for (int i = 0; i < count; ++i) rows.push_back("选项" + std::to_string(i));
  return rows;
}

// A menu of three titles on a plain screen, as the station list puts it under the bar.
class JPullDownMenuTest : public ::testing::Test {
 protected:
  JPullDownMenuTest() {
    screen = std::make_shared<ui::ViewController>();
    h.host(screen);
  }

  void showMenu(std::vector<Rows> lists) {
    menu = JPullDownMenu::create({0, kTop, 375, 40}, {"桩类型", "属性", "排序"});
    menu->setMenuDataArray(std::move(lists));
    screen->view()->addSubview(menu);
    h.runPending();
  }

  std::shared_ptr<ui::TableView> list() const { return Access::list(*menu); }
  // Folded, the menu is exactly its 40-point bar; open, it grows to cover the screen below.
  bool isOpen() const { return menu->frame().height > 40; }
  // One second is taken as long enough for open and fold animations to finish.
  void settleAnimations() { h.advance(1); }

  // Row texts with a check mark shown.
  Rows checkedRows() {
    Rows out;
    for (int row = 0; row < list()->numberOfRowsInSection(0); ++row) {
      auto cell = std::dynamic_pointer_cast<downMenuCell>(h.cell(list(), 0, row));
      // A checked row must also use the highlight text colour; a check mark on a row of any other
      // colour fails the test.
      if (cell && !cell->selectImageView()->isHidden()) {
        EXPECT_EQ(cell->textLabel()->textColor(), ui::Color::rgb(24, 156, 251));
        out.push_back(cell->textLabel()->text());
      }
    }
    return out;
  }

  double arrowAngle(const std::string& title) const {
    auto button = h.findButton(title);
    // Returns -1 for a missing title button, an angle that no check here expects.
    return button ? button->imageView()->transform().rotationAngle() : -1;
  }

  AppHarness h;
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<JPullDownMenu> menu;
};

TEST_F(JPullDownMenuTest, ListOpensToItsRowsUpToTwoHundredOverTheMask) {
  // Rows are 40 points each up to a 200-point cap, so 4 rows give 160 and 7 rows give 200 and
  // scroll inside; no rows give 0.
  struct Case {
    int rows;
    double height;
  } cases[] = {{.rows = 1, .height = 40},
               {.rows = 4, .height = 160},
               {.rows = 5, .height = 200},
               {.rows = 7, .height = 200},
               {.rows = 0, .height = 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    showMenu({rowsOf(c.rows), {}, {}});
    ASSERT_TRUE(h.tapText("桩类型"));
    settleAnimations();
    // The list sits just below the 40-point bar, inside the menu.
    EXPECT_EQ(list()->frame(), (ui::Rect{0, 40, 375, c.height}));
    EXPECT_EQ(list()->numberOfRowsInSection(0), c.rows);
    EXPECT_EQ(menu->frame(), (ui::Rect{0, kTop, 375, 667 - kTop})) << "catches taps below";
    EXPECT_TRUE(Access::mask(*menu)->isVisibleInTree());
    // The open title's arrow is turned by pi.
    EXPECT_NEAR(arrowAngle("桩类型"), std::numbers::pi, 1e-9);
    // The first opening marks the first row while the title still reads as before.
    EXPECT_EQ(checkedRows(), c.rows ? Rows{"选项0"} : Rows{});
    EXPECT_TRUE(h.isShowing("桩类型"));
    // Only more than five rows overflow the 200-point cap.
    if (c.rows > 5) {
      EXPECT_GT(list()->contentSize().height, list()->frame().height) << "scrolls inside";
    }
    menu->removeFromSuperview();
  }
}

TEST_F(JPullDownMenuTest, ChoiceBecomesTheTitleAndFoldsTheList) {
  for (bool listening : {false, true}) {
    SCOPED_TRACE(listening);
    showMenu({rowsOf(4), rowsOf(3), {"智能排序", "按价格", "按好评", "按距离"}});
    std::vector<std::tuple<std::string, int, int>> told;
    if (listening) {
      // The block is optional; the first pass runs without it to show that choosing still works
      // when it is unset.
      menu->handleSelectDataBlock = [&](const std::string& text, int row, int index) {
        told.emplace_back(text, row, index);
      };
    }
    ASSERT_TRUE(h.tapText("排序"));
    settleAnimations();
    ASSERT_TRUE(h.tapRow(list(), 0, 3));
    EXPECT_TRUE(h.isShowing("按距离"));
    EXPECT_FALSE(h.isShowing("排序"));
    // The bar shrinks back at once on a choice, while the list itself folds during the animation.
    EXPECT_EQ(menu->frame().height, 40);
    settleAnimations();
    EXPECT_EQ(list()->frame().height, 0);
    EXPECT_FALSE(Access::mask(*menu)->isVisibleInTree());
    EXPECT_NEAR(arrowAngle("按距离"), 0, 1e-9);
    if (listening) {
      // The block gets the chosen text, row 3 and the title's index 2.
      EXPECT_EQ(told, (std::vector<std::tuple<std::string, int, int>>{{"按距离", 3, 2}}));
    }

    // Reopened, the chosen row alone carries the mark; the other titles keep their own.
    ASSERT_TRUE(h.tapText("按距离"));
    settleAnimations();
    EXPECT_EQ(checkedRows(), Rows{"按距离"});
    ASSERT_TRUE(h.tapText("桩类型"));
    settleAnimations();
    EXPECT_EQ(checkedRows(), Rows{"选项0"});
    // Opening another title turns the previous title's arrow back to 0.
    EXPECT_NEAR(arrowAngle("按距离"), 0, 1e-9) << "switching turns the other arrow back";
    menu->removeFromSuperview();
  }
}

TEST_F(JPullDownMenuTest, OpenTitleOrMaskFoldsWithoutAChoice) {
  showMenu({rowsOf(4), rowsOf(4), rowsOf(4)});
  struct Case {
    const char* how;
    bool viaMask;
  } cases[] = {{"the open title again", false}, {"the mask", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_TRUE(h.tapText("属性"));
    settleAnimations();
    ASSERT_TRUE(isOpen());
    // (200, 500) lies below the list, on the mask that covers the screen while the menu is open.
    ASSERT_TRUE(c.viaMask ? h.tapAt({200, 500}) : h.tapText("属性"));
    EXPECT_FALSE(isOpen());
    settleAnimations();
    EXPECT_EQ(list()->frame().height, 0);
    EXPECT_FALSE(Access::mask(*menu)->isVisibleInTree());
    EXPECT_TRUE(h.isShowing("属性")) << "no choice";
    EXPECT_FALSE(h.findButton("属性")->isSelected());
  }
  // Folded, the space below the bar is the screen's again.
  EXPECT_NE(h.window()->hitTest({200, 500}, nullptr), Access::mask(*menu));
}

TEST_F(JPullDownMenuTest, TitleWithoutAListOpensAnEmptyOne) {
  // Only the first title gets a list; the third has none and opens empty.
  showMenu({rowsOf(2)});
  ASSERT_TRUE(h.tapText("排序"));
  settleAnimations();
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(list()->frame().height, 0);
  EXPECT_EQ(list()->numberOfRowsInSection(0), 0);
  ASSERT_TRUE(h.tapText("桩类型"));
  settleAnimations();
  EXPECT_EQ(list()->numberOfRowsInSection(0), 2);
  ASSERT_TRUE(h.tapRow(list(), 0, 1));
  EXPECT_TRUE(h.isShowing("选项1"));
  // Choosing in the first list changes only that title; the third keeps its own.
  EXPECT_TRUE(h.isShowing("排序"));
}

}  // namespace
}  // namespace velmorta
