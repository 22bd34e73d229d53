#pragma once

#include "platform/ui/Geometry.h"

namespace ui {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// Places a collection's items in rows of equal items, left to right and then down: as many items
// as fit the width between the section insets, spread so the rows fill that width (the last row
// keeps the columns of the rows above). Sections follow each other downwards. Only vertical
// scrolling is laid out; the direction is recorded.
class CollectionViewFlowLayout {
 public:
  Size itemSize() const { return itemSize_; }
  void setItemSize(Size size) { itemSize_ = size; }
  const EdgeInsets& sectionInset() const { return sectionInset_; }
  void setSectionInset(const EdgeInsets& inset) { sectionInset_ = inset; }
  double minimumLineSpacing() const { return minimumLineSpacing_; }
  void setMinimumLineSpacing(double spacing) { minimumLineSpacing_ = spacing; }
  double minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
  void setMinimumInteritemSpacing(double spacing) { minimumInteritemSpacing_ = spacing; }
  CollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
  void setScrollDirection(CollectionViewScrollDirection direction) { scrollDirection_ = direction; }

  // Geometry for a collection `width` wide.
  int itemsPerRow(double width) const;
  // The height a section of `items` items takes (nothing for an empty section).
  double sectionHeight(int items, double width) const;
  // Item `item`'s frame in a section that starts at `sectionTop`.
  Rect frameForItem(int item, double sectionTop, double width) const;
  // The distance from one row's top to the next.
  double rowPitch() const { return itemSize_.height + minimumLineSpacing_; }

 private:
  double columnPitch(double width) const;

  Size itemSize_{50, 50};
  EdgeInsets sectionInset_;
  double minimumLineSpacing_ = 10;
  double minimumInteritemSpacing_ = 10;
  CollectionViewScrollDirection scrollDirection_ = CollectionViewScrollDirection::Vertical;
};

}  // namespace ui
