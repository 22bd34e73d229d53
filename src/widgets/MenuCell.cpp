/*
 * Reuses a cell queued under "cell" or makes a default one, then restyles either, so a reused cell
 * always gets the plain look and the arrow again.
 */
#include "widgets/MenuCell.h"

namespace velmorta {

std::shared_ptr<ui::TableViewCell> dequeueMenuCell(ui::TableView& tableView) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("cell");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cell");
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  return cell;
}

}  // namespace velmorta
