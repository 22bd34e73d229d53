#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "帮助与反馈": a menu of the FAQ, the user agreement and the about page.
class HelpViewController : public BaseViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
 public:
  HelpViewController();

  // The table of the three rows, 60 points each.
  void initTableView();

  // ui::ViewController
  void viewDidLoad() override;

  // ui::TableViewDataSource
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ui::TableViewDelegate
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                        const ui::IndexPath& indexPath) override;

 private:
  std::vector<std::string> nameList;  // the row titles
  std::shared_ptr<ui::TableView> tableView_;
};

}  // namespace velmorta
