#pragma once

#include <cstddef>
#include <memory>

#include "payment/PayModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// What the two pages of "我的订单" share: a white table of the logged-in user's orders of one
// status, asked for once when the page loads, or the text that says there are none. The pages
// live inside the order screen and push nothing themselves.
class OrderListViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  // Asks for the orders.
  void jsonData();
  // With no orders, the text that says so.
  void showlabel();

  // The height left for the pages under the bars and the page buttons.
  static double pageHeight();

  // ui::ViewController
  void viewDidLoad() override;

  // ui::TableViewDataSource
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;

 protected:
  struct Kind {
    const char* orderStatus;  // "UNPAYED" or "PAYED"
    const char* emptyText;    // shown when there are no orders
    double rowHeight;
    const char* refusedLog;  // logged when the server refuses; null for nothing
  };
  explicit OrderListViewController(Kind kind);

  // Fills `model` from the order of `row` (empty for a row that is not there).
  void fillModel(std::size_t row);

  static constexpr const char* kReuseIdentifier = "cell";

  std::shared_ptr<ui::TableView> tableView;
  // The orders of the answer, in the server's order.
  foundation::Json dataArray = foundation::Json::array();
  // Filled anew from the order of each row shown or chosen.
  PayModel model;

 private:
  Kind kind_;
};

}  // namespace velmorta
