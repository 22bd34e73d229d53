#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace velmorta {

// A white bar of equal-width titles, each dropping its own list of choices over a dimmed mask.
// A chosen row becomes the title's text and is reported to the owner when it listens; a tap on
// the mask or on the open title folds the list away without a choice. What the choices mean is
// the owner's business.
class JPullDownMenu : public ui::View,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate {
 public:
  static constexpr double kBarHeight = 40;
  static constexpr double kRowHeight = 40;

  // Builds the mask, the list and the bar of titles (in that order, bottom to top).
  static std::shared_ptr<JPullDownMenu> create(const ui::Rect& frame,
                                               std::vector<std::string> menuTitleArray);
  JPullDownMenu(const ui::Rect& frame, std::vector<std::string> menuTitleArray);  // use create()

  // One list of row texts per title, read when its title is tapped. A title without a list
  // opens an empty one.
  void setMenuDataArray(std::vector<std::vector<std::string>> menuDataArray);

  // Told of a choice: the row's text, its row and the title's index. May stay unset.
  std::function<void(const std::string& text, int row, int menuIndex)> handleSelectDataBlock;

  // ui::TableViewDataSource
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                        const ui::IndexPath& indexPath) override;

 private:
  friend class JPullDownMenuTestAccess;

  void configBaseInfo();
  void titleButtonClick(const ui::Sender& sender);
  void expandWithTableViewHeight(double tableViewHeight);
  void takeBackTableView();
  static void changeButtonObject(const std::shared_ptr<ui::Button>& button, double transformAngle);
  static void showSpringAnimationWithDuration(double duration, std::function<void()> animations,
                                              std::function<void(bool)> completion);
  void maskBackGroundViewTapClick();
  // The title's chosen row text ("" until its list first opens); index is the tag less 1000.
  std::string& chosenTextOf(const ui::Button& button);

  std::vector<std::string> titleArray;
  std::vector<std::vector<std::string>> menuDataArray;
  std::vector<std::string> tableDataArray;  // the rows of the list now open
  std::vector<std::shared_ptr<ui::Button>> buttonArray;
  std::vector<std::string> chosenTexts;    // one per title button
  std::shared_ptr<ui::Button> tempButton;  // the title whose list is open, or was opened last
  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::View> maskBackGroundView;  // the dimming mask under the list
  double selfOriginalHeight = 0;                 // the list hangs from this line
  double tableViewMaxHeight = 200;
};

}  // namespace velmorta
