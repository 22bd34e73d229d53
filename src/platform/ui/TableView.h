#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CellScrollView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace ui {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
using TableViewScrollPosition = ScrollViewScrollPosition;

// Heights answered with this (the defaults) let the table decide: rowHeight() for rows; for
// section headers and footers the platform's spacing (more with a title).
inline constexpr double kTableViewAutomaticDimension = -1;

// What a table asks for its content. The counts and cells are required; titles are optional.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView& /*tableView*/) { return 1; }
  virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
  // Asked only for rows that come into view. Take a cell from
  // tableView.dequeueReusableCellWithIdentifier(...) or make a new one.
  virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(
      TableView& tableView, const IndexPath& indexPath) = 0;
  virtual std::string tableViewTitleForHeaderInSection(TableView& /*tableView*/, int /*section*/) {
    return {};
  }
  virtual std::string tableViewTitleForFooterInSection(TableView& /*tableView*/, int /*section*/) {
    return {};
  }
};

// What a table asks and tells beyond its content; also its scroll view's delegate. Every call has
// a default.
class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual double tableViewHeightForRowAtIndexPath(TableView& /*tableView*/,
                                                  const IndexPath& /*indexPath*/) {
    return kTableViewAutomaticDimension;
  }
  virtual double tableViewHeightForHeaderInSection(TableView& /*tableView*/, int /*section*/) {
    return kTableViewAutomaticDimension;
  }
  virtual double tableViewHeightForFooterInSection(TableView& /*tableView*/, int /*section*/) {
    return kTableViewAutomaticDimension;
  }
  // After a tap on a row (the row stays selected until deselectRowAtIndexPath).
  virtual void tableViewDidSelectRowAtIndexPath(TableView& /*tableView*/,
                                                const IndexPath& /*indexPath*/) {}
};

// A vertical list of rows in sections. The table loads its counts and heights on its first
// layout pass after reloadData, and asks its data source for cells only for the rows inside its
// visible area: scrolling a 100,000-row table costs a screenful of cells. A row that leaves the
// visible area gives its cell to the reuse pool of its identifier, untouched, for the next row.
class TableView : public CellScrollView<TableViewCell> {
 public:
  TableView() : TableView(Rect{}) {}
  explicit TableView(const Rect& frame, TableViewStyle style = TableViewStyle::Plain);
  std::string kind() const override { return "TableView"; }

  TableViewStyle style() const { return style_; }
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style) { separatorStyle_ = style; }
  const Color& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const Color& color) { separatorColor_ = color; }
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }

  // Both held weakly. The delegate is also the scroll view's delegate.
  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  std::shared_ptr<TableViewDelegate> delegate() const { return tableDelegate_.lock(); }
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

  // Forgets the counts and the cells on screen (they go to the reuse pool); the next layout pass
  // asks again.
  void reloadData() override;
  // The counts as the table knows them (loaded on demand).
  int numberOfSections();
  int numberOfRowsInSection(int section);

  // A cell of the pool for `identifier`, or null when none is free (make one then).
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

  // The visible cell of a row, or null for a row off screen or not there.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;
  // Top to bottom.
  std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleRows() const;
  // The row under a point in the table's own (content) coordinates.
  std::optional<IndexPath> indexPathForRowAtPoint(Point point);
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  // The row's rectangle in content coordinates; an empty Rect() for a row that is not there.
  Rect rectForRowAtIndexPath(const IndexPath& indexPath);

  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  void selectRowAtIndexPath(const IndexPath& indexPath, bool animated,
                            TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

  // Scrolls so the row shows: None the least distance, Top/Middle/Bottom at that edge, within
  // the scroll range.
  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position,
                              bool animated);

  // Removes rows whose data the data source has already dropped. The data source must now count
  // exactly that many rows less in each section; otherwise the call is refused with an error in
  // the log and the table reloads everything. Returns whether the rows were removed.
  bool deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                              TableViewRowAnimation animation);
  TableViewRowAnimation lastRowAnimation() const { return lastRowAnimation_; }

  // View
  std::string describeProperties() const override;

 protected:
  // CellScrollView: a tap that begins and ends on a row selects it and tells the delegate.
  void loadGeometry() override;
  void updateGeometry() override { updateContentSize(); }
  std::vector<IndexPath> pathsInRect(const Rect& area) override;
  std::optional<std::shared_ptr<TableViewCell>> cellFromDataSource(
      const IndexPath& indexPath) override;
  std::optional<Rect> cellFrame(const IndexPath& indexPath) override;
  std::optional<IndexPath> pathForTap(Point point) override;
  void didTapPath(const IndexPath& indexPath) override;
  void didTile(const Rect& area) override;

 private:
  struct Section {
    double top = 0;
    double headerHeight = 0;
    double footerHeight = 0;
    std::string headerTitle;
    std::string footerTitle;
    // rowTops[i] is the top of row i; rowTops.back() the bottom of the last row.
    std::vector<double> rowTops;
    int rows() const { return static_cast<int>(rowTops.size()) - 1; }
    double bottom() const { return rowTops.back() + footerHeight; }
  };

  double resolvedHeaderHeight(int section, const std::string& title, bool header);
  void updateContentSize();
  bool rowExists(const IndexPath& indexPath) const;

  TableViewStyle style_;
  double rowHeight_ = TableViewCell::kDefaultHeight;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
  Color separatorColor_ = Color::white(0.8);
  bool allowsSelection_ = true;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> tableDelegate_;

  std::vector<Section> sections_;
  // Section titles on screen, keyed by (section, 0 header / 1 footer).
  std::map<std::pair<int, int>, std::shared_ptr<Label>> titleLabels_;
  TableViewRowAnimation lastRowAnimation_ = TableViewRowAnimation::None;
};

using TableViewPtr = std::shared_ptr<TableView>;

}  // namespace ui
