#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceOwner.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace velmorta {

// One way of paying on the pay page: its logo, title and subtitle. Its layout comes from the
// interface file named after the class.
class PayTableViewCell : public ui::TableViewCell, public ui::InterfaceOwner {
 public:
  PayTableViewCell();
  // A cell laid out by its interface file (a bare cell when the file is missing).
  static std::shared_ptr<PayTableViewCell> create(const std::string& reuseIdentifier);

  void show(const std::string& titleText, const std::string& subTitleText,
            const std::string& imageName);
  // The cell's own action; the row's tap is what pays.
  void tiaozhuan();

  // ui::InterfaceOwner
  std::weak_ptr<const void> actionTarget() const override { return weak_from_this(); }

 private:
  // Outlets of the interface file.
  std::shared_ptr<ui::ImageView> image;
  std::shared_ptr<ui::Label> title;
  std::shared_ptr<ui::Label> subTitle;
};

}  // namespace velmorta
