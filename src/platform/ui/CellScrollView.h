#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VisibleCells.h"

namespace ui {

// What tables and collections share: a scroll view that shows a cell for each index path inside
// its visible area. It loads its geometry on demand, tiles (keeps the cells of the visible paths
// and asks for a new cell only when its path comes into view), keeps one selected path, and turns
// a tap that begins and ends on the same path into a selection. A reload asked for from inside a
// cell request waits until the running tiling pass is done.
template <class Cell>
class CellScrollView : public ScrollView {
 public:
  // Responder: a tap that begins and ends on the same path goes to didTapPath.
  void touchesBegan(const TouchSet& touches, const Event& /*event*/) override {
    touched_.reset();
    if (touches.empty()) return;
    touched_ = pathForTap(touches.front().locationInView(this));
  }
  void touchesMoved(const TouchSet& /*touches*/, const Event& /*event*/) override {}
  void touchesEnded(const TouchSet& touches, const Event& /*event*/) override {
    auto began = std::exchange(touched_, std::nullopt);
    if (!began || touches.empty()) return;
    auto path = pathForTap(touches.front().locationInView(this));
    if (path != began) return;
    auto keep = shared_from_this();
    didTapPath(*path);
  }
  void touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) override {
    touched_.reset();
  }

  // View
  void layoutSubviews() override {
    ScrollView::layoutSubviews();
    if (loaded_) {
      updateGeometry();
    } else {
      loadGeometry();
    }
    laidOut_ = true;
    tile();
  }

 protected:
  // `owner` and `noun` name the list and its entries in the log ("TableView", "row").
  CellScrollView(const Rect& frame, std::string owner, std::string noun)
      : ScrollView(frame), cells_(std::move(owner), std::move(noun)) {}

  // What the subclass knows of its content.
  // Asks the data source for the counts and measures the content; sets loaded_ first.
  virtual void loadGeometry() = 0;
  // After a layout change with the counts kept (the width, the sizes).
  virtual void updateGeometry() = 0;
  // The paths whose cells intersect `area` (content coordinates), in path order.
  virtual std::vector<IndexPath> pathsInRect(const Rect& area) = 0;
  // The data source's cell for a path coming into view (null when it gives none); nothing when
  // there is no data source.
  virtual std::optional<std::shared_ptr<Cell>> cellFromDataSource(const IndexPath& path) = 0;
  // The frame of a path's cell, nothing for a path that is no longer there.
  virtual std::optional<Rect> cellFrame(const IndexPath& path) = 0;
  // The path a touch at `point` (content coordinates) is on, nothing where it selects nothing.
  virtual std::optional<IndexPath> pathForTap(Point point) = 0;
  // A tap began and ended on `path`.
  virtual void didTapPath(const IndexPath& path) = 0;
  // After each tiling pass, for what lies beside the cells (section titles).
  virtual void didTile(const Rect& /*area*/) {}

  void ensureLoaded() {
    if (!loaded_) loadGeometry();
  }

  // Forgets the cells on screen (they go to the pool), the selection and the counts; the next
  // layout pass loads again. Returns false when a tiling pass is running: the reload then
  // follows that pass, and the subclass must leave its state alone for now.
  bool beginReload() {
    if (tiling_) {
      reloadPending_ = true;
      return false;
    }
    cells_.clear();
    selected_.reset();
    touched_.reset();
    loaded_ = false;
    setNeedsLayout();
    return true;
  }
  // The subclass's reloadData, run again once a pass asked for it.
  virtual void reloadData() = 0;

  // Shows the cells of the paths in the visible area, made or kept, framed and in path order
  // under the other subviews.
  void tile() {
    if (!loaded_ || tiling_) return;
    tiling_ = true;
    auto keep = shared_from_this();
    const Rect shown = bounds();
    std::vector<IndexPath> wanted;
    if (shown.height > 0) wanted = pathsInRect(shown);
    cells_.keepOnly(wanted);
    for (const auto& path : wanted) {
      if (cells_.contains(path)) continue;
      auto cell = cellFromDataSource(path);
      if (reloadPending_) break;
      if (cell) cells_.adopt(path, *cell, selected_ == path);
    }
    cells_.arrange(*this, [this](const IndexPath& path) { return cellFrame(path); });
    didTile(shown);
    tiling_ = false;
    if (reloadPending_) {
      reloadPending_ = false;
      reloadData();
    }
  }

  // Moves the selection to `path`, the cells on screen showing it.
  void selectPath(const IndexPath& path, bool animated) {
    if (selected_ && *selected_ != path) {
      if (auto old = cells_.cellAt(*selected_)) setCellSelected(*old, false, animated);
    }
    selected_ = path;
    if (auto cell = cells_.cellAt(path)) setCellSelected(*cell, true, animated);
  }
  void deselectPath(const IndexPath& path, bool animated) {
    if (selected_ != path) return;
    selected_.reset();
    if (auto cell = cells_.cellAt(path)) setCellSelected(*cell, false, animated);
  }

  // ScrollView
  void contentOffsetDidChange() override {
    if (laidOut_) tile();
  }

  VisibleCells<Cell> cells_;
  std::optional<IndexPath> selected_;
  // The path a touch began on, while it is down.
  std::optional<IndexPath> touched_;
  bool loaded_ = false;

 private:
  static void setCellSelected(Cell& cell, bool selected, bool animated) {
    if constexpr (requires { cell.setSelected(selected, animated); }) {
      cell.setSelected(selected, animated);
    } else {
      cell.setSelected(selected);
    }
  }

  bool laidOut_ = false;
  bool tiling_ = false;
  bool reloadPending_ = false;
};

}  // namespace ui
