/*
 * Builds a table cell for one way of paying. The constructor registers three outlets and the
 * tiaozhuan action by name, create loads them from the interface file, and show fills the logo,
 * title and subtitle.
 */
#include "payment/PayTableViewCell.h"

#include "platform/ui/Image.h"

namespace velmorta {

PayTableViewCell::PayTableViewCell() {
  outlet("image", image);
  outlet("title", title);
  outlet("subTitle", subTitle);
  action("tiaozhuan", &PayTableViewCell::tiaozhuan);
}

std::shared_ptr<PayTableViewCell> PayTableViewCell::create(const std::string& reuseIdentifier) {
  auto cell = ui::TableViewCell::loadCell<PayTableViewCell>("PayTableViewCell", reuseIdentifier);
  return cell;
}

void PayTableViewCell::show(const std::string& titleText, const std::string& subTitleText,
                            const std::string& imageName) {
  // Each outlet is checked because a cell built without its interface file has none, and such a
  // cell shows nothing.
  if (image) image->setImage(ui::Image::named(imageName));
  if (title) title->setText(titleText);
  if (subTitle) subTitle->setText(subTitleText);
}

void PayTableViewCell::tiaozhuan() {}

}  // namespace velmorta
