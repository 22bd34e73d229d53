#pragma once

#include <memory>
#include <string>

#include "payment/PayModel.h"
#include "platform/ui/InterfaceOwner.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace velmorta {

// One paid order of the order lists: station, order id, total and when it was made; a tap on it
// opens its detail. Its layout comes from the interface file named after the class.
class FinishsTableViewCell : public ui::TableViewCell, public ui::InterfaceOwner {
 public:
  FinishsTableViewCell();
  // A cell laid out by its interface file (a bare cell when the file is missing).
  static std::shared_ptr<FinishsTableViewCell> create(const std::string& reuseIdentifier);

  // Shows the order; every label is set, so nothing of a row shown before stays.
  void show(const PayModel& order);

  // ui::InterfaceOwner
  std::weak_ptr<const void> actionTarget() const override { return weak_from_this(); }

 private:
  // Outlets of the interface file.
  std::shared_ptr<ui::Label> f_stationName;  // station
  std::shared_ptr<ui::Label> f_orderNum;     // order id
  std::shared_ptr<ui::Label> f_money;        // total paid
  std::shared_ptr<ui::Label> f_creatTime;    // when the order was made
};

}  // namespace velmorta
