/*
 * PinGrid buckets finite pins into square cells keyed by row and then column. It sorts them once
 * and keeps the pins of each occupied cell next to each other, with a Cell index giving where each
 * run begins. query turns a rect into a range of cell coordinates, finds the occupied cells in it,
 * and filters their pins by rect.contains. PinSpacing lays a dense grid of spacing-sized cells
 * over a region, up to 4096 a side, and stores up to four taken points per cell. isClear searches
 * the 3×3 neighbourhood of a point for a taken point closer than the spacing, and take records a
 * point.
 */
#include "platform/sdk/PinGrid.h"

#include <algorithm>
#include <cmath>

namespace sdk {

PinGrid::PinGrid(std::vector<Pin> pins, double cellSize) : cellSize_(cellSize) {
  struct Sorted {
    std::uint64_t cell;
    Pin pin;
  };
  std::vector<Sorted> sorted;
  sorted.reserve(pins.size());
  for (const Pin& pin : pins) {
    // Non-finite points are dropped before any cell is computed, so floor and clamp only ever see
    // real numbers.
    if (!std::isfinite(pin.point.x) || !std::isfinite(pin.point.y)) continue;
    sorted.push_back({cellKey(cellCoordinate(pin.point.x), cellCoordinate(pin.point.y)), pin});
  }
  // Asks to free the input now, since `sorted` and `pins_` are both about to hold a full copy of
  // the pins.
  pins.clear();
  pins.shrink_to_fit();
  // The row sits in the key's high half, so this sorts row by row, then by column. Breaking ties
  // by pin key makes the order within a cell the same on every build.
  std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
    return a.cell != b.cell ? a.cell < b.cell : a.pin.key < b.pin.key;
  });
  pins_.reserve(sorted.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i == 0 || sorted[i].cell != sorted[i - 1].cell) {
      // A new Cell starts wherever the key changes, and `begin` is the index of its first pin in
      // pins_.
      cells_.push_back({sorted[i].cell, static_cast<std::uint32_t>(i)});
    }
    pins_.push_back(sorted[i].pin);
  }
}

std::int64_t PinGrid::cellCoordinate(double v) const {
  // The last cell index in the map world. Values below 0 clamp to cell 0 and values beyond the
  // world clamp to the last cell; for example, with cell size 16384, v = 40000 gives cell 2.
  const double last = std::floor((kMapWorldSize - 1) / cellSize_);
  return static_cast<std::int64_t>(std::clamp(std::floor(v / cellSize_), 0.0, last));
}

void PinGrid::collect(std::size_t cell, const MapRect& rect, std::vector<Pin>& out) const {
  // A cell's pins run up to the next cell's begin, or to the end of pins_ for the last cell.
  const std::size_t end = cell + 1 < cells_.size() ? cells_[cell + 1].begin : pins_.size();
  for (std::size_t i = cells_[cell].begin; i < end; ++i) {
    if (rect.contains(pins_[i].point)) out.push_back(pins_[i]);
  }
}

void PinGrid::query(const MapRect& rect, std::vector<Pin>& out) const {
  // Non-finite edges are rejected, and the negated comparisons also reject NaN sizes as well as
  // negative ones.
  if (cells_.empty() || !std::isfinite(rect.minX()) || !std::isfinite(rect.minY()) ||
      !std::isfinite(rect.maxX()) || !std::isfinite(rect.maxY()) || !(rect.size.width >= 0) ||
      !(rect.size.height >= 0)) {
    return;
  }
  const std::int64_t x0 = cellCoordinate(rect.minX()), x1 = cellCoordinate(rect.maxX());
  const std::int64_t y0 = cellCoordinate(rect.minY()), y1 = cellCoordinate(rect.maxY());
  auto inColumns = [&](std::uint64_t key) {
    const auto column = static_cast<std::int64_t>(key & 0xFFFFFFFFu);
    return column >= x0 && column <= x1;
  };
  // A binary search per row costs more than one pass over all occupied cells once the rect spans
  // more rows than there are occupied cells; for example, 1000 rows with 200 occupied cells takes
  // the pass.
  if (static_cast<double>(y1 - y0 + 1) > static_cast<double>(cells_.size())) {
    // More rows than occupied cells (the whole country at a low zoom): walk the cells.
    for (std::size_t c = 0; c < cells_.size(); ++c) {
      const auto row = static_cast<std::int64_t>(cells_[c].key >> 32);
      if (row >= y0 && row <= y1 && inColumns(cells_[c].key)) collect(c, rect, out);
    }
    return;
  }
  for (std::int64_t row = y0; row <= y1; ++row) {
    // Keys are row-major, so the cells of one row from column x0 to x1 form one contiguous key
    // range, entered by lower_bound.
    const std::uint64_t first = cellKey(x0, row), last = cellKey(x1, row);
    auto it = std::lower_bound(cells_.begin(), cells_.end(), first,
                               [](const Cell& cell, std::uint64_t key) { return cell.key < key; });
    for (; it != cells_.end() && it->key <= last; ++it) {
      collect(static_cast<std::size_t>(it - cells_.begin()), rect, out);
    }
  }
}

void PinSpacing::reset(const MapRect& region, double spacing) {
  origin_ = region.origin;
  // A spacing that is not positive and finite falls back to 1 point.
  spacing_ = spacing > 0 && std::isfinite(spacing) ? spacing : 1;
  // A region at most a few thousand cells large: the map's bounds in cells of a few points.
  auto count = [&](double extent) {
    // The number of cells covering the extent, kept between 1 and 4096; for example, width 1000 at
    // spacing 30 gives floor(33.3) + 1 = 34 columns.
    const double n = std::isfinite(extent) && extent > 0 ? std::floor(extent / spacing_) + 1 : 1;
    return static_cast<std::int64_t>(std::clamp(n, 1.0, 4096.0));
  };
  columns_ = count(region.size.width);
  rows_ = count(region.size.height);
  // Every cell starts empty, which drops the pins taken for any earlier region.
  cells_.assign(static_cast<std::size_t>(columns_ * rows_), Cell{});
}

bool PinSpacing::cellOf(MapPoint point, std::int64_t& column, std::int64_t& row) const {
  const double cx = std::floor((point.x - origin_.x) / spacing_);
  const double cy = std::floor((point.y - origin_.y) / spacing_);
  // The negated form also rejects NaN. Points before the origin, or beyond the last cell when the
  // count was clamped, have no cell.
  if (!(cx >= 0 && cy >= 0 && cx < static_cast<double>(columns_) &&
        cy < static_cast<double>(rows_))) {
    return false;
  }
  column = static_cast<std::int64_t>(cx);
  row = static_cast<std::int64_t>(cy);
  return true;
}

bool PinSpacing::isClear(MapPoint point) const {
  std::int64_t column = 0, row = 0;
  // A point without a cell is reported as not clear.
  if (!cellOf(point, column, row)) return false;
  // Squared distances avoid a square root, and a pin exactly one spacing away still counts as
  // clear.
  const double limit = spacing_ * spacing_;
  // Cells are one spacing wide, so any taken point closer than the spacing lies in this cell or
  // one of its eight neighbours, clipped at the grid's edges.
  for (std::int64_t r = std::max<std::int64_t>(0, row - 1); r <= std::min(rows_ - 1, row + 1);
       ++r) {
    for (std::int64_t c = std::max<std::int64_t>(0, column - 1);
         c <= std::min(columns_ - 1, column + 1); ++c) {
      const Cell& cell = cells_[static_cast<std::size_t>(r * columns_ + c)];
      for (int i = 0; i < cell.count; ++i) {
        const double dx = cell.points[i].x - point.x, dy = cell.points[i].y - point.y;
        if (dx * dx + dy * dy < limit) return false;
      }
    }
  }
  return true;
}

void PinSpacing::take(MapPoint point) {
  std::int64_t column = 0, row = 0;
  // A point outside the region is not recorded.
  if (!cellOf(point, column, row)) return;
  Cell& cell = cells_[static_cast<std::size_t>(row * columns_ + column)];
  // Pins taken clear of each other fit four to a cell; a selected one taken over a crowd may
  // not, and is then left out of the neighbours' tests.
  if (cell.count < kPerCell) cell.points[cell.count++] = point;
}

}  // namespace sdk
