/*
 * A list row of the pull-down menu. Its check mark is made lazily, and setIsSelected switches the
 * row between the chosen look and the plain one, showing or hiding the mark to match.
 */
#include "widgets/downMenuCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace velmorta {

std::shared_ptr<downMenuCell> downMenuCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<downMenuCell>(reuseIdentifier);
  cell->configCellView();
  return cell;
}

downMenuCell::downMenuCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

void downMenuCell::configCellView() {
  selectImageView()->setHidden(true);
  textLabel()->setFont(ui::Font::systemFont(15));
  contentView()->addSubview(selectImageView());
}

std::shared_ptr<ui::ImageView> downMenuCell::selectImageView() {
  if (!selectImageView_) {
    // Centred on the height the cell is made with, not on the menu's row height.
    const double W = ui::mainScreenBounds().width;
    // The mark is 25 by 18 and sits 52.5 points in from the right edge. On a 375-wide screen its x
    // is 322.5.
    selectImageView_ =
        std::make_shared<ui::ImageView>(ui::Rect{W - 40 - 12.5, frame().height / 2 - 9, 25, 18});
    selectImageView_->setImage(ui::Image::named("JPullDown.bundle/ok"));
  }
  return selectImageView_;
}

void downMenuCell::setIsSelected(bool isSelected) {
  if (isSelected) {
    textLabel()->setTextColor(ui::Color::rgb(24, 156, 251));
    setBackgroundColor(ui::Color::rgb(245, 245, 245, 0.7));
  } else {
    textLabel()->setTextColor(ui::Color::lightGray());
    setBackgroundColor(ui::Color::groupTableViewBackground());
  }
  // The mark is hidden exactly when the row is not chosen, so a reused cell set to plain drops it.
  selectImageView()->setHidden(!isSelected);
}

}  // namespace velmorta
