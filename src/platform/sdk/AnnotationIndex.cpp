/*
 * Keeps annotations in a hash map of buckets keyed by packed cell coordinates. locations_ maps
 * each annotation to its bucket key and index, which makes removal constant time. insert removes
 * first, so each annotation sits in exactly one bucket. query either walks the occupied buckets or
 * probes every cell the rect covers, whichever is fewer.
 */
#include "platform/sdk/AnnotationIndex.h"

#include <algorithm>
#include <cmath>

namespace sdk {

AnnotationIndex::AnnotationIndex(double cellSize) : cellSize_(cellSize) {}

// Example with a cell size of 16384: v = 40000 gives floor(2.44) = 2. Negative values clamp to 0,
// values past the world clamp to the last cell, and NaN or infinity map to 0.
std::int64_t AnnotationIndex::cellCoordinate(double v) const {
  const double last = std::floor((kMapWorldSize - 1) / cellSize_);
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int64_t>(std::clamp(std::floor(v / cellSize_), 0.0, last));
}

// cx goes in the high 32 bits and cy in the low 32. For example, (2, 3) packs to
// 0x0000000200000003.
std::uint64_t AnnotationIndex::cellKey(std::int64_t cx, std::int64_t cy) {
  return (static_cast<std::uint64_t>(cx) << 32) | static_cast<std::uint32_t>(cy);
}

void AnnotationIndex::insert(const Annotation* annotation, MapPoint point, std::uint64_t order) {
  // Removing first keeps a moved annotation from leaving a stale entry in its old bucket.
  remove(annotation);
  const std::uint64_t key = cellKey(cellCoordinate(point.x), cellCoordinate(point.y));
  auto& bucket = buckets_[key];
  bucket.push_back({annotation, point, order});
  locations_[annotation] = {key, bucket.size() - 1};
}

bool AnnotationIndex::remove(const Annotation* annotation) {
  auto found = locations_.find(annotation);
  if (found == locations_.end()) return false;
  const Slot slot = found->second;
  locations_.erase(found);
  auto bucketIt = buckets_.find(slot.cell);
  auto& bucket = bucketIt->second;
  // Swap with the last entry so removal stays O(1).
  if (slot.index + 1 != bucket.size()) {
    bucket[slot.index] = bucket.back();
    // The entry moved into the gap gets its slot index updated, so locations_ stays in step with
    // the buckets.
    locations_[bucket[slot.index].annotation].index = slot.index;
  }
  bucket.pop_back();
  // Empty buckets are erased so that buckets_.size() counts only occupied cells, which query
  // compares against.
  if (bucket.empty()) buckets_.erase(bucketIt);
  return true;
}

void AnnotationIndex::query(const MapRect& rect, std::vector<Entry>& out) const {
  // The size tests are written so that a NaN width or height also fails.
  if (buckets_.empty() || !std::isfinite(rect.minX()) || !std::isfinite(rect.minY()) ||
      !(rect.size.width >= 0) || !(rect.size.height >= 0) || !std::isfinite(rect.maxX()) ||
      !std::isfinite(rect.maxY())) {
    return;
  }
  const std::int64_t x0 = cellCoordinate(rect.minX()), x1 = cellCoordinate(rect.maxX());
  const std::int64_t y0 = cellCoordinate(rect.minY()), y1 = cellCoordinate(rect.maxY());
  auto collect = [&](const std::vector<Entry>& bucket) {
    for (const Entry& e : bucket) {
      // Cells are coarse, so each point is tested against the rect itself.
      if (rect.contains(e.point)) out.push_back(e);
    }
  };
  // The product is taken in double to avoid integer overflow. Example: 100×100 cells against 50
  // occupied buckets walks the 50 buckets.
  const double cells = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
  if (cells > static_cast<double>(buckets_.size())) {
    // A region wider than the occupied buckets (the whole world at a low zoom): walk the buckets.
    for (const auto& [key, bucket] : buckets_) {
      const auto cx = static_cast<std::int64_t>(key >> 32);
      const auto cy = static_cast<std::int64_t>(key & 0xFFFFFFFFu);
      if (cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1) collect(bucket);
    }
    return;
  }
  for (std::int64_t cx = x0; cx <= x1; ++cx) {
    for (std::int64_t cy = y0; cy <= y1; ++cy) {
      auto it = buckets_.find(cellKey(cx, cy));
      if (it != buckets_.end()) collect(it->second);
    }
  }
}

}  // namespace sdk
