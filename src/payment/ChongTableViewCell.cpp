/*
 * Binds the cell's three outlets by name and redraws the title or the mark only when it is given a
 * value other than the one it holds.
 */
#include "payment/ChongTableViewCell.h"

#include <utility>

#include "platform/ui/Image.h"

namespace velmorta {

ChongTableViewCell::ChongTableViewCell() {
  outlet("img1", img1);
  outlet("name", name);
  outlet("img2", img2);
}

std::shared_ptr<ChongTableViewCell> ChongTableViewCell::create(const std::string& reuseIdentifier) {
  auto cell =
      ui::TableViewCell::loadCell<ChongTableViewCell>("ChongTableViewCell", reuseIdentifier);
  return cell;
}

void ChongTableViewCell::showLogo(const std::string& imageName) {
  if (img1) img1->setImage(ui::Image::named(imageName));
}

void ChongTableViewCell::setModel(std::shared_ptr<CellModel> model) {
  // The same pointer redraws nothing; a null model clears the title.
  if (model == model_) return;
  model_ = std::move(model);
  if (name) name->setText(model_ ? model_->title : "");
}

void ChongTableViewCell::setType(int type) {
  // An unchanged type returns before any image is set, and type_ is kept even when the mark outlet
  // is missing.
  if (type == type_) return;
  type_ = type;
  if (!img2) return;
  if (type == kSelected) {
    img2->setImage(ui::Image::named("loginCheck"));
  } else if (type == kNotSelected) {
    img2->setImage(ui::Image::named("loginNoCheck"));
  }
}

}  // namespace velmorta
