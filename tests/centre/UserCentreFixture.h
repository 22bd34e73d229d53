#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "centre/MainViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ScreenFixture.h"

// The pages around the user centre. The user centre itself sits where the app keeps it: the root
// of a navigation stack inside the tab bar controller, so pushes with a hidden tab bar can be seen.
class UserCentreFixture : public ScreenFixture {
 protected:
  static constexpr const char* kLevelPath = "/getUserLevelNEWAPP.ajax";

  std::shared_ptr<velmorta::MainViewController> showUserCentre() {
    centre = std::make_shared<velmorta::MainViewController>();
    tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({ui::NavigationController::create(centre)});
    h->host(tabs);
    h->runPending();
    return centre;
  }

  // Stores a number (or an empty one) without telling anybody, as a previous run would have.
  static void storePhone(const std::string& phone) {
    foundation::UserDefaults::standard().setString("userPhone", phone);
  }

  // A level answer; `levName` and `money` are JSON texts.
  static std::string levelAnswer(const std::string& levName, const std::string& money) {
    return R"({"msg":"success","success":1,"levList":[{"levName":)" + levName +
           R"(}],"mList":[{"money":)" + money + "}]}";
  }

  bool tabBarVisible() const { return tabs->isTabBarVisible(); }

  // Taps the header, whose clear button lies over the number and "未登录".
  bool tapHeader() {
    auto buttons = h->findAll([](const ui::View& view) {
      auto button = dynamic_cast<const ui::Button*>(&view);
      if (!button) return false;
      auto actions = button->actionsForControlEvent(ui::ControlEventTouchUpInside);
      return actions == std::vector<std::string>{"clickBtnAction"};
    });
    if (buttons.size() != 1) {
      ADD_FAILURE() << "no header to tap";
      return false;
    }
    return h->tap(buttons[0]);
  }

  // Taps the user centre's row with that title, checking that the row shows it with its icon.
  bool tapCentreRow(const std::string& title) {
    static const std::map<std::string, std::pair<int, int>> kRows = {
        {"我的钱包", {0, 0}}, {"我的收藏", {0, 1}}, {"我的订单", {0, 2}},
        {"我的预约", {1, 0}}, {"地锁管理", {1, 1}}, {"帮助与反馈", {2, 0}}};
    const auto [section, row] = kRows.at(title);
    auto tables = h->findAllOf<ui::TableView>();
    if (tables.size() != 1) {
      ADD_FAILURE() << "the user centre is not showing";
      return false;
    }
    auto cell = h->cell(tables[0], section, row);
    if (!cell) return false;
    EXPECT_EQ(cell->textLabel()->text(), title);
    EXPECT_TRUE(cell->imageView()->image() && cell->imageView()->image()->name() == title + "图标");
    return h->tapRow(tables[0], section, row);
  }

  std::shared_ptr<velmorta::MainViewController> centre;
  std::shared_ptr<ui::TabBarController> tabs;
};
