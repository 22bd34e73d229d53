#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdk/MapGeometry.h"

namespace sdk {

class Annotation;

// A grid of square buckets over the map world: finding the annotations in a region costs the
// buckets it touches and the annotations in them, not the number of annotations on the map.
class AnnotationIndex {
 public:
  // 2^14 map points: at zoom 14 a phone screen spans about two by three buckets.
  static constexpr double kDefaultCellSize = 16384;

  explicit AnnotationIndex(double cellSize = kDefaultCellSize);

  struct Entry {
    const Annotation* annotation;
    MapPoint point;
    std::uint64_t order;  // the caller's, to rank what a query finds
  };

  // The point must be finite and inside the world. An annotation already present is moved.
  void insert(const Annotation* annotation, MapPoint point, std::uint64_t order);
  bool remove(const Annotation* annotation);

  // Appends the entries whose point lies in `rect` (edges included), in no particular order.
  void query(const MapRect& rect, std::vector<Entry>& out) const;

 private:
  struct Slot {
    std::uint64_t cell;
    std::size_t index;
  };
  std::int64_t cellCoordinate(double v) const;
  static std::uint64_t cellKey(std::int64_t cx, std::int64_t cy);

  double cellSize_;
  std::unordered_map<std::uint64_t, std::vector<Entry>> buckets_;
  std::unordered_map<const Annotation*, Slot> locations_;
};

}  // namespace sdk
