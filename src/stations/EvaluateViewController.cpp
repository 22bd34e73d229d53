// All comments open nothing; sends "/getCommentsByStationAPP.ajax".
#include "stations/EvaluateViewController.h"

#include <cstddef>

#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "stations/EvalTableViewCell.h"
#include "widgets/PageTable.h"

namespace velmorta {

namespace {

// The height handed to the page table for every comment row.
constexpr double kRowHeight = 130;

}  // namespace

EvaluateViewController::EvaluateViewController() = default;

void EvaluateViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("全部评论");
  view()->setBackgroundColor(ui::Color::white());
  creatTable();
  // The table is made before the request goes out, so the answer's reload always has a table to
  // reload.
  parseJsonURL();
}

void EvaluateViewController::creatTable() {
  tableView = addPageTable(*this, kRowHeight);
}

void EvaluateViewController::parseJsonURL() {
  // Asks from the first comment for `limit` comments with level "TOTAL"; `limit` is the opener's
  // comment count, so all of them come in one answer.
  postFor(
      *this, "/getCommentsByStationAPP.ajax",
      {{"stationId", std::to_string(stationId)},
       {"start", "0"},
       {"limit", limit},
       {"level", "TOTAL"}},
      [](EvaluateViewController& self, const Answer& answer) {
        foundation::Log::info(answer.dic.dump());
        // A failed answer keeps the comments already held, and the table is reloaded either way.
        if (answer.succeeded()) self.jsonArr = CommentModel::listFromData(answer.dic["data"]);
        self.tableView->reloadData();
      },
      LogFailure{"请求数据失败"}, Overlay::Window);
}

int EvaluateViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(jsonArr.size());
}

std::shared_ptr<ui::TableViewCell> EvaluateViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<EvalTableViewCell>(table.dequeueReusableCellWithIdentifier("cell"));
  if (!cell) cell = EvalTableViewCell::create();
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row past the list shows an empty comment rather than reading out of range.
  cell->show(row < jsonArr.size() ? jsonArr[row] : CommentModel{});
  return cell;
}

}  // namespace velmorta
