#pragma once

#include <memory>
#include <string>
#include <vector>

#include "payment/CellModel.h"
#include "payment/WXApiManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "充值": tops up the coin balance by a typed amount through WeChat Pay or Alipay. A confirmed
// top-up closes the page (one screen back) and posts "chongzhi".
class ChongzhiViewController : public BaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::AlertViewDelegate,
                               public WXApiManagerDelegate {
 public:
  // The tag of both success alerts; confirming one ends the page.
  static constexpr int kSuccessTag = 102;

  ChongzhiViewController();

  // The confirm button: the amount, then the way of paying, then the request.
  void clickBtnAction();

  // ui::ViewController
  void viewDidLoad() override;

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
  // Asks the server for a payment of `amount` prepared for "WXPAY" or "ALIPAY".
  void recharge(const std::string& payType, const std::string& amount);

  // No row is chosen while these hold it.
  static constexpr int kNoRow = 5;

  std::shared_ptr<ui::TextField> tf;  // the amount
  // Titles and logos of the ways of paying, one entry per row.
  std::vector<std::string> arr;
  std::vector<std::string> image;
  std::shared_ptr<ui::TableView> table;
  std::vector<std::shared_ptr<CellModel>> dataArr;
  // The chosen row, marked in the list; rows is the one a recharge reads.
  int index = kNoRow;
  int rows = kNoRow;
};

}  // namespace velmorta
