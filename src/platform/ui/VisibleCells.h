#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ReusePool.h"
#include "platform/ui/View.h"

namespace ui {

// The cells a list (a table, a collection) shows, by index path, and the pool that the cells of
// paths leaving the screen go to.
template <class Cell>
class VisibleCells {
 public:
  // `owner` and `noun` name the list and its entries in the log ("TableView", "row").
  VisibleCells(std::string owner, std::string noun)
      : owner_(std::move(owner)), noun_(std::move(noun)) {}

  ReusePool<Cell>& pool() { return pool_; }

  std::size_t size() const { return cells_.size(); }
  bool contains(const IndexPath& path) const { return cells_.count(path) != 0; }
  std::shared_ptr<Cell> cellAt(const IndexPath& path) const {
    auto it = cells_.find(path);
    return it == cells_.end() ? nullptr : it->second;
  }
  // In path order.
  std::vector<std::shared_ptr<Cell>> cells() const {
    std::vector<std::shared_ptr<Cell>> out;
    for (const auto& [path, cell] : cells_) out.push_back(cell);
    return out;
  }
  std::vector<IndexPath> paths() const {
    std::vector<IndexPath> out;
    for (const auto& [path, cell] : cells_) out.push_back(path);
    return out;
  }
  std::optional<IndexPath> pathOf(const Cell& cell) const {
    for (const auto& [path, shown] : cells_) {
      if (shown.get() == &cell) return path;
    }
    return std::nullopt;
  }

  // Every cell leaves the screen for the pool.
  void clear() {
    for (auto& [path, cell] : cells_) recycle(cell);
    cells_.clear();
  }

  // The cells of paths not in `wanted` leave for the pool, first, so that the paths that come
  // can take them.
  void keepOnly(const std::vector<IndexPath>& wanted) {
    const std::set<IndexPath> keep(wanted.begin(), wanted.end());
    for (auto it = cells_.begin(); it != cells_.end();) {
      if (keep.count(it->first)) {
        ++it;
      } else {
        recycle(it->second);
        it = cells_.erase(it);
      }
    }
  }

  // After entries were removed: `moved(path)` gives a cell's new path, or nothing when its entry
  // is gone (the cell leaves for the pool).
  template <class Moved>
  void rekey(Moved moved) {
    std::map<IndexPath, std::shared_ptr<Cell>> kept;
    for (auto& [path, cell] : cells_) {
      if (std::optional<IndexPath> to = moved(path)) {
        kept[*to] = cell;
      } else {
        recycle(cell);
      }
    }
    cells_ = std::move(kept);
  }

  // Shows the cell the data source gave `path`, selected or not. A null cell, or one that
  // another path shows, is refused with an error in the log.
  bool adopt(const IndexPath& path, const std::shared_ptr<Cell>& cell, bool selected) {
    if (!cell) {
      foundation::Log::error(owner_ + ": the data source gave no cell for " + noun_ + " " +
                             toString(path));
      return false;
    }
    if (pathOf(*cell)) {
      foundation::Log::error(owner_ + ": the data source gave " + noun_ + " " + toString(path) +
                             " a cell that another " + noun_ + " shows");
      return false;
    }
    pool_.remove(cell);
    cell->setSelected(selected);
    cells_[path] = cell;
    return true;
  }

  // Frames the cells (`frameOf(path)`; a path it gives no frame is passed over) and makes them,
  // in path order, the first subviews of `list`, under its other subviews.
  template <class FrameOf>
  void arrange(View& list, FrameOf frameOf) {
    std::size_t index = 0;
    for (auto& [path, cell] : cells_) {
      std::optional<Rect> frame = frameOf(path);
      if (!frame) continue;
      cell->setFrame(*frame);
      const auto& subviews = list.subviews();
      if (index >= subviews.size() || subviews[index] != cell) list.insertSubview(cell, index);
      ++index;
    }
  }

 private:
  void recycle(const std::shared_ptr<Cell>& cell) {
    cell->removeFromSuperview();
    pool_.add(cell);
  }

  std::string owner_;
  std::string noun_;
  std::map<IndexPath, std::shared_ptr<Cell>> cells_;
  ReusePool<Cell> pool_;
};

}  // namespace ui
