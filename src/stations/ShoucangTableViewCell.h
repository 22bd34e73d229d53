#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceOwner.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "stations/CollectModel.h"

namespace velmorta {

// A row of the favourites ("shoucang"): the station's name, address, operator, opening time,
// pile count and stars, and the button that removes it. Its layout comes from the interface file
// named after the class.
class ShoucangTableViewCell : public ui::TableViewCell, public ui::InterfaceOwner {
 public:
  ShoucangTableViewCell();
  // A cell laid out by its interface file (a bare cell when the file is missing), reused as
  // "cell", with no selection highlight.
  static std::shared_ptr<ShoucangTableViewCell> create();

  // Shows `station`. The stars are set or cleared for every station, so a reused cell keeps
  // nothing of the row it showed before.
  void show(const CollectModel& station);
  // The removal button; the favourites page is its target.
  const std::shared_ptr<ui::Button>& deleteButton() const { return deleteBtn; }

  // ui::InterfaceOwner
  std::weak_ptr<const void> actionTarget() const override { return weak_from_this(); }

 private:
  friend class ShoucangTableViewCellTestAccess;

  // Outlets of the interface file.
  std::shared_ptr<ui::Label> nameL;
  std::shared_ptr<ui::Label> subnameL;   // the address
  std::shared_ptr<ui::Label> operators;  // the operator
  std::shared_ptr<ui::Label> opentime;   // the opening time
  std::shared_ptr<ui::Label> kxCount;    // the pile count
  std::shared_ptr<ui::ImageView> starImg;
  std::shared_ptr<ui::Button> deleteBtn;
};

}  // namespace velmorta
