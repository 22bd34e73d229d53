#pragma once

#include <memory>
#include <string>

#include "charging/MyCollectionViewCell.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace velmorta {

// The grid a pile page shows (null before it has one).
inline std::shared_ptr<ui::CollectionView> gridOf(ui::ViewController& page) {
  for (const auto& view : page.view()->subviews()) {
    if (auto grid = std::dynamic_pointer_cast<ui::CollectionView>(view)) return grid;
  }
  return nullptr;
}

// The cell of a grid item, scrolled into view first as a finger would.
inline std::shared_ptr<MyCollectionViewCell> pileCell(AppHarness& h, ui::CollectionView& grid,
                                                      int item) {
  h.window()->layoutTree();
  grid.scrollToItemAtIndexPath({0, item}, ui::CollectionViewScrollPosition::None, false);
  h.window()->layoutTree();
  return std::dynamic_pointer_cast<MyCollectionViewCell>(grid.cellForItemAtIndexPath({0, item}));
}

inline std::string imageName(const std::shared_ptr<ui::ImageView>& view) {
  return view && view->image() ? view->image()->name() : "";
}

}  // namespace velmorta
