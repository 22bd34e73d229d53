#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "我的钱包": the coin balance, asked for each time the screen is shown, the recharge button
// (through the pay-password gate) and two rows: the pay-password change and the recharge records.
class MyMoneyViewController : public BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
 public:
  MyMoneyViewController();

  // Asks for the balance.
  void parseJsonURL();
  // The recharge button: asks whether the user has a pay password, then opens the recharge page
  // or the pay-password set-up.
  void clickBtnAction();

  // ui::ViewController
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // ui::TableViewDataSource
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ui::TableViewDelegate
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                        const ui::IndexPath& indexPath) override;

 private:
  void push(std::shared_ptr<ui::ViewController> screen);

  // The balance, "%.2f".
  std::shared_ptr<ui::Label> moneyLabel;
  std::shared_ptr<ui::TableView> tableview;
  // Row titles and their pictures.
  std::vector<std::string> dataArr;
  std::vector<std::string> imgArr;
};

}  // namespace velmorta
