#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace velmorta {

// One pile in the pile grids: its AC or DC mark, a picture of its state, the state text and its
// short serial. The page that shows the cell fills all four.
class MyCollectionViewCell : public ui::CollectionViewCell {
 public:
  explicit MyCollectionViewCell(const ui::Rect& frame);

  std::shared_ptr<ui::ImageView> ACDCImg;  // the AC or DC mark, top right
  std::shared_ptr<ui::ImageView> image;    // the pile's state picture
  std::shared_ptr<ui::Label> staLabel;     // state text
  std::shared_ptr<ui::Label> SNLabel;      // type letters and digits of the serial

  // ui::CollectionViewCell
  // A cell shown again starts blank: nothing of its earlier pile may show on the next one.
  void prepareForReuse() override;
};

}  // namespace velmorta
