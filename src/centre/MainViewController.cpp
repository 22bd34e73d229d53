// Opens MyMsgViewController (header, logged in), LoginViewController (header or prompt, logged
// out), MyMoneyViewController, MyCollectViewController, MyOrderViewController,
// AppointmentViewController, LockViewController and HelpViewController; sends
// "/getUserLevelNEWAPP.ajax".
#include "centre/MainViewController.h"

#include "account/HelpViewController.h"
#include "account/LockViewController.h"
#include "account/LoginState.h"
#include "account/LoginViewController.h"
#include "account/MyMsgViewController.h"
#include "net/MHNetworkManager.h"
#include "payment/MyMoneyViewController.h"
#include "payment/MyOrderViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "stations/AppointmentViewController.h"
#include "stations/MyCollectViewController.h"
#include "widgets/BaseViewController.h"
#include "widgets/MenuCell.h"
#include "widgets/TipAlert.h"

namespace velmorta {
namespace {

const ui::Color kWhite = ui::Color::white();

// Row (section, row) to the screen it opens; the help row is the only one open to everybody.
std::shared_ptr<ui::ViewController> screenForRow(const ui::IndexPath& indexPath) {
  // Sections and rows follow the order of the titles in viewDidLoad: section 0 is 我的钱包, 我的收藏, 我的订单
  // and section 1 is 我的预约, 地锁管理. Any other index, the help row (2, 0) among them, yields null, so
  // the caller has to test isHelpRow before this.
  if (indexPath.section == 0 && indexPath.row == 0)
    return std::make_shared<MyMoneyViewController>();
  if (indexPath.section == 0 && indexPath.row == 1) {
    return std::make_shared<MyCollectViewController>();
  }
  if (indexPath.section == 0 && indexPath.row == 2)
    return std::make_shared<MyOrderViewController>();
  if (indexPath.section == 1 && indexPath.row == 0) {
    return std::make_shared<AppointmentViewController>();
  }
  if (indexPath.section == 1 && indexPath.row == 1) return std::make_shared<LockViewController>();
  return nullptr;
}

// The single title under key "3"; tableViewDidSelectRowAtIndexPath opens it without the login
// check that the other rows go through.
bool isHelpRow(const ui::IndexPath& indexPath) {
  return indexPath.section == 2 && indexPath.row == 0;
}

}  // namespace

MainViewController::MainViewController() = default;

void MainViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  BaseViewController::styleNavigationBar(*this);
  setTitle("我的");

  // The header labels must exist before anything can write to them, and creatView already fills
  // the header through creatMyMsg, which may send the level request.
  creatView();

  auto& center = foundation::NotificationCenter::defaultCenter();
  const auto weak = weakAs<MainViewController>();
  // Registers a handler for one notification name with the controller held weakly.
  auto observe = [&](const char* name, void (MainViewController::*handler)()) {
    center.addObserver(name, weak,
                       [call = weakCall(handler)](const foundation::Notification&) { call(); });
  };
  observe(LoginState::kLoginNotification, &MainViewController::getLogin);
  observe(LoginState::kBackOutNotification, &MainViewController::getLeaveLogin);
  // A recharge and a payment both change only the balance, so both names just fetch level and
  // balance again.
  observe("chongzhi", &MainViewController::getCZ);
  observe("zhifu", &MainViewController::getCZ);

  // The section order comes from the sorted keys, so keys must sort the way the sections show: a
  // tenth key "10" would sort before "2" and land in the second section.
  dict = {{"1", {"我的钱包", "我的收藏", "我的订单"}},
          {"2", {"我的预约", "地锁管理"}},
          {"3", {"帮助与反馈"}}};
  dict2.clear();
  for (const auto& [key, titles] : dict) {
    // Each icon is named after its title plus 图标, so 我的钱包 draws the image 我的钱包图标. dict2 gets the
    // same keys and row counts as dict, which tableViewCellForRowAtIndexPath relies on when it
    // indexes both with one row.
    auto& icons = dict2[key];
    for (const auto& title : titles) icons.push_back(title + "图标");
  }
  // std::map keeps its keys sorted, so section i reads key i + 1.
  arr.clear();
  for (const auto& entry : dict) arr.push_back(entry.first);
  arr2.clear();
  for (const auto& entry : dict2) arr2.push_back(entry.first);

  moneyArr_ = foundation::Json::array();
  levelArr_ = foundation::Json::array();
}

void MainViewController::creatView() {
  const auto screen = ui::mainScreenBounds();
  const double W = screen.width;
  const double H = screen.height;

  scrolls = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H - 49});
  scrolls->setContentSize({W, H - 113});
  scrolls->setScrollEnabled(true);
  scrolls->setShowsVerticalScrollIndicator(false);
  scrolls->setBackgroundColor(ui::Color::rgb(239, 239, 244));
  view()->addSubview(scrolls);

  views = std::make_shared<ui::View>(ui::Rect{0, 0, W, 153});
  if (auto green = ui::Image::named("绿色背景@2x")) {
    views->setBackgroundColor(ui::Color::patternImage(green));
  }
  scrolls->addSubview(views);

  // The table starts at y 158, 5 points below the 153-point header.
  tableview =
      std::make_shared<ui::TableView>(ui::Rect{0, 158, W, H - 139}, ui::TableViewStyle::Grouped);
  tableview->setDataSource(weakAs<ui::TableViewDataSource>());
  tableview->setDelegate(weakAs<ui::TableViewDelegate>());
  scrolls->addSubview(tableview);

  img = std::make_shared<ui::ImageView>(ui::Rect{W / 2 - 27, 15, 54, 54});
  views->addSubview(img);

  // Labels stack 7 points apart under the avatar: phoneL at 15 + 54 + 7 = 76, memberL at 76 + 20 +
  // 7 = 103, cdMoney at 130, ending at 150 inside the 153-point header.
  phoneL = std::make_shared<ui::Label>(ui::Rect{W / 2 - 50, img->frame().maxY() + 7, 100, 20});
  phoneL->setFont(ui::Font::named("Arial-BoldMT", 15));
  phoneL->setTextColor(kWhite);
  views->addSubview(phoneL);

  memberL = std::make_shared<ui::Label>(ui::Rect{W / 2 - 50, phoneL->frame().maxY() + 7, 100, 20});
  memberL->setFont(ui::Font::systemFont(13));
  memberL->setTextColor(kWhite);
  memberL->setTextAlignment(ui::TextAlignment::Center);
  // The frame image is a subview of the level label at the label's own size, so it moves and hides
  // with it.
  auto memberFrame = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 100, 20});
  memberFrame->setImage(ui::Image::named("普通会员背景框@2x"));
  memberL->addSubview(memberFrame);
  views->addSubview(memberL);

  cdMoney = std::make_shared<ui::Label>(ui::Rect{W / 2 - 75, memberL->frame().maxY() + 7, 150, 20});
  cdMoney->setFont(ui::Font::systemFont(13));
  cdMoney->setTextColor(kWhite);
  cdMoney->setTextAlignment(ui::TextAlignment::Center);
  views->addSubview(cdMoney);

  noLoginBtn = std::make_shared<ui::Button>(ui::ButtonType::Custom);
  // Sits over the same area as the number and level labels; dengqian and denghou show either the
  // button or the labels, never both.
  noLoginBtn->setFrame({W / 2 - 60, img->frame().maxY() + 15, 120, 50});
  noLoginBtn->titleLabel()->setFont(ui::Font::systemFont(25));
  noLoginBtn->setTitleColor(kWhite, ui::ControlStateNormal);
  views->addSubview(noLoginBtn);

  // Last, so the whole middle of the header answers the tap.
  btn = std::make_shared<ui::Button>(ui::ButtonType::Custom);
  btn->setFrame({W / 2 - 50, 0, 100, 150});
  btn->addTarget(*this, "clickBtnAction", &MainViewController::clickBtnAction);
  views->addSubview(btn);

  creatMyMsg();
}

void MainViewController::creatMyMsg() {
  // Before any notification arrives, the header follows whatever login state is stored at load
  // time.
  if (LoginState::isLoggedIn()) {
    phoneL->setText(LoginState::userPhone());
    getLevelMoney();
    denghou();
  } else {
    dengqian();
  }
}

void MainViewController::getLevelMoney() {
  // Without a number there is nobody to ask about.
  const std::string phone = LoginState::userPhone();
  if (phone.empty()) return;
  postFor(
      *this, "/getUserLevelNEWAPP.ajax", {{"userPhone", phone}},
      [phone](MainViewController& self, const Answer& answer) {
        // An answer for a user who has left since must not show on the next user's header.
        if (LoginState::userPhone() != phone) return;
        self.applyLevelAnswer(answer.dic);
      },
      LogFailure{"解析数据失败"});
}

void MainViewController::applyLevelAnswer(const foundation::Json& dic) {
  // Both lists are kept, but only their first entries reach the header.
  moneyArr_ = foundation::array(dic["mList"]);
  levelArr_ = foundation::array(dic["levList"]);

  // Only a real value changes a label: an error answer must not show a balance of 0.00.
  const foundation::Json& level = levelArr_[std::size_t{0}];
  if (level.isObject()) {
    const foundation::Json& name = level["levName"];
    // A level name may arrive as text or as a number; either is shown as text. Anything else
    // leaves the label as it was.
    if (name.isString() || name.isNumber()) memberL->setText(foundation::text(name));
  }
  const foundation::Json& money = moneyArr_[std::size_t{0}];
  if (money.isObject()) {
    const foundation::Json& amount = money["money"];
    if (foundation::isNumeric(amount)) {
      // A money value of 12.5 shows as 沐橙币：12.50元.
      cdMoney->setText("沐橙币：" + foundation::format2f(foundation::number(amount)) + "元");
    }
  }
}

void MainViewController::getLogin() {
  // Called before the state check because getLevelMoney itself returns at once when no phone is
  // stored.
  getLevelMoney();
  if (LoginState::isLoggedIn()) {
    phoneL->setText(LoginState::userPhone());
    denghou();
  } else {
    dengqian();
  }
}

void MainViewController::getLeaveLogin() {
  // Only the header changes here; a level answer still on its way is dropped by the phone check in
  // getLevelMoney, since the stored number no longer matches.
  dengqian();
}

void MainViewController::getCZ() {
  getLevelMoney();
}

void MainViewController::dengqian() {
  img->setImage(ui::Image::named("头像"));
  phoneL->setHidden(true);
  memberL->setHidden(true);
  cdMoney->setHidden(true);
  // The next user must not see this user's level or balance while theirs is on its way.
  memberL->setText("");
  cdMoney->setText("");
  noLoginBtn->setHidden(false);
  noLoginBtn->setTitle("未登录", ui::ControlStateNormal);
}

void MainViewController::denghou() {
  // Does not write the level or balance: those stay empty after dengqian until applyLevelAnswer
  // fills them.
  img->setImage(ui::Image::named("头像"));
  phoneL->setHidden(false);
  memberL->setHidden(false);
  cdMoney->setHidden(false);
  noLoginBtn->setHidden(true);
}

void MainViewController::clickBtnAction() {
  if (LoginState::isLoggedIn()) {
    auto page = std::make_shared<MyMsgViewController>();
    // The header's number label, which creatMyMsg and getLogin set from LoginState.
    page->nameStr = phoneL->text();
    push(page);
  } else {
    push(std::make_shared<LoginViewController>());
  }
}

void MainViewController::alertText() {
  // 否 is the cancel button at index 0 and 是 is index 1, which alertViewClickedButtonAtIndex
  // answers.
  showTipAlert(weakAs<ui::AlertViewDelegate>(), "您尚未登录,请先登录", "否", kLoginAlertTag,
               {"是"});
}

void MainViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  // Only 是 on this controller's login prompt opens the login screen; 否 and any other alert do
  // nothing.
  if (alertView.tag() == kLoginAlertTag && buttonIndex == 1) {
    push(std::make_shared<LoginViewController>());
  }
}

void MainViewController::push(std::shared_ptr<ui::ViewController> screen) {
  auto nav = navigationController();
  // Without a navigation controller the tap opens nothing.
  if (!nav) return;
  screen->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(std::move(screen), true);
}

int MainViewController::numberOfSectionsInTableView(ui::TableView&) {
  return static_cast<int>(arr.size());
}

int MainViewController::tableViewNumberOfRowsInSection(ui::TableView&, int section) {
  // An index outside the sections gives no rows instead of reading past arr.
  if (section < 0 || section >= static_cast<int>(arr.size())) return 0;
  return static_cast<int>(dict[arr[section]].size());
}

std::shared_ptr<ui::TableViewCell> MainViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = dequeueMenuCell(tableView);
  // at() throws std::out_of_range for an index outside the tables instead of reading past them.
  const auto& titles = dict[arr.at(indexPath.section)];
  const auto& icons = dict2[arr2.at(indexPath.section)];
  cell->textLabel()->setText(titles.at(indexPath.row));
  cell->imageView()->setImage(ui::Image::named(icons.at(indexPath.row)));
  return cell;
}

// Sections sit 5 points apart: a 5-point header and a 5-point footer.
double MainViewController::tableViewHeightForHeaderInSection(ui::TableView&, int) {
  return 5;
}

double MainViewController::tableViewHeightForFooterInSection(ui::TableView&, int) {
  return 5;
}

void MainViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                          const ui::IndexPath& indexPath) {
  // Deselects first so the row never stays highlighted, whether a screen opens or not.
  tableView.deselectRowAtIndexPath(indexPath, false);
  if (isHelpRow(indexPath)) {
    push(std::make_shared<HelpViewController>());
    return;
  }
  auto screen = screenForRow(indexPath);
  if (!screen) return;
  // Every row except help needs a user; logged out, the row prompts for login instead of opening
  // its screen.
  if (LoginState::isLoggedIn()) {
    push(std::move(screen));
  } else {
    alertText();
  }
}

}  // namespace velmorta
