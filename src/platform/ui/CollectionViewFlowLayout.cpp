/*
 * Derives the flow layout's grid for a given width from the item size, section insets and minimum
 * spacings: the column count, the spread pitch between columns, a section's height and an item's
 * frame.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// Item widths are often the width divided by the column count; rounding must not drop a column.
constexpr double kSlack = 1e-6;

}  // namespace

int CollectionViewFlowLayout::itemsPerRow(double width) const {
  const double room = width - sectionInset_.left - sectionInset_.right;
  const double pitch = itemSize_.width + minimumInteritemSpacing_;
  // A non-positive pitch or an item wider than the inset room gives one column, which also keeps
  // the division below from dividing by zero.
  if (pitch <= 0 || itemSize_.width > room + kSlack) return 1;
  // n items take n widths and n-1 gaps, so adding one spacing makes full rows a whole number of
  // pitches: room 320, width 100, spacing 10 gives floor(330 / 110) = 3.
  return std::max(1,
                  static_cast<int>(std::floor((room + minimumInteritemSpacing_ + kSlack) / pitch)));
}

double CollectionViewFlowLayout::columnPitch(double width) const {
  const int columns = itemsPerRow(width);
  if (columns <= 1) return 0;
  const double room = width - sectionInset_.left - sectionInset_.right;
  // Leftover room is shared among the gaps: room 340 with three 100-wide columns leaves 40 over
  // two gaps, so the pitch is 120.
  const double spacing = (room - columns * itemSize_.width) / (columns - 1);
  return itemSize_.width + std::max(minimumInteritemSpacing_, spacing);
}

double CollectionViewFlowLayout::sectionHeight(int items, double width) const {
  if (items <= 0) return 0;
  const int columns = itemsPerRow(width);
  const int rows = (items + columns - 1) / columns;
  return sectionInset_.top + rows * itemSize_.height + (rows - 1) * minimumLineSpacing_ +
         sectionInset_.bottom;
}

Rect CollectionViewFlowLayout::frameForItem(int item, double sectionTop, double width) const {
  const int columns = itemsPerRow(width);
  const int row = item / columns;
  const int column = item % columns;
  return {sectionInset_.left + column * columnPitch(width),
          sectionTop + sectionInset_.top + row * rowPitch(), itemSize_.width, itemSize_.height};
}

}  // namespace ui
