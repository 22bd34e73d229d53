#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceOwner.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "stations/ListModel.h"

namespace velmorta {

// A row of the station list: the station's name, distance, address and operator, its AC, DC and
// idle pile counts (each picture lit when there is at least one), its stars and the directions
// button. Its layout comes from the interface file named after the class.
class ListTableViewCell : public ui::TableViewCell, public ui::InterfaceOwner {
 public:
  ListTableViewCell();
  // A cell laid out by its interface file (a bare cell when the file is missing), reused as
  // "cell".
  static std::shared_ptr<ListTableViewCell> create();

  // Shows `station` with the distance text `meter`. Every picture is set for every station, so a
  // reused cell keeps nothing of the row it showed before.
  void show(const ListModel& station, const std::string& meter);
  // The directions button; the list is its target.
  const std::shared_ptr<ui::Button>& naviButton() const { return naviButton_; }

  // ui::InterfaceOwner
  std::weak_ptr<const void> actionTarget() const override { return weak_from_this(); }

 private:
  friend class ListTableViewCellTestAccess;

  // Outlets of the interface file.
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> meterLabel;  // the distance ("meter"), "1.23km"
  std::shared_ptr<ui::Label> locationLabel;
  std::shared_ptr<ui::Label> operationLabel;  // the operator
  std::shared_ptr<ui::Label> slowLabel;       // AC ("slow") piles
  std::shared_ptr<ui::Label> fastLabel;       // DC ("fast") piles
  std::shared_ptr<ui::Label> freeLabel;       // idle piles
  std::shared_ptr<ui::ImageView> slowImg;
  std::shared_ptr<ui::ImageView> fastImg;
  std::shared_ptr<ui::ImageView> freeImg;
  std::shared_ptr<ui::ImageView> starImg;
  std::shared_ptr<ui::Button> naviButton_;
  std::shared_ptr<ui::ImageView> operationImg;
  std::shared_ptr<ui::Label> publicLabel;
};

}  // namespace velmorta
