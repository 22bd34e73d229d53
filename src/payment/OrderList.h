#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace velmorta {

// What the two pages of the order screen share: their table, the orders of an answer and the
// text shown when there are none.
class OrderList {
 public:
  // The page's grey background and, on it, a white table without separators that fills the page
  // under the page buttons; `page` is the table's data source and delegate (it must be both).
  static std::shared_ptr<ui::TableView> addTable(ui::ViewController& page, double rowHeight);
  // The orders of the answer's "data": its objects, in order; a value that is no list gives none.
  static foundation::Json orders(const foundation::Json& data);
  // The centred text over the table's middle that says there are no orders.
  static void addEmptyText(ui::TableView& table, const std::string& text);
  // The height left for the pages under the bars and the page buttons.
  static double pageHeight();

  static constexpr const char* kReuseIdentifier = "cell";
  static constexpr const char* kPath = "/getAllOrderByStatusAPP.ajax";
};

}  // namespace velmorta
