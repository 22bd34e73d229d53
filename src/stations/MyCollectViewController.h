#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "stations/CollectModel.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "我的收藏": the user's favourite stations, or "您还没有收藏充电站"; a row opens the station, its
// button removes it from the favourites. Hides the tab bar while it is on the stack.
class MyCollectViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
 public:
  MyCollectViewController();

  void creatTable();
  // Asks for the user's favourites (the first fifty).
  void parseJsonURL();
  // A row's removal button.
  void clickDeleteBtnAction(const ui::Sender& sender, const ui::Event& event);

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
  void removalAnswered(bool removed, std::size_t row, const CollectModel& station);
  // Shows the list, or the empty-list text when it holds nothing.
  void showListOrEmpty();

  std::vector<CollectModel> jsonArr;  // the favourites, in the server's order
  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::Label> label;  // "您还没有收藏充电站", made the first time it is needed
};

}  // namespace velmorta
