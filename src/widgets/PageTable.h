#pragma once

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// The list of a page that is nothing but a list: a plain table over the whole screen with rows
// `rowHeight` high and no separator lines, added to the page's view. The page is its data source
// and delegate as far as it implements them.
std::shared_ptr<ui::TableView> addPageTable(ui::ViewController& page, double rowHeight);

}  // namespace velmorta
