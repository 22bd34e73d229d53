#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

namespace velmorta {

// A row of a pull-down menu's list: its text, and a check mark with blue text on a pale ground
// when it is the title's chosen row.
class downMenuCell : public ui::TableViewCell {
 public:
  // Hides the check mark and sets the text font (configCellView).
  static std::shared_ptr<downMenuCell> create(const std::string& reuseIdentifier);
  explicit downMenuCell(const std::string& reuseIdentifier);  // use create()

  // The chosen look (true) or the plain one (false).
  void setIsSelected(bool isSelected);
  // The check mark, made on first use.
  std::shared_ptr<ui::ImageView> selectImageView();

 private:
  void configCellView();

  std::shared_ptr<ui::ImageView> selectImageView_;
};

}  // namespace velmorta
