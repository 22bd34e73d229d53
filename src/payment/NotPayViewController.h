#pragma once

#include <memory>
#include <string>

#include "payment/PayModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// The owner of the unpaid-orders page, asked to pay an order.
class NotPayDelegate {
 public:
  virtual ~NotPayDelegate() = default;
  // Pay the order `Orders`, `money` yuan, chosen on the unpaid page's `Table`.
  virtual void transMoney(const std::string& money, const std::string& Orders,
                          ui::TableView& Table) = 0;
};

// The first page of "我的订单": the logged-in user's unpaid orders, each with a pay button, or
// "未发现可支付订单". It lives inside the order screen and pushes nothing itself.
class NotPayViewController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
 public:
  NotPayViewController();

  // Asks for the unpaid orders (once, when the view loads).
  void jsonData();
  // With no orders, the text that says so.
  void showlabel();
  // The pay button of a row: asks the delegate to pay that row's order.
  void userSurePayAction(const ui::Sender& sender);

  // Set by the order screen before the view loads.
  std::weak_ptr<NotPayDelegate> delegate;

  static constexpr double kRowHeight = 405;

  // ui::ViewController
  void viewDidLoad() override;

  // ui::TableViewDataSource
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<ui::TableView> tableView;
  // The orders of the answer, in the server's order.
  foundation::Json dataArray = foundation::Json::array();
  // Filled anew from the order of each row shown or paid.
  PayModel model;
};

}  // namespace velmorta
