#pragma once

#include <memory>
#include <string>

#include "payment/OrderListViewController.h"
#include "platform/ui/Control.h"

namespace velmorta {

// The owner of the unpaid-orders page, asked to pay an order.
class NotPayDelegate {
 public:
  virtual ~NotPayDelegate() = default;
  // Pay the order `Orders`, `money` yuan, chosen on the unpaid page's `Table`.
  virtual void transMoney(const std::string& money, const std::string& Orders,
                          ui::TableView& Table) = 0;
};

// The first page of "我的订单": the unpaid orders, each with a pay button, or "未发现可支付订单".
class NotPayViewController : public OrderListViewController {
 public:
  NotPayViewController();

  // The pay button of a row: asks the delegate to pay that row's order.
  void userSurePayAction(const ui::Sender& sender);

  // Set by the order screen before the view loads.
  std::weak_ptr<NotPayDelegate> delegate;

  static constexpr double kRowHeight = 405;

  // ui::TableViewDataSource
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;
};

}  // namespace velmorta
