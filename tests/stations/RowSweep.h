#pragma once

#include <vector>

// Rows 0 to rows - 1 and back up to 0: read in this order, every row of a list longer than a
// screen is drawn at least once in a cell that showed another row before.
inline std::vector<int> downAndBackUp(int rows) {
  std::vector<int> order;
  for (int r = 0; r < rows; ++r) order.push_back(r);
  for (int r = rows - 2; r >= 0; --r) order.push_back(r);
  return order;
}
