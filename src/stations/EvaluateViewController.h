#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "stations/CommentModel.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "全部评论": every comment written about one station, with its author, time, text and stars.
class EvaluateViewController : public BaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
 public:
  EvaluateViewController();

  // Inputs, set before the push.
  std::int64_t stationId = 0;
  std::string limit;  // how many comments to ask for: the station's comment count as received

  void creatTable();
  // Asks for the station's comments.
  void parseJsonURL();

  // ui::ViewController
  void viewDidLoad() override;

  // ui::TableViewDataSource
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::vector<CommentModel> jsonArr;  // the comments, in the server's order
  std::shared_ptr<ui::TableView> tableView;
};

}  // namespace velmorta
