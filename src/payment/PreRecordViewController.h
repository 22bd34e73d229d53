#pragma once

#include <memory>

#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "充值记录": the user's past top-ups, each with its method, amount and time, or
// "您还没有充值记录". Asked for once, when the page loads.
class PreRecordViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  PreRecordViewController();

  // Asks for the records.
  void parseJsonUrl();

  static constexpr double kRowHeight = 76;

  // ui::ViewController
  void viewDidLoad() override;

  // ui::TableViewDataSource
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void showRecords(const foundation::Json& data);

  std::shared_ptr<ui::TableView> table;
  // The records, in the server's order.
  foundation::Json dataArr = foundation::Json::array();
  // "您还没有充值记录", once an answer had none.
  std::shared_ptr<ui::Label> label;
};

}  // namespace velmorta
