#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdk/MapGeometry.h"

namespace sdk {

// A large fixed set of pins handed to the map at once: each a map point with a key of the app's
// own (the row of its record). They are sorted once into square cells, row by row, so that the
// pins of a region cost the cells it touches, and a pin costs its point and its key, nothing more.
// Built off the main thread if need be; read-only afterwards.
class PinGrid {
 public:
  struct Pin {
    MapPoint point;
    std::uint32_t key = 0;
  };
  // 2^14 map points, as the annotation index: at zoom 14 a phone screen spans a few cells.
  static constexpr double kDefaultCellSize = 16384;

  // Pins whose point is not finite are left out.
  explicit PinGrid(std::vector<Pin> pins, double cellSize = kDefaultCellSize);

  std::size_t size() const { return pins_.size(); }
  // Appends the pins whose point lies in `rect` (edges included), cell by cell.
  void query(const MapRect& rect, std::vector<Pin>& out) const;

 private:
  struct Cell {
    std::uint64_t key;    // row in the high half, column in the low half
    std::uint32_t begin;  // first pin of the cell in pins_
  };
  std::int64_t cellCoordinate(double v) const;
  static std::uint64_t cellKey(std::int64_t column, std::int64_t row) {
    return (static_cast<std::uint64_t>(row) << 32) | static_cast<std::uint32_t>(column);
  }
  void collect(std::size_t cell, const MapRect& rect, std::vector<Pin>& out) const;

  double cellSize_;
  std::vector<Pin> pins_;    // sorted by cell
  std::vector<Cell> cells_;  // the occupied cells, sorted
};

// Which pins of a region a user can tell apart: pins offered in order of precedence, a pin is
// taken when no pin taken before lies closer than the spacing, so the rest (hidden until a zoom
// pulls them apart) cost nothing. Works in cells of the spacing over the region: a cell holds at
// most four taken pins, and finding the neighbours of a point costs nine cells.
class PinSpacing {
 public:
  // Starts over for the pins of `region`, `spacing` map points apart (both finite, positive).
  void reset(const MapRect& region, double spacing);
  // Whether a pin at `point` (inside the region) stands clear of every pin taken.
  bool isClear(MapPoint point) const;
  // Takes a pin at `point`, clear or not (a selected pin takes its place whatever is near).
  void take(MapPoint point);

 private:
  static constexpr int kPerCell = 4;
  struct Cell {
    std::uint8_t count = 0;
    MapPoint points[kPerCell];
  };
  bool cellOf(MapPoint point, std::int64_t& column, std::int64_t& row) const;

  MapPoint origin_;
  double spacing_ = 1;
  std::int64_t columns_ = 0, rows_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace sdk
