// Opens CJWTViewController, ProtocolViewController and AboutUsViewController; sends nothing.
#include "account/HelpViewController.h"

#include "account/AboutUsViewController.h"
#include "account/CJWTViewController.h"
#include "account/ProtocolViewController.h"
#include "platform/ui/NavigationController.h"
#include "widgets/MenuCell.h"

namespace velmorta {

// Set at construction, so the bottom bar is hidden from the first push of the page.
HelpViewController::HelpViewController() {
  setHidesBottomBarWhenPushed(true);
}

void HelpViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("帮助与反馈");
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  initTableView();
  // Set after the table is created. The row count and titles are read from it on each data-source
  // call. Its order must match the cases in tableViewDidSelectRowAtIndexPath.
  nameList = {"常见问题", "用户协议", "关于我们"};
}

void HelpViewController::initTableView() {
  // The 244-point height is taller than the three 60-point rows (180 points).
  tableView_ = std::make_shared<ui::TableView>(ui::Rect{0, 0, ui::mainScreenBounds().width, 244});
  tableView_->setDataSource(weakAs<ui::TableViewDataSource>());
  tableView_->setDelegate(weakAs<ui::TableViewDelegate>());
  tableView_->setRowHeight(60);
  view()->addSubview(tableView_);
}

int HelpViewController::numberOfSectionsInTableView(ui::TableView&) {
  return 1;
}

int HelpViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(nameList.size());
}

std::shared_ptr<ui::TableViewCell> HelpViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = dequeueMenuCell(tableView);
  // at() throws for a row beyond the list rather than reading past its end.
  cell->textLabel()->setText(nameList.at(indexPath.row));
  return cell;
}

void HelpViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                          const ui::IndexPath& indexPath) {
  // The row is deselected at once, without animation, so it is not left highlighted when the user
  // comes back.
  tableView.deselectRowAtIndexPath(indexPath, false);
  std::shared_ptr<ui::ViewController> page;
  switch (indexPath.row) {
    case 0:
      page = std::make_shared<CJWTViewController>();
      break;
    case 1:
      page = std::make_shared<ProtocolViewController>();
      break;
    case 2:
      page = std::make_shared<AboutUsViewController>();
      break;
    // Any other row opens nothing.
    default:
      return;
  }
  // Without a navigation controller, the page built above is simply dropped.
  if (auto nav = navigationController()) nav->pushViewController(page, true);
}

}  // namespace velmorta
