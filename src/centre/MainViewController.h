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

  // Builds the header and the table.
  void creatView();
  // Fills the header for the stored number ("my message").
  void creatMyMsg();
  // Asks for level and balance of the logged-in user (nothing when nobody is logged in).
  void getLevelMoney();

  // Notification handlers: "Login", "backOut", and "chongzhi" / "zhifu" (a recharge or a payment:
  // "CZ", the balance changed).
  void getLogin();
  void getLeaveLogin();
  void getCZ();

  // Header states: before login ("dengqian": "未登录") and after it ("denghou": number, level and
  // balance).
  void dengqian();
  void denghou();

  // The header's tap: the my-information page, or the login screen.
  void clickBtnAction();
  // The login prompt of a row that needs a user.
  void alertText();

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

  std::shared_ptr<ui::ScrollView> scrolls;  // holds the header and the table
  std::shared_ptr<ui::View> views;          // the green header
  std::shared_ptr<ui::ImageView> img;       // the avatar
  std::shared_ptr<ui::Label> phoneL;        // the logged-in number
  std::shared_ptr<ui::Label> memberL;       // the member level
  std::shared_ptr<ui::Label> cdMoney;       // the coin balance, "沐橙币：%.2f元"
  std::shared_ptr<ui::Button> noLoginBtn;   // "未登录"
  std::shared_ptr<ui::Button> btn;          // invisible, over the header's middle
  std::shared_ptr<ui::TableView> tableview;
  // Row titles and row icons by section key "1", "2", "3", and the keys in section order.
  std::map<std::string, std::vector<std::string>> dict;
  std::map<std::string, std::vector<std::string>> dict2;
  std::vector<std::string> arr;
  std::vector<std::string> arr2;
  // The last answer's "mList" (balances) and "levList" (levels); empty until one arrives.
  foundation::Json moneyArr_ = foundation::Json::array();
  foundation::Json levelArr_ = foundation::Json::array();
};

}  // namespace velmorta
