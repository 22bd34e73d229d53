/*
 * Fills a comment row from a CommentModel through four outlets bound by name to the interface
 * file. Each outlet is checked before use, so a cell whose file lacks one still shows the rest.
 */
#include "stations/EvalTableViewCell.h"

#include <string>

#include "platform/ui/Image.h"
#include "stations/StarImage.h"

namespace velmorta {

EvalTableViewCell::EvalTableViewCell() {
  outlet("phone", phone);
  outlet("time", time);
  outlet("content", content);
  outlet("starImage", starImage);
}

std::shared_ptr<EvalTableViewCell> EvalTableViewCell::create() {
  auto cell = ui::TableViewCell::loadCell<EvalTableViewCell>("EvalTableViewCell", "cell");
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

void EvalTableViewCell::show(const CommentModel& comment) {
  if (content) {
    content->setNumberOfLines(0);
    content->setText(comment.content);
  }
  if (time) time->setText(comment.commitTime);
  if (phone) phone->setText(comment.userId);
  if (starImage) {
    const std::string stars = starImageName(comment.starCount, 1);
    // An empty name clears the picture instead of asking for an image with no name.
    starImage->setImage(stars.empty() ? nullptr : ui::Image::named(stars));
  }
}

}  // namespace velmorta
