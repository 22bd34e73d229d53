#pragma once

#include <memory>
#include <string>
#include <vector>

#include "payment/CoinPayPanel.h"
#include "payment/WXApiManager.h"
#include "platform/foundation/Json.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// The checkout of one charging order ("沐橙收银台"): the amount due and three ways to pay it
// (WeChat Pay, Alipay, coins with the pay password). A confirmed payment returns the stack to its
// root screen and posts "zhifu".
class PayViewController : public BaseViewController,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public ui::AlertViewDelegate,
                          public WXApiManagerDelegate {
 public:
  // Tags of the success alerts, one per way of paying; confirming one ends the page.
  static constexpr int kAlipaySuccessTag = 101;
  static constexpr int kWeChatSuccessTag = 102;
  static constexpr int kCoinSuccessTag = 103;

  PayViewController();

  // The coin panel: opens a new, empty one, and what it sends up.
  void openCoinPanel();
  void txchange(const std::string& text);
  void clickBackAction();
  void clickForgetAction();

  // Inputs, set before the push.
  std::string moneyStr;   // the amount due, shown as received
  std::string orderId;    // the order to pay
  std::string stationId;  // the order's station (set by the bill; not shown or sent)

  // ui::ViewController
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // ui::TableViewDataSource
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ui::TableViewDelegate
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                        const ui::IndexPath& indexPath) override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // WXApiManagerDelegate: a WeChat Pay result.
  void clickAlert(const std::string& message) override;

 private:
  // Asks the server for a payment prepared for a payment app ("WXPAY" or "ALIPAY").
  void requestPayment(const std::string& payType);
  void payByCoins(const std::string& password);
  void showCoinAnswer(const foundation::Json& dic);

  // Row data: titles, subtitles and logo names, one entry per way of paying.
  std::vector<std::string> titles;
  std::vector<std::string> subTitles;
  std::vector<std::string> images;
  std::shared_ptr<ui::TableView> tableview;
  // The coin panel (views): replaced each time it opens.
  std::shared_ptr<CoinPayPanel> views;
  // A coin payment is on its way: more digits typed meanwhile send nothing, so an order is never
  // paid twice.
  bool coinPaymentPending_ = false;
};

}  // namespace velmorta
