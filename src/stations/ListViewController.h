#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "stations/ListModel.h"
#include "stations/StationDirections.h"
#include "widgets/BaseViewController.h"
#include "widgets/JPullDownMenu.h"

namespace velmorta {

// "列表": the stations near a position, ten a page, each with its distance, pile counts and
// stars; pulling up at the end loads the next page. A row opens the station detail, its button
// directions in the phone's maps application. The menu bar above the list changes only its own
// titles.
class ListViewController : public BaseViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
 public:
  ListViewController();

  // Inputs, set before the push.
  double latitude = 0;   // degrees; where distances are measured from, sent as is
  double longitude = 0;  // degrees
  bool located = false;  // the position is a real fix (without one no distance is shown)

  // The station request for `page` (1 for the first load).
  void parseJsonURL(std::int64_t page);
  // The directions button of a row.
  void clickNaviButtonAction(const ui::Sender& sender, const ui::Event& event);

  // ui::ViewController
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // ui::TableViewDataSource
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                        const ui::IndexPath& indexPath) override;

 private:
  friend class ListViewControllerTestAccess;

  // What the load-more is doing: nothing, waiting out its second, or waiting for the answer.
  enum class Loading { Idle, Waiting, Sending };

  void loadMore();
  void sendLoadMore(unsigned generation);
  void endLoading();
  void pageAnswered(std::int64_t page, bool arrived);
  void appendStations(const foundation::Json& data);
  ListModel stationAt(std::size_t row) const;
  std::string distanceTo(const ListModel& station) const;

  std::vector<foundation::Json> jsonArr;  // the station items received so far, in order
  std::shared_ptr<ui::TableView> tableviews;
  std::shared_ptr<JPullDownMenu> menu;
  std::shared_ptr<StationDirections> directions_ = std::make_shared<StationDirections>();
  bool firstPageOut_ = false;  // page 1 is on its way: a pull-up meanwhile ends at once
  std::int64_t nextPage_ = 1;  // the page a load-more asks for; moves on when a page arrives
  Loading loading_ = Loading::Idle;
  // Bumped when the screen leaves, so a load-more still waiting out its second is dropped.
  unsigned loadGeneration_ = 0;
};

}  // namespace velmorta
