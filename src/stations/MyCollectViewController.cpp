// The favourites open the station detail (EleDetailViewController). Sends
// "/getMyCollectionsAPP.ajax", and "/deleteCollectionAPP.ajax" from a row's button.
#include "stations/MyCollectViewController.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "account/LoginState.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/NavigationController.h"
#include "stations/EleDetailViewController.h"
#include "stations/ShoucangTableViewCell.h"
#include "widgets/PageTable.h"

namespace velmorta {

namespace {

// Height in points of every favourites row, handed to addPageTable.
constexpr double kRowHeight = 170;
// The list shows the first page of favourites only.
constexpr const char* kPageSize = "50";

}  // namespace

MyCollectViewController::MyCollectViewController() {
  // Set in the constructor, so it already holds when the controller is pushed.
  setHidesBottomBarWhenPushed(true);
}

void MyCollectViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("我的收藏");
  view()->setBackgroundColor(ui::Color::rgb(239, 239, 239));
  creatTable();
  // The table comes first: parseJsonURL can reach showListOrEmpty at once, and that uses
  // tableView.
  parseJsonURL();
}

void MyCollectViewController::creatTable() {
  tableView = addPageTable(*this, kRowHeight);
}

// ---- requests --------------------------------------------------------------------------------

void MyCollectViewController::parseJsonURL() {
  // Cleared before asking, so each answer replaces the list instead of adding to it, and a missing
  // phone shows the empty label.
  jsonArr.clear();
  const std::string phone = LoginState::userPhone();
  // Nobody's favourites to ask for.
  if (phone.empty()) {
    showListOrEmpty();
    return;
  }
  // Asks from start 0 with a limit of kPageSize.
  postFor(
      *this, "/getMyCollectionsAPP.ajax", {{"userId", phone}, {"start", "0"}, {"limit", kPageSize}},
      [](MyCollectViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        // A refused answer reloads the now empty rows and leaves the label and the table's
        // visibility as they were.
        if (!answer.succeeded()) {
          self.tableView->reloadData();
          return;
        }
        // Favourites are appended in the order of "data".
        for (auto& station : CollectModel::listFromData(answer.dic["data"])) {
          self.jsonArr.push_back(std::move(station));
        }
        self.showListOrEmpty();
      },
      LogFailure{"请求数据失败"}, Overlay::Window);
}

void MyCollectViewController::showListOrEmpty() {
  const bool empty = jsonArr.empty();
  // The label is made the first time the list is empty and then kept; later calls only hide or
  // show it, opposite the table.
  if (empty && !label) {
    const ui::Rect screen = ui::mainScreenBounds();
    label =
        std::make_shared<ui::Label>(ui::Rect{30, screen.height / 2 - 20, screen.width - 60, 40});
    label->setText("您还没有收藏充电站");
    label->setTextColor(ui::Color::white(0.5));
    label->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(label);
  }
  if (label) label->setHidden(!empty);
  tableView->setHidden(empty);
  tableView->reloadData();
}

// The row is the one whose cell holds the button. It leaves the list at once; the service's
// refusal or a failed request brings it back where it was.
void MyCollectViewController::clickDeleteBtnAction(const ui::Sender& sender, const ui::Event&) {
  // A null sender has no cell to find.
  if (!sender) return;
  auto cell = ui::TableViewCell::cellContaining(*sender);
  auto indexPath = cell ? tableView->indexPathForCell(*cell) : std::nullopt;
  if (!indexPath) return;
  const auto row = static_cast<std::size_t>(indexPath->row);
  if (row >= jsonArr.size()) return;
  // A copy, taken before the erase, travels with the request so it can be put back.
  CollectModel station = jsonArr[row];
  jsonArr.erase(jsonArr.begin() + static_cast<std::ptrdiff_t>(row));
  // The row leaves the table together with the list, keeping both counts equal.
  tableView->deleteRowsAtIndexPaths({*indexPath}, ui::TableViewRowAnimation::Middle);
  postFor(
      *this, "/deleteCollectionAPP.ajax",
      {{"stationId", station.stationIdText}, {"userId", LoginState::userPhone()}},
      [row, station](MyCollectViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        // A service refusal and a network failure both end in removalAnswered with false.
        self.removalAnswered(answer.succeeded(), row, station);
      },
      [row, station](MyCollectViewController& self, const NetworkError&) {
        foundation::Log::info("请求数据失败");
        self.removalAnswered(false, row, station);
      },
      Overlay::Window);
}

void MyCollectViewController::removalAnswered(bool removed, std::size_t row,
                                              const CollectModel& station) {
  if (!removed) {
    // Put back at its old row, clamped to the list's end: row 5 in a list now of 3 goes in at 3.
    jsonArr.insert(jsonArr.begin() + static_cast<std::ptrdiff_t>(std::min(row, jsonArr.size())),
                   station);
    hud("取消失败");
  }
  // Runs on success too, so deleting the last favourite shows the empty label.
  showListOrEmpty();
}

// ---- rows ------------------------------------------------------------------------------------

int MyCollectViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(jsonArr.size());
}

std::shared_ptr<ui::TableViewCell> MyCollectViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ShoucangTableViewCell>(
      table.dequeueReusableCellWithIdentifier("cell"));
  if (!cell) cell = ShoucangTableViewCell::create();
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row beyond the list gets an empty record.
  cell->show(row < jsonArr.size() ? jsonArr[row] : CollectModel{});
  // A reused cell already has this target: the same target and action register once.
  if (const auto& button = cell->deleteButton()) {
    button->addTarget(*this, "clickDeleteBtnAction",
                      &MyCollectViewController::clickDeleteBtnAction);
  }
  return cell;
}

void MyCollectViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                               const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= jsonArr.size()) return;
  const CollectModel& station = jsonArr[row];
  auto detail = std::make_shared<EleDetailViewController>();
  // The detail gets id, name and place; no distance text is passed from here.
  detail->stationId = station.stationId;
  detail->nameStr = station.stationName;
  detail->placeStr = station.location;
  if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

}  // namespace velmorta
