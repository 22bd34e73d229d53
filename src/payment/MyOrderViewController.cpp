// Opens PayViewController (an unpaid order's pay button) and PayFinishViewController (a paid
// order); its two pages send "/getAllOrderByStatusAPP.ajax".
#include "payment/MyOrderViewController.h"

#include <cstddef>

#include "payment/PayFinishViewController.h"
#include "payment/PayViewController.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

namespace velmorta {

namespace {

// The scroll view starts right under these buttons, at 69 + 35 = 104.
constexpr double kButtonsTop = 69;
constexpr double kButtonHeight = 35;

// One half-width page button. Its title colour and background differ between the normal and
// selected states, so setSelected alone switches its look. The tag lets buttonclick tell which
// button was pressed.
std::shared_ptr<ui::Button> pageButton(const ui::Rect& frame, const std::string& title, int tag) {
  auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom, frame);
  button->setTag(tag);
  button->setTitle(title, ui::ControlStateNormal);
  button->titleLabel()->setFont(ui::Font::boldSystemFont(15));
  button->setTitleColor(ui::Color::rgb(179, 162, 159), ui::ControlStateNormal);
  button->setTitleColor(ui::Color::white(), ui::ControlStateSelected);
  button->setBackgroundImage(ui::Image::named("矩形1拷贝@2x"), ui::ControlStateNormal);
  button->setBackgroundImage(ui::Image::named("通用背景框－直"), ui::ControlStateSelected);
  button->setBackgroundColor(ui::Color::white());
  return button;
}

}  // namespace

MyOrderViewController::MyOrderViewController() = default;

void MyOrderViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("我的订单");
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  const double W = ui::mainScreenBounds().width;

  // Each button takes half the width: on a 375-wide screen the unpaid button covers x 0–187.5 and
  // the paid one 187.5–375.
  notPayButton = pageButton({0, kButtonsTop, W / 2, kButtonHeight}, "未支付", kNotPayTag);
  finishButton = pageButton({W / 2, kButtonsTop, W / 2, kButtonHeight}, "已支付", kFinishTag);
  for (const auto& button : {notPayButton, finishButton}) {
    button->addTarget(*this, "buttonclick", &MyOrderViewController::buttonclick);
    view()->addSubview(button);
  }
  // The pages start at offset 0, the unpaid page, so its button starts selected.
  notPayButton->setSelected(true);

  // The delegates are set before the pages' views load, because their rows call back into this
  // screen. They are weak references, so the pages do not own it.
  auto notPay = std::make_shared<NotPayViewController>();
  notPay->delegate = weakAs<NotPayDelegate>();
  auto finish = std::make_shared<FinishViewController>();
  finish->delegate = weakAs<FinishDelegate>();
  viewControllers = {notPay, finish};

  scrollView = std::make_shared<ui::ScrollView>(
      ui::Rect{0, kButtonsTop + kButtonHeight, W, OrderListViewController::pageHeight()});
  scrollView->setPagingEnabled(true);
  scrollView->setShowsHorizontalScrollIndicator(false);
  scrollView->setShowsVerticalScrollIndicator(false);
  scrollView->setDelegate(weakAs<ui::ScrollViewDelegate>());
  const ui::Size page = scrollView->frame().size();
  // The content is two pages wide, 750 on a 375-wide screen. With paging on, the scroll view comes
  // to rest at x 0 or x one page width.
  scrollView->setContentSize({page.width * 2, page.height});
  view()->addSubview(scrollView);
  // Loading a page's view sends its request: both lists are asked for now.
  for (std::size_t i = 0; i < viewControllers.size(); ++i) {
    auto pageView = viewControllers[i]->view();
    // Page i is placed at x = i × width: the unpaid page at 0, the paid page at 375.
    pageView->setFrame({static_cast<double>(i) * page.width, 0, page.width, page.height});
    scrollView->addSubview(pageView);
  }
}

// Both buttons are cleared first, so at most one stays selected; a null argument leaves neither
// selected.
void MyOrderViewController::selectOnly(const std::shared_ptr<ui::Button>& button) {
  notPayButton->setSelected(false);
  finishButton->setSelected(false);
  if (button) button->setSelected(true);
}

void MyOrderViewController::buttonclick(const ui::Sender& sender) {
  // Any sender without kFinishTag, a null sender included, shows the unpaid page.
  const bool paidPage = sender && sender->tag() == kFinishTag;
  selectOnly(paidPage ? finishButton : notPayButton);
  // The screen width equals the page width, because the scroll view is W wide, so this offset is
  // exactly the second page.
  scrollView->setContentOffset({paidPage ? ui::mainScreenBounds().width : 0, 0});
}

void MyOrderViewController::scrollViewDidScroll(ui::ScrollView& scrolled) {
  const double x = scrolled.contentOffset().x;
  // Only the exact resting offsets select a button. Any offset between them, as during a swipe,
  // clears both until the page settles.
  if (x == 0) {
    selectOnly(notPayButton);
  } else if (x == ui::mainScreenBounds().width) {
    selectOnly(finishButton);
  } else {
    selectOnly(nullptr);
  }
}

// Pushes the pay page with the row's amount and order id; without a navigation controller nothing
// opens.
void MyOrderViewController::transMoney(const std::string& money, const std::string& Orders,
                                       ui::TableView&) {
  auto pay = std::make_shared<PayViewController>();
  pay->moneyStr = money;
  pay->orderId = Orders;
  if (auto nav = navigationController()) nav->pushViewController(pay, true);
}

void MyOrderViewController::trans(const foundation::Json& dic) {
  auto detail = std::make_shared<PayFinishViewController>();
  // The detail page reads dic in its viewDidLoad, so it is set before the push.
  detail->dic = dic;
  if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

}  // namespace velmorta
