#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace velmorta {

// A row of a menu table (the user centre, help, the "关注" tab, the wallet): a default-style cell
// reused under "cell", with a disclosure indicator and no selection look. The screen sets its
// text and image.
std::shared_ptr<ui::TableViewCell> dequeueMenuCell(ui::TableView& tableView);

}  // namespace velmorta
