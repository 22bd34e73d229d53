#include <gtest/gtest.h>

#include <set>

#include "platform/ui/ReusePool.h"
#include "platform/ui/TableViewCell.h"

namespace {

using namespace ui;

TEST(ReusePool, HandsEachCellOutOnceMadeReadyAndKeepsABoundedNumber) {
  ReusePool<TableViewCell> pool;
  EXPECT_EQ(pool.dequeue("row"), nullptr);

  auto selected = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
  selected->setSelected(true);
  pool.add(selected);
  pool.add(std::make_shared<TableViewCell>());  // no identifier: not kept
  auto back = pool.dequeue("row");
  EXPECT_EQ(back, selected);
  EXPECT_FALSE(back->isSelected());
  EXPECT_EQ(pool.dequeue("row"), nullptr);
  EXPECT_EQ(pool.dequeue(""), nullptr);

  // A cell shown again straight from its data source leaves the pool.
  auto kept = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
  pool.add(kept);
  pool.remove(kept);
  EXPECT_EQ(pool.dequeue("row"), nullptr);

  // A data source that never takes cells back does not make the pool grow without end.
  const std::size_t offered = ReusePool<TableViewCell>::kMaxCellsPerIdentifier + 10;
  for (std::size_t i = 0; i < offered; ++i) {
    pool.add(std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row"));
  }
  pool.add(std::make_shared<TableViewCell>(TableViewCellStyle::Default, "other"));
  std::set<std::shared_ptr<TableViewCell>> handedOut;
  while (auto cell = pool.dequeue("row")) handedOut.insert(cell);
  EXPECT_EQ(handedOut.size(), ReusePool<TableViewCell>::kMaxCellsPerIdentifier);
  EXPECT_NE(pool.dequeue("other"), nullptr);
}

}  // namespace
