/*
 * Implements a sectioned list on top of CellScrollView. loadGeometry asks the data source and
 * delegate for counts, titles and heights and stores each section's row tops. The content size,
 * row lookups and the rows to tile are all computed from those tops. The base class calls back
 * through pathsInRect, cellFromDataSource and cellFrame, and didTile places header and footer
 * labels. deleteRowsAtIndexPaths checks the data source's new counts against the old counts minus
 * the removed rows before shifting cell keys and the selection. The file also registers the kind
 * with InterfaceLoader.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <set>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/ui/InterfaceLoader.h"

namespace ui {
namespace {

// {"kind": "TableView", "style": "grouped", "rowHeight": 60, "separatorStyle": "none", ...}
[[maybe_unused]] const bool kRegistered = [] {
  // The factory fixes the style at construction, and any style other than "grouped" is plain. The
  // configurator sets rowHeight only for numbers and separatorStyle only for the two names it
  // knows.
  InterfaceLoader::registerKind(
      "TableView",
      [](const foundation::Json& node) {
        return std::make_shared<TableView>(Rect{}, node["style"].asString() == "grouped"
                                                       ? TableViewStyle::Grouped
                                                       : TableViewStyle::Plain);
      },
      [](View& view, const foundation::Json& node) {
        // The configurator may be handed a view of another kind; it then does nothing.
        auto* table = dynamic_cast<TableView*>(&view);
        if (!table) return;
        if (node["rowHeight"].isNumber())
          table->setRowHeight(foundation::number(node["rowHeight"]));
        if (node["separatorStyle"].asString() == "none") {
          table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
        } else if (node["separatorStyle"].asString() == "singleLine") {
          table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
        }
      });
  return true;
}();

// These are the header and footer heights used when the delegate answers automatic: plain is 0, or
// 22 with a title; grouped is 18, or 38 with a title.
constexpr double kPlainTitleHeight = 22;
constexpr double kGroupedSpacing = 18;
constexpr double kGroupedTitleHeight = 38;

}  // namespace

TableView::TableView(const Rect& frame, TableViewStyle style)
    : CellScrollView(frame, "TableView", "row"), style_(style) {
  setBackgroundColor(style == TableViewStyle::Grouped ? Color::groupTableViewBackground()
                                                      : Color::white());
  // A list bounces even when its rows do not fill it.
  setAlwaysBounceVertical(true);
}

void TableView::setRowHeight(double height) {
  if (height == rowHeight_) return;
  rowHeight_ = height;
  // Before the first load there is no geometry to redo; the new height applies when the table
  // loads.
  if (loaded_) {
    loadGeometry();
    setNeedsLayout();
  }
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  reloadData();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  tableDelegate_ = delegate;
  // The same object becomes the scroll view's delegate too, passed through a strong pointer. If
  // the delegate is already gone, the scroll view gets an empty one.
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
  if (loaded_) {
    loadGeometry();
    setNeedsLayout();
  }
}

// Loading ---------------------------------------------------------------------------------------

void TableView::reloadData() {
  // Title labels are removed only when the base class agrees to reload; didTile makes them again
  // on the next tiling.
  if (!beginReload()) return;
  for (auto& [key, label] : titleLabels_) label->removeFromSuperview();
  titleLabels_.clear();
}

double TableView::resolvedHeaderHeight(int section, const std::string& title, bool header) {
  double height = kTableViewAutomaticDimension;
  if (auto d = delegate()) {
    height = header ? d->tableViewHeightForHeaderInSection(*this, section)
                    : d->tableViewHeightForFooterInSection(*this, section);
  }
  // Any non-negative delegate answer, 0 included, is used as is; a negative answer means
  // automatic.
  if (height >= 0) return height;
  if (style_ == TableViewStyle::Grouped)
    return title.empty() ? kGroupedSpacing : kGroupedTitleHeight;
  return title.empty() ? 0 : kPlainTitleHeight;
}

void TableView::loadGeometry() {
  // Marked first: a data source that asks the table for its counts meanwhile gets what is there.
  loaded_ = true;
  auto source = dataSource();
  auto d = delegate();
  std::vector<Section> sections;
  // A negative count is treated as 0, and no data source means no sections.
  const int count = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
  sections.reserve(static_cast<std::size_t>(count));
  double y = 0;
  for (int s = 0; s < count; ++s) {
    Section section;
    section.top = y;
    const int rows = std::max(0, source->tableViewNumberOfRowsInSection(*this, s));
    section.headerTitle = source->tableViewTitleForHeaderInSection(*this, s);
    section.footerTitle = source->tableViewTitleForFooterInSection(*this, s);
    section.headerHeight = resolvedHeaderHeight(s, section.headerTitle, true);
    section.footerHeight = resolvedHeaderHeight(s, section.footerTitle, false);
    y += section.headerHeight;
    // One extra entry holds the bottom of the last row. A section at y=0 with a 22 header and 3
    // rows of 44 gets rowTops {22, 66, 110, 154}.
    section.rowTops.resize(static_cast<std::size_t>(rows) + 1);
    for (int r = 0; r < rows; ++r) {
      section.rowTops[static_cast<std::size_t>(r)] = y;
      double height =
          d ? d->tableViewHeightForRowAtIndexPath(*this, {s, r}) : kTableViewAutomaticDimension;
      // A negative (automatic) answer falls back to rowHeight_.
      y += height >= 0 ? height : rowHeight_;
    }
    section.rowTops.back() = y;
    y += section.footerHeight;
    sections.push_back(std::move(section));
  }
  // Swapped in only at the end, so calls the data source makes during the load still see the
  // previous sections.
  sections_ = std::move(sections);
  updateContentSize();
}

void TableView::updateContentSize() {
  const double height = sections_.empty() ? 0 : sections_.back().bottom();
  // The width follows the table's bounds; the height is the last section's bottom, footer
  // included.
  setContentSizeKeepingOffsetInRange({bounds().width, height});
}

int TableView::numberOfSections() {
  ensureLoaded();
  return static_cast<int>(sections_.size());
}

int TableView::numberOfRowsInSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
  return sections_[static_cast<std::size_t>(section)].rows();
}

bool TableView::rowExists(const IndexPath& path) const {
  // False before the first load, whatever the path.
  return loaded_ && path.section >= 0 && path.section < static_cast<int>(sections_.size()) &&
         path.row >= 0 && path.row < sections_[static_cast<std::size_t>(path.section)].rows();
}

// Cells -----------------------------------------------------------------------------------------

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
  return cells_.pool().dequeue(identifier);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& path) const {
  return cells_.cellAt(path);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  return cells_.cells();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
  return cells_.paths();
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  return cells_.pathOf(cell);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
  ensureLoaded();
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const Section& section = sections_[s];
    // Skips sections whose rows do not span y, so a point on a header or footer gives nullopt.
    if (point.y < section.rowTops.front() || point.y >= section.rowTops.back()) continue;
    auto above = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), point.y);
    // With rowTops {22, 66, 110, 154} and y=70, upper_bound lands on 110 at index 2, so the row is
    // 1.
    const int row = static_cast<int>(above - section.rowTops.begin()) - 1;
    if (row >= 0 && row < section.rows()) return IndexPath{static_cast<int>(s), row};
  }
  return std::nullopt;
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& path) {
  ensureLoaded();
  if (!rowExists(path)) return {};
  const auto& tops = sections_[static_cast<std::size_t>(path.section)].rowTops;
  const double top = tops[static_cast<std::size_t>(path.row)];
  // The height is the gap to the next top, so the last row ends at rowTops.back().
  return {0, top, bounds().width, tops[static_cast<std::size_t>(path.row) + 1] - top};
}

// Selection and scrolling -------------------------------------------------------------------------

void TableView::selectRowAtIndexPath(const IndexPath& path, bool animated,
                                     TableViewScrollPosition position) {
  ensureLoaded();
  // Unknown rows are ignored silently, whereas scrollToRowAtIndexPath logs them.
  if (!rowExists(path)) return;
  selectPath(path, animated);
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(path, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated) {
  deselectPath(path, animated);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position,
                                       bool animated) {
  ensureLoaded();
  if (!rowExists(path)) {
    foundation::Log::error("TableView: no row " + toString(path) + " to scroll to");
    return;
  }
  scrollRectToVisible(rectForRowAtIndexPath(path), position, animated);
}

// Updates ---------------------------------------------------------------------------------------

bool TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths,
                                       TableViewRowAnimation animation) {
  lastRowAnimation_ = animation;
  // Before any load, the call succeeds by reloading.
  if (!loaded_) {
    // Nothing on screen yet to take away: the next load shows the data as it is.
    reloadData();
    return true;
  }
  auto refuse = [this](const std::string& why) {
    foundation::Log::error("TableView: deleteRowsAtIndexPaths refused: " + why +
                           "; reloading the whole table");
    reloadData();
    return false;
  };
  // Duplicates collapse, so a row listed twice is removed and counted once.
  const std::set<IndexPath> doomed(paths.begin(), paths.end());
  for (const auto& path : doomed) {
    if (!rowExists(path)) return refuse("there is no row " + toString(path));
  }
  auto source = dataSource();
  if (!source) return refuse("there is no data source");
  const int sectionCount = source->numberOfSectionsInTableView(*this);
  if (sectionCount != static_cast<int>(sections_.size())) {
    return refuse("the data source counts " + std::to_string(sectionCount) + " sections, not " +
                  std::to_string(sections_.size()));
  }
  // Counts the doomed rows in the same section above `row`. With rows 1 and 3 of section 0 doomed,
  // removedBefore(0, 4) is 2, so row 4 becomes row 2.
  auto removedBefore = [&doomed](int section, int row) {
    return static_cast<int>(
        std::distance(doomed.lower_bound({section, 0}), doomed.lower_bound({section, row})));
  };
  for (int s = 0; s < sectionCount; ++s) {
    const int before = sections_[static_cast<std::size_t>(s)].rows();
    // Passing the old row count counts every doomed row in the section.
    const int expected = before - removedBefore(s, before);
    const int actual = source->tableViewNumberOfRowsInSection(*this, s);
    if (actual != expected) {
      return refuse("section " + std::to_string(s) + " had " + std::to_string(before) +
                    " rows and should have " + std::to_string(expected) + " after the delete, " +
                    "but the data source counts " + std::to_string(actual));
    }
  }

  // Visible cells of deleted rows lose their key (nullopt); the others move up by the number of
  // deleted rows above them.
  cells_.rekey([&](const IndexPath& path) -> std::optional<IndexPath> {
    if (doomed.count(path)) return std::nullopt;
    return IndexPath{path.section, path.row - removedBefore(path.section, path.row)};
  });
  if (selected_) {
    if (doomed.count(*selected_)) {
      selected_.reset();
    } else {
      selected_->row -= removedBefore(selected_->section, selected_->row);
    }
  }
  // Cleared because a touch in progress may refer to a row that moved or is gone.
  touched_.reset();
  // Heights come again from the already-updated data source, then tile() places the cells at their
  // new positions.
  loadGeometry();
  tile();
  return true;
}

// Tiling ----------------------------------------------------------------------------------------

std::vector<IndexPath> TableView::pathsInRect(const Rect& area) {
  const double top = area.y;
  const double bottom = area.maxY();
  std::vector<IndexPath> paths;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const Section& section = sections_[s];
    // A section that ends above the area is skipped. A section that starts at or below the area's
    // bottom ends the scan, since sections are stored top to bottom.
    if (section.bottom() <= top) continue;
    if (section.top >= bottom) break;
    const auto& tops = section.rowTops;
    // Searching from rowTops[1] finds the first row whose bottom lies below area.y. With tops {22,
    // 66, 110, 154} and area.y=70 it hits 110 at offset 1, so tiling starts at row 1.
    auto first = std::upper_bound(tops.begin() + 1, tops.end(), top);
    for (auto r = static_cast<int>(first - (tops.begin() + 1)); r < section.rows(); ++r) {
      const double rowTop = tops[static_cast<std::size_t>(r)];
      if (rowTop >= bottom) break;
      // Rows of zero height are never tiled.
      if (tops[static_cast<std::size_t>(r) + 1] > rowTop) paths.push_back({static_cast<int>(s), r});
    }
  }
  return paths;
}

std::optional<std::shared_ptr<TableViewCell>> TableView::cellFromDataSource(const IndexPath& path) {
  auto source = dataSource();
  if (!source) return std::nullopt;
  return source->tableViewCellForRowAtIndexPath(*this, path);
}

std::optional<Rect> TableView::cellFrame(const IndexPath& path) {
  // Also nullopt before the first load, because rowExists checks loaded_.
  if (!rowExists(path)) return std::nullopt;
  return rectForRowAtIndexPath(path);
}

// Section titles lie above the cells, under the table's other subviews.
void TableView::didTile(const Rect& area) {
  const double top = area.y;
  const double bottom = area.maxY();
  std::map<std::pair<int, int>, Rect> wanted;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const Section& section = sections_[s];
    const int index = static_cast<int>(s);
    // Titles are inset 15 on each side. They stand in the header space above the first row or in
    // the footer space below the last row.
    const Rect header{15, section.top, bounds().width - 30, section.headerHeight};
    const Rect footer{15, section.rowTops.back(), bounds().width - 30, section.footerHeight};
    // Only a title that is not empty and whose rectangle overlaps the area gets a label.
    if (!section.headerTitle.empty() && header.maxY() > top && header.y < bottom) {
      wanted[{index, 0}] = header;
    }
    if (!section.footerTitle.empty() && footer.maxY() > top && footer.y < bottom) {
      wanted[{index, 1}] = footer;
    }
  }
  // Labels no longer wanted are removed first, so each key keeps at most one label.
  for (auto it = titleLabels_.begin(); it != titleLabels_.end();) {
    if (wanted.count(it->first)) {
      ++it;
    } else {
      it->second->removeFromSuperview();
      it = titleLabels_.erase(it);
    }
  }
  for (const auto& [key, frame] : wanted) {
    auto& label = titleLabels_[key];
    if (!label) {
      label = std::make_shared<Label>();
      label->setFont(Font::systemFont(14));
      label->setTextColor(Color::gray());
      // The index cells_.size() places the label directly after the cells in the subview order.
      insertSubview(label, cells_.size());
    }
    const Section& section = sections_[static_cast<std::size_t>(key.first)];
    // Text and frame are set on every pass, so a label kept from before follows changed titles and
    // widths.
    label->setText(key.second == 0 ? section.headerTitle : section.footerTitle);
    label->setFrame(frame);
  }
}

// Input -----------------------------------------------------------------------------------------

std::optional<IndexPath> TableView::pathForTap(Point point) {
  // With selection off, a tap maps to no row and selects nothing.
  if (!allowsSelection_) return std::nullopt;
  return indexPathForRowAtPoint(point);
}

void TableView::didTapPath(const IndexPath& path) {
  // Selects without scrolling, then tells the delegate; the row stays selected until it is
  // deselected.
  selectRowAtIndexPath(path, false, TableViewScrollPosition::None);
  if (auto d = delegate()) d->tableViewDidSelectRowAtIndexPath(*this, path);
}

std::string TableView::describeProperties() const {
  std::string out;
  if (style_ == TableViewStyle::Grouped) out += " grouped";
  if (separatorStyle_ == TableViewCellSeparatorStyle::None) out += " separator=none";
  return out + ScrollView::describeProperties();
}

}  // namespace ui
