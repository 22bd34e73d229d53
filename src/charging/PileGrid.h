#pragma once

#include <memory>
#include <string>

#include "charging/MyCollectionViewCell.h"
#include "platform/foundation/Json.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// What the nearby-piles page and the station pile grid share: the header strip over a grid of
// pile cells, four to a row, the text shown when there is no pile, and the bordered cell.
class PileGrid {
 public:
  // Adds the header picture and the grid under it to `page`'s view; `page` is the grid's data
  // source and delegate (it must be both).
  static std::shared_ptr<ui::CollectionView> addGrid(ui::ViewController& page);
  // The grey text in the middle of the page, under where the grid lies.
  static std::shared_ptr<ui::Label> addEmptyText(ui::View& view, const std::string& text);
  // A blank cell for the item, framed in light grey.
  static std::shared_ptr<MyCollectionViewCell> dequeueCell(ui::CollectionView& collection,
                                                           const ui::IndexPath& indexPath);
  // The pile items of a list: its objects; a value that is not a list gives none.
  static foundation::Json pileItems(const foundation::Json& list);

  static constexpr const char* kReuseIdentifier = "cell";
};

}  // namespace velmorta
