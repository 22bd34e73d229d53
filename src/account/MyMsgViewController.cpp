// Opens ChangePwdViewController; sends "/getUserInfoByConsumeNEWAPP.ajax" and
// "/userSignOutAPP.ajax", and pops back to the user centre after a logout.
#include "account/MyMsgViewController.h"

#include "account/ChangePwdViewController.h"
#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "widgets/Layout.h"

namespace velmorta {
namespace {

// A row's caption and value in the label's own size; the totals' captions grey over their values.
constexpr double kRowSize = 17;
// The four totals' numbers use this size, while their captions and the plain rows use kRowSize.
constexpr double kTotalSize = 20;
const LabelStyle kRowCaption{};
const LabelStyle kRowValue{.alignment = ui::TextAlignment::Right};
const LabelStyle kTotalCaption{.color = ui::Color::rgb(150, 150, 150),
                               .alignment = ui::TextAlignment::Center};
const LabelStyle kTotal{.alignment = ui::TextAlignment::Center};

// The value as received followed by its unit, the unit set smaller than the number. A value the
// record lacks leaves the label empty rather than showing "(null)".
void showTotal(ui::Label& label, const foundation::Json& value, const std::string& unit) {
  // Strings and numbers are shown through text(). Null, arrays and objects leave the label blank.
  if (value.isNull() || value.isArray() || value.isObject()) {
    label.setText("");
    return;
  }
  ui::AttributedString total(foundation::text(value) + unit);
  // Only the unit's range gets the smaller font. For example, 12.5 with "元" reads "12.5元", with
  // just "元" at 15 points and the number in the label's own size.
  if (auto range = total.rangeOf(unit)) total.addFont(ui::Font::systemFont(15), *range);
  label.setAttributedText(total);
}

}  // namespace

MyMsgViewController::MyMsgViewController() = default;

// The labels must exist before parseJsonURL, because its answer writes straight into moneyText,
// chargeText, timeText and numText.
void MyMsgViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("我的信息");
  view()->setBackgroundColor(ui::Color::white());
  creatLabelAndBtn();
  parseJsonURL();
}

void MyMsgViewController::creatLabelAndBtn() {
  // Rows stack downward: each rule is 10 below its row, and the next row is 10 below the rule. For
  // example, the avatar spans 74 to 124, so line1 sits at 134 and the phone row at 135.
  const auto screen = ui::mainScreenBounds();
  const double W = screen.width;
  const double H = screen.height;
  const auto root = view();

  addLabel(root, {10, 84, 100, 30}, "头像", kRowSize, kRowCaption);
  auto avatar = std::make_shared<ui::ImageView>(ui::Rect{W - 60, 74, 50, 50});
  avatar->setImage(ui::Image::named("头像"));
  root->addSubview(avatar);
  auto line1 = addRule(root, {0, avatar->frame().maxY() + 10, W, 1});

  addLabel(root, {10, line1->frame().maxY() + 10, 100, 30}, "手机号", kRowSize, kRowCaption);
  // Shows nameStr as it was set before the push.
  auto number =
      addLabel(root, {W - 150, line1->frame().maxY() + 10, 140, 30}, nameStr, kRowSize, kRowValue);
  auto line2 = addRule(root, {0, number->frame().maxY() + 10, W, 1});

  addLabel(root, {10, line2->frame().maxY() + 10, 100, 30}, "修改密码", kRowSize, kRowCaption);
  auto arrow = std::make_shared<ui::Button>(ui::ButtonType::Custom);
  arrow->setFrame({W - 35, line2->frame().maxY() + 12, 25, 25});
  arrow->setBackgroundImage(ui::Image::named("带圈小箭头@2x"), ui::ControlStateNormal);
  arrow->addTarget(*this, "clickMimaAction", &MyMsgViewController::clickMimaAction);
  root->addSubview(arrow);
  auto line3 = addRule(root, {0, arrow->frame().maxY() + 10, W, 1});

  // Two columns of width half. For example, with W = 375, half is 167.5, so the left column runs
  // from 20 to 187.5 and the right one from 187.5 to 355.
  const double half = W / 2 - 20;
  auto moneyCaption =
      addLabel(root, {20, line3->frame().maxY() + 10, half, 20}, "总金额", kRowSize, kTotalCaption);
  addLabel(root, {W / 2, moneyCaption->frame().y, half, 20}, "总充电量", kRowSize, kTotalCaption);
  // Value labels start empty, so they stay blank until a successful answer arrives.
  moneyText = addLabel(root, {20, moneyCaption->frame().maxY(), half, 35}, "", kTotalSize, kTotal);
  chargeText =
      addLabel(root, {W / 2, moneyCaption->frame().maxY(), half, 35}, "", kTotalSize, kTotal);

  auto timeCaption = addLabel(root, {20, moneyText->frame().maxY() + 10, half, 20}, "总时长",
                              kRowSize, kTotalCaption);
  addLabel(root, {W / 2, timeCaption->frame().y, half, 20}, "总充电次数", kRowSize, kTotalCaption);
  timeText = addLabel(root, {20, timeCaption->frame().maxY(), half, 35}, "", kTotalSize, kTotal);
  numText = addLabel(root, {W / 2, timeCaption->frame().maxY(), half, 35}, "", kTotalSize, kTotal);

  auto logout = std::make_shared<ui::Button>(ui::ButtonType::Custom);
  // Pinned 80 points above the screen's bottom edge, independent of the rows above it.
  logout->setFrame({W / 2 - 50, H - 80, 100, 40});
  logout->setTitle("退出登录", ui::ControlStateNormal);
  logout->setTitleColor(ui::Color::white(), ui::ControlStateNormal);
  logout->setBackgroundImage(ui::Image::named("通用背景框－常规@2x"), ui::ControlStateNormal);
  logout->titleLabel()->setFont(ui::Font::systemFont(20));
  logout->setBackgroundColor(ui::Color::rgb(51, 198, 163));
  logout->layer().setCornerRadius(5);
  logout->setClipsToBounds(true);
  logout->addTarget(*this, "clickBackLoginAction", &MyMsgViewController::clickBackLoginAction);
  root->addSubview(logout);
}

void MyMsgViewController::parseJsonURL() {
  postFor(
      *this, "/getUserInfoByConsumeNEWAPP.ajax", {{"userPhone", LoginState::userPhone()}},
      [](MyMsgViewController& self, const Answer& answer) {
        // A refused answer leaves jsonArr and the totals as they were.
        if (!answer.succeeded()) return;
        self.jsonArr = foundation::array(answer.dic["uInfoList"]);
        // All four totals come from the first record of "uInfoList".
        const foundation::Json& record = foundation::object(self.jsonArr[std::size_t{0}]);
        showTotal(*self.moneyText, record["totalConsumption"], "元");
        showTotal(*self.chargeText, record["electricityAmount"], "度");
        showTotal(*self.timeText, record["amountTime"], "分");
        showTotal(*self.numText, record["rechargeCount"], "次");
      },
      LogFailure{"请求数据失败"}, Overlay::Window);
}

// Each tap pushes a fresh password screen, and nothing happens when there is no navigation
// controller.
void MyMsgViewController::clickMimaAction() {
  if (auto nav = navigationController()) {
    nav->pushViewController(std::make_shared<ChangePwdViewController>(), true);
  }
}

void MyMsgViewController::clickBackLoginAction() {
  postFor(
      *this, "/userSignOutAPP.ajax",
      {{"userPhone", LoginState::userPhone()}, {"identifyId", identifyId()}},
      [](MyMsgViewController& self, const Answer& answer) {
        // The local logout happens only after the server accepts it. On a refusal the user stays
        // logged in and gets an alert tagged kLogoutFailedAlertTag.
        if (answer.succeeded()) {
          LoginState::logOut();
          self.popSelf();
          return;
        }
        self.showAlert("退出失败", "确认", kLogoutFailedAlertTag);
      },
      LogFailure{"请求数据失败"}, Overlay::Window);
}

// Finds this screen in the stack and pops to the one beneath it. For example, [Main, MyMsg,
// ChangePwd] pops to Main and drops ChangePwd as well. If this screen is at index 0 or absent,
// nothing happens.
void MyMsgViewController::popSelf() {
  auto nav = navigationController();
  if (!nav) return;
  const auto stack = nav->viewControllers();
  for (std::size_t i = 1; i < stack.size(); ++i) {
    if (stack[i].get() == this) {
      nav->popToViewController(stack[i - 1], true);
      return;
    }
  }
}

}  // namespace velmorta
