#pragma once

#include <memory>

#include "payment/OrderListViewController.h"
#include "platform/foundation/Json.h"

namespace velmorta {

// The owner of the paid-orders page, asked to show an order.
class FinishDelegate {
 public:
  virtual ~FinishDelegate() = default;
  // Show the paid order `dic` (an element of the answer's "data").
  virtual void trans(const foundation::Json& dic) = 0;
};

// The second page of "我的订单": the paid orders, or "未发现已支付订单"; a tap on one asks the
// order screen to show it.
class FinishViewController : public OrderListViewController {
 public:
  FinishViewController();

  // Set by the order screen before the view loads.
  std::weak_ptr<FinishDelegate> delegate;

  static constexpr double kRowHeight = 130;

  // ui::TableViewDataSource
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ui::TableViewDelegate
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                        const ui::IndexPath& indexPath) override;
};

}  // namespace velmorta
