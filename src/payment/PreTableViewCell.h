#pragma once

#include <memory>
#include <string>

#include "platform/ui/InterfaceOwner.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace velmorta {

// One past top-up on the recharge records page: how it was paid, the amount and when. Its layout
// comes from the interface file named after the class.
class PreTableViewCell : public ui::TableViewCell, public ui::InterfaceOwner {
 public:
  PreTableViewCell();
  // A cell laid out by its interface file (a bare cell when the file is missing).
  static std::shared_ptr<PreTableViewCell> create(const std::string& reuseIdentifier);

  // Shows a record; an empty `method` shows the interface file's own text, so a reused cell
  // never keeps another record's method.
  void show(const std::string& method, const std::string& money, const std::string& time);

  // ui::InterfaceOwner
  std::weak_ptr<const void> actionTarget() const override { return weak_from_this(); }

 private:
  // Outlets of the interface file.
  std::shared_ptr<ui::Label> payType;   // how it was paid
  std::shared_ptr<ui::Label> payMoney;  // the amount
  std::shared_ptr<ui::Label> payTime;   // when

  // What the interface file shows in payType.
  std::string fileMethod_;
};

}  // namespace velmorta
