#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "widgets/CycleScrollView.h"

namespace velmorta {

// "关注", the root of the third tab: a picture banner that advances every 4.0 s over four rows
// leading to the news, partnership, offers and usage-guide pages.
class AttentionViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public CycleScrollViewDatasource,
                                public CycleScrollViewDelegate {
 public:
  AttentionViewController();

  // ui::ViewController
  void viewDidLoad() override;

  // ui::TableViewDataSource
  int numberOfSectionsInTableView(ui::TableView& tableView) override;
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ui::TableViewDelegate
  double tableViewHeightForHeaderInSection(ui::TableView& tableView, int section) override;
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                        const ui::IndexPath& indexPath) override;

  // CycleScrollViewDatasource
  int numberOfPages() override;
  std::shared_ptr<ui::View> pageAtIndex(int index, ui::Size size) override;

  // CycleScrollViewDelegate
  void scrollViewDidClickPageAtIndex(CycleScrollView& banner, ui::View& page, int index) override;

 private:
  // The container of banner and table.
  std::shared_ptr<ui::ScrollView> scrolls;
  // The banner.
  std::shared_ptr<CycleScrollView> scrollView;
  // The banner's pictures.
  std::vector<std::string> imageArray;
  std::shared_ptr<ui::TableView> tableview;
  // Row titles and row icons by section key ("1" ... "4"); arr and arr2 are their sorted keys.
  std::map<std::string, std::vector<std::string>> dict;
  std::map<std::string, std::vector<std::string>> dict2;
  std::vector<std::string> arr;
  std::vector<std::string> arr2;
};

}  // namespace velmorta
