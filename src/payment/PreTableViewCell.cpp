/*
 * Builds a cell for one top-up record. The constructor binds three labels by name, and create
 * loads them from the interface file and keeps the method label's design text. show sets all three
 * labels, using that text when no method is given.
 */
#include "payment/PreTableViewCell.h"

namespace velmorta {

PreTableViewCell::PreTableViewCell() {
  outlet("payType", payType);
  outlet("payMoney", payMoney);
  outlet("payTime", payTime);
}

std::shared_ptr<PreTableViewCell> PreTableViewCell::create(const std::string& reuseIdentifier) {
  auto cell = ui::TableViewCell::loadCell<PreTableViewCell>("PreTableViewCell", reuseIdentifier);
  // This is read before any show call, so fileMethod_ holds the interface file's text and never a
  // record's.
  if (cell->payType) cell->fileMethod_ = cell->payType->text();
  return cell;
}

void PreTableViewCell::show(const std::string& method, const std::string& money,
                            const std::string& time) {
  if (payType) payType->setText(method.empty() ? fileMethod_ : method);
  if (payMoney) payMoney->setText(money);
  if (payTime) payTime->setText(time);
}

}  // namespace velmorta
