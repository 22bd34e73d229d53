#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceOwner.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "stations/CommentModel.h"

namespace velmorta {

// A row of all comments: the author, the time, the text and the stars. Its layout comes from the
// interface file named after the class.
class EvalTableViewCell : public ui::TableViewCell, public ui::InterfaceOwner {
 public:
  EvalTableViewCell();
  // A cell laid out by its interface file (a bare cell when the file is missing), reused as
  // "cell", with no selection highlight.
  static std::shared_ptr<EvalTableViewCell> create();

  // Shows `comment`. The stars are set or cleared for every comment, so a reused cell keeps
  // nothing of the row it showed before.
  void show(const CommentModel& comment);

  // ui::InterfaceOwner
  std::weak_ptr<const void> actionTarget() const override { return weak_from_this(); }

 private:
  friend class EvalTableViewCellTestAccess;

  // Outlets of the interface file.
  std::shared_ptr<ui::Label> phone;  // the author
  std::shared_ptr<ui::Label> time;
  std::shared_ptr<ui::Label> content;
  std::shared_ptr<ui::ImageView> starImage;
};

}  // namespace velmorta
