#pragma once

#include <memory>
#include <string>

#include "payment/CellModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceOwner.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace velmorta {

// One way of recharging on the recharge page: its logo, its title and a mark that shows whether
// it is the chosen one. Its layout comes from the interface file named after the class.
class ChongTableViewCell : public ui::TableViewCell, public ui::InterfaceOwner {
 public:
  static constexpr int kSelected = 101;
  static constexpr int kNotSelected = 100;

  ChongTableViewCell();
  // A cell laid out by its interface file (a bare cell when the file is missing).
  static std::shared_ptr<ChongTableViewCell> create(const std::string& reuseIdentifier);

  // The row's logo.
  void showLogo(const std::string& imageName);
  // The row it shows: a model other than the current one shows its title.
  void setModel(std::shared_ptr<CellModel> model);
  // kSelected shows "loginCheck", kNotSelected "loginNoCheck"; other values are only kept. 0 in a
  // new cell.
  void setType(int type);

  // ui::InterfaceOwner
  std::weak_ptr<const void> actionTarget() const override { return weak_from_this(); }

 private:
  // Outlets of the interface file.
  std::shared_ptr<ui::ImageView> img1;  // the logo
  std::shared_ptr<ui::Label> name;      // the title
  std::shared_ptr<ui::ImageView> img2;  // the selection mark

  std::shared_ptr<CellModel> model_;
  int type_ = 0;
};

}  // namespace velmorta
