/*
 * Static helpers for an order page: the page height, a table wired to the page as data source and
 * delegate, the object elements of an answer's list, and a centred label for an empty list.
 */
#include "payment/OrderList.h"

#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

namespace velmorta {

namespace {

constexpr double kBarsHeight = 64;
constexpr double kButtonsHeight = 35;

}  // namespace

// On a 667-point-high screen this gives 667 − 64 − 35 = 568.
double OrderList::pageHeight() {
  return ui::mainScreenBounds().height - kBarsHeight - kButtonsHeight;
}

std::shared_ptr<ui::TableView> OrderList::addTable(ui::ViewController& page, double rowHeight) {
  page.view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  auto table = std::make_shared<ui::TableView>(
      ui::Rect{0, 0, ui::mainScreenBounds().width, pageHeight()}, ui::TableViewStyle::Plain);
  table->setBackgroundColor(ui::Color::white());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setRowHeight(rowHeight);
  table->setDataSource(page.weakAs<ui::TableViewDataSource>());
  table->setDelegate(page.weakAs<ui::TableViewDelegate>());
  page.view()->addSubview(table);
  return table;
}

foundation::Json OrderList::orders(const foundation::Json& data) {
  std::vector<foundation::Json> items;
  // Elements that are not objects are dropped, so a list holding an object, a number and an object
  // gives two orders.
  for (const auto& item : foundation::array(data).items()) {
    if (item.isObject()) items.push_back(item);
  }
  return foundation::Json::array(std::move(items));
}

void OrderList::addEmptyText(ui::TableView& table, const std::string& text) {
  const auto screen = ui::mainScreenBounds();
  auto label = std::make_shared<ui::Label>(
      ui::Rect{screen.width / 2 - 100, screen.height / 2 - 20 - kBarsHeight, 200, 40});
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setText(text);
  table.addSubview(label);
}

}  // namespace velmorta
