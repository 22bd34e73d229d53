#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// The root of the "我的" tab: a header with the logged-in number, member level and coin balance
// (or "未登录"), and six rows into the wallet, favourites, orders, appointments, lock page and
// help. It is the one observer of "Login", "backOut", "chongzhi" and "zhifu".
class MainViewController : public ui::ViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public ui::AlertViewDelegate {
 public:
  MainViewController();

  void creatView();
  void creatMyMsg();
  // Asks for level and balance of the logged-in user (nothing when nobody is logged in).
  void getLevelMoney();

  // Notification handlers.
  void getLogin();
  void getLeaveLogin();
  void getCZ();

  // Header states.
  void dengqian();
  void denghou();

  void clickBtnAction();
  void alertText();

  // The last answer's lists (empty arrays until one arrives).
  const foundation::Json& moneyArr() const { return moneyArr_; }
  const foundation::Json& levelArr() const { return levelArr_; }

  static constexpr int kLoginAlertTag = 1;

  // ui::ViewController
  void viewDidLoad() override;

  // ui::TableViewDataSource
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ui::TableViewDelegate
  double tableViewHeightForHeaderInSection(ui::TableView& tableView, int section) override;
  double tableViewHeightForFooterInSection(ui::TableView& tableView, int section) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                        const ui::IndexPath& indexPath) override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

 private:
  void applyLevelAnswer(const foundation::Json& dic);
  void push(std::shared_ptr<ui::ViewController> screen);

  std::shared_ptr<ui::ScrollView> scrolls;
  std::shared_ptr<ui::View> views;
  std::shared_ptr<ui::ImageView> img;
  std::shared_ptr<ui::Label> phoneL;
  std::shared_ptr<ui::Label> memberL;
  std::shared_ptr<ui::Label> cdMoney;
  std::shared_ptr<ui::Button> noLoginBtn;
  std::shared_ptr<ui::Button> btn;
  std::shared_ptr<ui::TableView> tableview;
  std::map<std::string, std::vector<std::string>> dict;
  std::map<std::string, std::vector<std::string>> dict2;
  std::vector<std::string> arr;
  std::vector<std::string> arr2;
  foundation::Json moneyArr_ = foundation::Json::array();
  foundation::Json levelArr_ = foundation::Json::array();
};

}  // namespace velmorta
