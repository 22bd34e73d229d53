#pragma once

#include <compare>
#include <string>

namespace ui {

// A row of a table or an item of a collection: its section and its place in the section.
struct IndexPath {
  int section = 0;
  int row = 0;

  static IndexPath forRow(int row, int section) { return {section, row}; }
  static IndexPath forItem(int item, int section) { return {section, item}; }

  // Collections call the place an item.
  int item() const { return row; }

  auto operator<=>(const IndexPath& other) const = default;
  bool operator==(const IndexPath& other) const = default;
};

inline std::string toString(const IndexPath& path) {
  return "[" + std::to_string(path.section) + ", " + std::to_string(path.row) + "]";
}

}  // namespace ui
