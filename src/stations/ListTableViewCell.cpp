/*
 * Fills a station-list row from a ListModel and the distance text the list works out. Outlets are
 * bound by name to the interface file and each is checked before use. The three pile counts share
 * one helper that writes the number and picks the lit or unlit picture, and the stars are set or
 * cleared on every call, so a reused cell shows nothing of its last station.
 */
#include "stations/ListTableViewCell.h"

#include "platform/ui/Image.h"
#include "stations/StarImage.h"

namespace velmorta {

namespace {

// A count of 0 shows the unlit picture and any other count the lit one: an AC count of 3 shows "3"
// beside the lit AC picture.
void showCount(const std::shared_ptr<ui::Label>& label, const std::shared_ptr<ui::ImageView>& image,
               std::int64_t count, const std::string& lit, const std::string& unlit) {
  if (label) label->setText(std::to_string(count));
  if (image) image->setImage(ui::Image::named(count == 0 ? unlit : lit));
}

}  // namespace

ListTableViewCell::ListTableViewCell() {
  outlet("nameLabel", nameLabel);
  outlet("meterLabel", meterLabel);
  outlet("locationLabel", locationLabel);
  outlet("operationLabel", operationLabel);
  outlet("slowLabel", slowLabel);
  outlet("fastLabel", fastLabel);
  outlet("freeLabel", freeLabel);
  outlet("slowImg", slowImg);
  outlet("fastImg", fastImg);
  outlet("freeImg", freeImg);
  outlet("starImg", starImg);
  outlet("naviButton", naviButton_);
  outlet("operationImg", operationImg);
  outlet("publicLabel", publicLabel);
}

std::shared_ptr<ListTableViewCell> ListTableViewCell::create() {
  auto cell = ui::TableViewCell::loadCell<ListTableViewCell>("ListTableViewCell", "cell");
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

void ListTableViewCell::show(const ListModel& station, const std::string& meter) {
  if (nameLabel) nameLabel->setText(station.stationName);
  if (meterLabel) meterLabel->setText(meter);
  if (locationLabel) locationLabel->setText(station.location);
  if (operationLabel) operationLabel->setText(station.operate);
  showCount(slowLabel, slowImg, station.ac_count, "交流桩-点亮", "交流桩-未点亮");
  showCount(fastLabel, fastImg, station.dc_count, "直流桩-点亮", "直流桩-未点亮");
  showCount(freeLabel, freeImg, station.vacantCount, "空闲图标-点亮", "空闲图标-未点亮");
  if (starImg) {
    const std::string stars = starImageName(station.star_count);
    starImg->setImage(stars.empty() ? nullptr : ui::Image::named(stars));
  }
}

}  // namespace velmorta
