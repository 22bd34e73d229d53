#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// Cells that left the screen, by reuse identifier, for the next row or item that asks for one. A
// pooled cell keeps everything its earlier row put in it; it is made ready (prepareForReuse) only
// when it is handed out again.
template <class Cell>
class ReusePool {
 public:
  // A data source that never takes cells back must not make the pool grow without end.
  static constexpr std::size_t kMaxCellsPerIdentifier = 64;

  // A pooled cell for `identifier`, made ready for its next row; null when none is free.
  std::shared_ptr<Cell> dequeue(const std::string& identifier) {
    auto it = pools_.find(identifier);
    if (it == pools_.end() || it->second.empty()) return nullptr;
    auto cell = std::move(it->second.back());
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
  }

  // Keeps a cell that left the screen; one without an identifier is let go.
  void add(const std::shared_ptr<Cell>& cell) {
    if (cell->reuseIdentifier().empty()) return;
    auto& pool = pools_[cell->reuseIdentifier()];
    if (pool.size() < kMaxCellsPerIdentifier) pool.push_back(cell);
  }

  // Takes back a cell that is shown again without having been dequeued (a data source may keep
  // its cells and hand one back while it waits here).
  void remove(const std::shared_ptr<Cell>& cell) {
    if (!cell->reuseIdentifier().empty()) std::erase(pools_[cell->reuseIdentifier()], cell);
  }

 private:
  std::map<std::string, std::vector<std::shared_ptr<Cell>>> pools_;
};

}  // namespace ui
