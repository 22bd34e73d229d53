/*
 * Binds the row's labels, star picture and removal button to their interface-file outlets by name,
 * makes reusable cells without a selection highlight, and fills them from a CollectModel, setting
 * each view only when its outlet is present.
 */
#include "stations/ShoucangTableViewCell.h"

#include <string>

#include "platform/ui/Image.h"
#include "stations/StarImage.h"

namespace velmorta {

namespace {

// Favourites show three stars and more; a lower rating has no picture here.
constexpr int kFewestStarsShown = 3;

}  // namespace

ShoucangTableViewCell::ShoucangTableViewCell() {
  outlet("nameL", nameL);
  outlet("subnameL", subnameL);
  outlet("operators", operators);
  outlet("opentime", opentime);
  outlet("kxCount", kxCount);
  outlet("starImg", starImg);
  outlet("deleteBtn", deleteBtn);
}

std::shared_ptr<ShoucangTableViewCell> ShoucangTableViewCell::create() {
  auto cell = ui::TableViewCell::loadCell<ShoucangTableViewCell>("ShoucangTableViewCell", "cell");
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

void ShoucangTableViewCell::show(const CollectModel& station) {
  if (nameL) nameL->setText(station.stationName);
  if (subnameL) subnameL->setText(station.location);
  if (operators) operators->setText(station.operators);
  if (opentime) opentime->setText(station.openTimeStart);
  if (kxCount) kxCount->setText(station.pileCount);
  if (starImg) {
    const std::string stars = starImageName(station.star, kFewestStarsShown);
    // Anything but the texts "3", "4" or "5" gives an empty name, which clears the picture instead
    // of leaving the reused cell's previous stars.
    starImg->setImage(stars.empty() ? nullptr : ui::Image::named(stars));
  }
}

}  // namespace velmorta
