/*
 * Builds a plain table over the full screen and hooks the page in as its data source and delegate
 * through weak references taken from the page. It then adds the table to the page's view.
 */
#include "widgets/PageTable.h"

#include "platform/ui/Geometry.h"

namespace velmorta {

std::shared_ptr<ui::TableView> addPageTable(ui::ViewController& page, double rowHeight) {
  auto table = std::make_shared<ui::TableView>(ui::mainScreenBounds(), ui::TableViewStyle::Plain);
  table->setRowHeight(rowHeight);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setDataSource(page.weakAs<ui::TableViewDataSource>());
  table->setDelegate(page.weakAs<ui::TableViewDelegate>());
  page.view()->addSubview(table);
  return table;
}

}  // namespace velmorta
