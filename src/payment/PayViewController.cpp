// The pay page opens the pay-password recovery (ForgetPassViewController) from its coin panel and
// pops to the root screen after a confirmed payment. It sends "/pay4OrderAPP.ajax" for WeChat Pay
// and Alipay and "/payByVelmortaBiAPP.ajax" with the pay password for coins.
#include "payment/PayViewController.h"

#include <cstddef>

#include "account/ForgetPassViewController.h"
#include "net/MHNetworkManager.h"
#include "payment/PayTableViewCell.h"
#include "payment/PaymentHandOff.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "widgets/Layout.h"

namespace velmorta {

namespace {

// Three rows of 60 exactly fill the 180-tall table, which is why its scrolling is turned off.
constexpr double kRowHeight = 60;
// A coin password is sent once its length in UTF-16 units reaches this.
constexpr std::size_t kPasswordLength = 6;

// Row indices in the order of titles, subTitles and images; tableViewDidSelectRowAtIndexPath
// dispatches on them.
enum Row { kWeChatRow = 0, kAlipayRow = 1, kCoinRow = 2 };

// What the server's "status" of a coin payment tells the user; any other status shows nothing.
struct CoinResult {
  const char* status;
  const char* message;
  int tag;
};
// showCoinAnswer stops at the first entry whose status matches. Only status "1" carries
// kCoinSuccessTag, so only its alert can close the page; the rest carry tag 0.
constexpr CoinResult kCoinResults[] = {
    {"1", "支付成功", PayViewController::kCoinSuccessTag},
    {"2", "密码错误,请重新输入", 0},
    {"3", "未设置支付密码", 0},
    {"4", "您的余额不足，请充值", 0},
    {"5", "该订单已经被支付", 0},
};

constexpr double kLabelSize = 20;
const LabelStyle kCaption{};
const LabelStyle kAmount{.alignment = ui::TextAlignment::Right};
const LabelStyle kStripCaption{.color = ui::Color::white(), .alignment = ui::TextAlignment::Center};

}  // namespace

PayViewController::PayViewController() = default;

void PayViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("沐橙收银台");
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  // The page registers as the manager's WeChat delegate when it loads. A result still goes to
  // whichever screen handed a payment over.
  WXApiManager::sharedManager().delegate = weakAs<WXApiManagerDelegate>();

  const double W = ui::mainScreenBounds().width;
  // The header sits at y 74 and is 50 tall. The strip starts 20 below its bottom (124 + 20 = 144)
  // and is 40 tall, so the table starts at 184.
  auto header = std::make_shared<ui::View>(ui::Rect{0, 74, W, 50});
  header->setBackgroundColor(ui::Color::white());
  view()->addSubview(header);
  addLabel(header, {10, 10, 80, 30}, "请支付", kLabelSize, kCaption);
  // The amount is read only here, so a change to moneyStr after the view has loaded does not show.
  addLabel(header, {W - 90, 10, 80, 30}, moneyStr + "元", kLabelSize, kAmount);

  auto strip = std::make_shared<ui::View>(ui::Rect{0, header->frame().maxY() + 20, W, 40});
  // Without the pattern image, the strip's background is left unset.
  if (auto pattern = ui::Image::named("矩形6拷贝@2x")) {
    strip->setBackgroundColor(ui::Color::patternImage(pattern));
  }
  view()->addSubview(strip);
  addLabel(strip, {W / 2 - 100, 5, 200, 30}, "请选择支付方式", kLabelSize, kStripCaption);

  // These three vectors must stay the same length and in Row order; the row count comes from
  // titles alone.
  titles = {"微信支付", "支付宝支付", "沐电币支付"};
  subTitles = {"微信安全支付", "支付宝安全支付", "沐电币安全支付"};
  images = {"微信支付logo@2x", "支付宝logo@2x", "沐橙logo@2x"};

  tableview = std::make_shared<ui::TableView>(ui::Rect{0, strip->frame().maxY(), W, 180},
                                              ui::TableViewStyle::Plain);
  tableview->setRowHeight(kRowHeight);
  tableview->setScrollEnabled(false);
  tableview->setDataSource(weakAs<ui::TableViewDataSource>());
  tableview->setDelegate(weakAs<ui::TableViewDelegate>());
  view()->addSubview(tableview);
}

// Back from the pay-password recovery with the coin panel up: the number pad comes back with it,
// so the digits typed so far can be finished.
void PayViewController::viewDidAppear(bool) {
  if (views && views->isUp()) views->takeKeyboard();
}

int PayViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(titles.size());
}

std::shared_ptr<ui::TableViewCell> PayViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PayTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier("cell"));
  // Cells are reused under "cell". A new one is made when none is free or when the reused cell is
  // not a PayTableViewCell, since the cast then yields null.
  if (!cell) cell = PayTableViewCell::create("cell");
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row past the end of titles is returned as dequeued, without new text.
  if (row < titles.size()) cell->show(titles[row], subTitles[row], images[row]);
  return cell;
}

void PayViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                         const ui::IndexPath& indexPath) {
  switch (indexPath.row) {
    case kWeChatRow:
      // The same string is sent as payType and decides whether PaymentHandOff hands the answer to
      // WeChat or to Alipay.
      requestPayment("WXPAY");
      break;
    case kAlipayRow:
      requestPayment("ALIPAY");
      break;
    case kCoinRow:
      openCoinPanel();
      break;
    default:
      break;
  }
}

void PayViewController::requestPayment(const std::string& payType) {
  PaymentHandOff::requestPayment(*this, "/pay4OrderAPP.ajax",
                                 {{"orderId", orderId}, {"payType", payType}}, payType,
                                 kAlipaySuccessTag);
}

void PayViewController::clickAlert(const std::string& message) {
  // Only the exact success text gets kWeChatSuccessTag, so only that alert can close the page.
  showAlert(message, "确认", PaymentHandOff::weChatResultTag(message, kWeChatSuccessTag));
}

void PayViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  const int tag = alertView.tag();
  const bool paid = tag == kAlipaySuccessTag || tag == kWeChatSuccessTag || tag == kCoinSuccessTag;
  // Only a success alert confirmed with button index 0 goes on; failure alerts carry tag 0 and
  // simply close.
  if (!paid || buttonIndex != 0) return;
  if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
  // The notification is posted even when there is no navigation controller to pop.
  foundation::NotificationCenter::defaultCenter().post("zhifu");
}

void PayViewController::openCoinPanel() {
  // A panel opened before goes first, with whatever was typed into it.
  if (views) views->removeFromSuperview();
  // The panel's typed text, back tap and forgot-password tap are routed to txchange,
  // clickBackAction and clickForgetAction.
  views = std::make_shared<CoinPayPanel>();
  views->onChange = weakCall(&PayViewController::txchange);
  views->onBack = weakCall(&PayViewController::clickBackAction);
  views->onForget = weakCall(&PayViewController::clickForgetAction);
  view()->addSubview(views);
  view()->bringSubviewToFront(views);
  // setUI runs after the panel is in the view and in front, sized to the whole page.
  views->setUI(view()->bounds().size());
}

void PayViewController::txchange(const std::string& text) {
  if (views) views->showDigits(text);
  // "123456" (six units) is sent, while "12345" only updates the display. While a send is out,
  // coinPaymentPending_ blocks any further sends.
  if (foundation::utf16Length(text) == kPasswordLength) payByCoins(text);
}

void PayViewController::payByCoins(const std::string& password) {
  // Both handlers clear the flag, so after a wrong-password answer a retyped password can be sent
  // again.
  if (coinPaymentPending_) return;
  coinPaymentPending_ = true;
  postFor(
      *this, "/payByVelmortaBiAPP.ajax", {{"orderId", orderId}, {"rePassword", password}},
      [](PayViewController& self, const Answer& answer) {
        self.coinPaymentPending_ = false;
        self.showCoinAnswer(answer.dic);
      },
      [](PayViewController& self, const NetworkError&) {
        self.coinPaymentPending_ = false;
        foundation::Log::info("数据请求失败");
      },
      Overlay::Window);
}

void PayViewController::showCoinAnswer(const foundation::Json& dic) {
  // A missing status, or one not in kCoinResults such as "0", is only logged and shows no alert.
  const std::string status = foundation::text(dic["status"]);
  foundation::Log::info(dic.dump());
  foundation::Log::info(status);
  for (const auto& result : kCoinResults) {
    if (status == result.status) {
      PaymentHandOff::showResult(weakAs<ui::AlertViewDelegate>(), result.message, result.tag);
      return;
    }
  }
}

void PayViewController::clickBackAction() {
  // The panel is slid down but kept in views; the next openCoinPanel removes it.
  if (views) views->slideDown();
  view()->endEditing(true);
}

void PayViewController::clickForgetAction() {
  if (auto nav = navigationController()) {
    // The panel stays in views under the pushed page, so viewDidAppear can give it the keyboard
    // back on return.
    nav->pushViewController(std::make_shared<ForgetPassViewController>(), true);
  }
}

}  // namespace velmorta
