#pragma once

#include <memory>

#include "payment/PayModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// The owner of the paid-orders page, asked to show an order.
class FinishDelegate {
 public:
  virtual ~FinishDelegate() = default;
  // Show the paid order `dic` (an element of the answer's "data").
  virtual void trans(const foundation::Json& dic) = 0;
};

// The second page of "我的订单": the logged-in user's paid orders, or "未发现已支付订单"; a tap
// on one asks the order screen to show it. It lives inside the order screen and pushes nothing
// itself.
class FinishViewController : public ui::ViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
 public:
  FinishViewController();

  // Asks for the paid orders (once, when the view loads).
  void jsonData();
  // With no orders, the text that says so.
  void showlabel();

  // Set by the order screen before the view loads.
  std::weak_ptr<FinishDelegate> delegate;

  static constexpr double kRowHeight = 130;

  // ui::ViewController
  void viewDidLoad() override;

  // ui::TableViewDataSource
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ui::TableViewDelegate
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                        const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<ui::TableView> tableView;
  // The orders of the answer, in the server's order.
  foundation::Json dataArray = foundation::Json::array();
  // Filled anew from the order of each row shown.
  PayModel model;
};

}  // namespace velmorta
