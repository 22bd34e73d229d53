/*
 * Builds the pile cell's four subviews at fixed positions and blanks them when the cell is reused.
 * The grid page then only sets images, texts and colours.
 */
#include "charging/MyCollectionViewCell.h"

namespace velmorta {

MyCollectionViewCell::MyCollectionViewCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {
  // Laid out for a quarter of the screen's width, whatever frame the grid hands over.
  double W = ui::mainScreenBounds().width;
  auto content = contentView();

  // On a 320-wide screen the cell is 80 wide. The mark sits at x 55, and the 40-point picture
  // spans x 20 to 60, centred.
  ACDCImg = std::make_shared<ui::ImageView>(ui::Rect{W / 4 - 25, 5, 20, 20});
  content->addSubview(ACDCImg);

  image = std::make_shared<ui::ImageView>(ui::Rect{W / 8 - 20, 28, 40, 40});
  content->addSubview(image);

  staLabel = std::make_shared<ui::Label>(ui::Rect{0, 76, W / 4, 15});
  staLabel->setTextAlignment(ui::TextAlignment::Center);
  staLabel->setFont(ui::Font::systemFont(14));
  content->addSubview(staLabel);

  SNLabel = std::make_shared<ui::Label>(ui::Rect{0, 99, W / 4, 15});
  SNLabel->setTextAlignment(ui::TextAlignment::Center);
  SNLabel->setFont(ui::Font::systemFont(14));
  SNLabel->setTextColor(ui::Color::gray());
  content->addSubview(SNLabel);
}

void MyCollectionViewCell::prepareForReuse() {
  ui::CollectionViewCell::prepareForReuse();
  ACDCImg->setImage(nullptr);
  image->setImage(nullptr);
  staLabel->setText("");
  // The page may colour the state text, so reuse puts black back.
  staLabel->setTextColor(ui::Color::black());  // a label's own colour
  SNLabel->setText("");
}

}  // namespace velmorta
