// The station list opens the station detail (EleDetailViewController) and directions in the
// phone's maps application. Sends "/getStationsListNEWAPP.ajax" with the position, page by page.
#include "stations/ListViewController.h"

#include <utility>

#include "net/MHNetworkManager.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/sdk/MapGeometry.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "stations/EleDetailViewController.h"
#include "stations/ListTableViewCell.h"

namespace velmorta {

namespace {

constexpr int kRowsPerPage = 10;
constexpr double kRowHeight = 128;
constexpr double kLoadMoreDelay = 1.0;

std::string numberText(double value) {
  return foundation::text(foundation::Json(value));
}

}  // namespace

ListViewController::ListViewController() = default;

void ListViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("列表");
  const ui::Rect screen = ui::mainScreenBounds();

  tableviews = std::make_shared<ui::TableView>(ui::Rect{0, JPullDownMenu::kBarHeight, screen.width,
                                                        screen.height - JPullDownMenu::kBarHeight},
                                               ui::TableViewStyle::Plain);
  tableviews->setRowHeight(kRowHeight);
  tableviews->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableviews->setDataSource(weakAs<ui::TableViewDataSource>());
  tableviews->setDelegate(weakAs<ui::TableViewDelegate>());
  view()->addSubview(tableviews);

  menu = JPullDownMenu::create({0, 64, screen.width, JPullDownMenu::kBarHeight},
                               {"桩类型", "属性", "排序"});
  menu->setMenuDataArray({{"不限", "国标交流", "国标直流", "美标交流"},
                          {"不限", "公共充电站", "私人充电桩", "专用充电桩"},
                          {"智能排序", "按价格", "按好评", "按距离"}});
  view()->addSubview(menu);

  parseJsonURL(1);
  ui::RefreshFooter::attach(tableviews, weakCall(&ListViewController::loadMore));

  auto back = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 0, 13, 25});
  back->setBackgroundImage(ui::Image::named("返回图标"), ui::ControlStateNormal);
  back->addTarget(*this, "backAction", &BaseViewController::backAction);
  navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(back));
}

void ListViewController::viewWillAppear(bool) {
  setHidesBottomBarWhenPushed(true);
}

// A load-more still waiting out its second is dropped: its answer would arrive for a screen the
// user has left. One already sent is left to finish, so its page is neither lost nor asked twice.
void ListViewController::viewDidDisappear(bool) {
  ++loadGeneration_;
  if (loading_ == Loading::Waiting) endLoading();
}

// ---- requests --------------------------------------------------------------------------------

void ListViewController::parseJsonURL(std::int64_t page) {
  if (page == 1) firstPageOut_ = true;
  postFor(
      *this, "/getStationsListNEWAPP.ajax",
      {{"latitude", numberText(latitude)},
       {"longitude", numberText(longitude)},
       {"row", std::to_string(kRowsPerPage)},
       {"page", std::to_string(page)}},
      [page](ListViewController& self, const Answer& answer) {
        const bool arrived = answer.succeeded();
        if (arrived) self.appendStations(answer.dic["data"]);
        self.pageAnswered(page, arrived);
      },
      [page](ListViewController& self, const NetworkError&) {
        foundation::Log::info("获取数据失败");
        self.pageAnswered(page, false);
      },
      Overlay::Window);
}

// A page that did not arrive is asked again by the next pull-up: page 1 as well, so a list whose
// first page failed is not left empty until the user comes back.
void ListViewController::pageAnswered(std::int64_t page, bool arrived) {
  if (page == 1) firstPageOut_ = false;
  if (arrived) nextPage_ = page + 1;
  if (loading_ == Loading::Sending) endLoading();
}

// Only objects are stations: anything else in the list would be a blank row leading nowhere.
void ListViewController::appendStations(const foundation::Json& data) {
  for (const auto& item : foundation::array(data).items()) {
    if (item.isObject()) jsonArr.push_back(item);
  }
  tableviews->reloadData();
}

// The footer's pull: after a second the next page, or page 1 again when it failed; nothing while
// page 1 is still on its way or another load is under way.
void ListViewController::loadMore() {
  if (loading_ != Loading::Idle) return;
  if (firstPageOut_) {
    endLoading();
    return;
  }
  loading_ = Loading::Waiting;
  const unsigned generation = loadGeneration_;
  foundation::mainQueue().after(kLoadMoreDelay, [send = weakCall(&ListViewController::sendLoadMore),
                                                 generation] { send(generation); });
}

void ListViewController::sendLoadMore(unsigned generation) {
  if (generation != loadGeneration_ || loading_ != Loading::Waiting) return;
  loading_ = Loading::Sending;
  parseJsonURL(nextPage_);
}

void ListViewController::endLoading() {
  loading_ = Loading::Idle;
  if (auto footer = ui::RefreshFooter::of(*tableviews)) footer->endRefreshing();
}

// ---- rows ------------------------------------------------------------------------------------

ListModel ListViewController::stationAt(std::size_t row) const {
  ListModel station;
  if (row < jsonArr.size()) station.getListModelDict(jsonArr[row]);
  return station;
}

std::string ListViewController::distanceTo(const ListModel& station) const {
  // Never measured from the position 0°, 0°: neither the phone's before its first fix nor a
  // station's without coordinates.
  if (!located || !station.located) return "";
  const double metres = sdk::metersBetweenMapPoints(
      sdk::mapPointForCoordinate({latitude, longitude}),
      sdk::mapPointForCoordinate({station.latitude, station.longitude}));
  return foundation::format2f(metres / 1000) + "km";
}

int ListViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(jsonArr.size());
}

std::shared_ptr<ui::TableViewCell> ListViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ListTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier("cell"));
  if (!cell) cell = ListTableViewCell::create();
  const ListModel station = stationAt(static_cast<std::size_t>(indexPath.row));
  cell->show(station, distanceTo(station));
  // A reused cell already has this target: the same target and action register once.
  if (const auto& navi = cell->naviButton()) {
    navi->addTarget(*this, "clickNaviButtonAction", &ListViewController::clickNaviButtonAction);
  }
  return cell;
}

void ListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                          const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= jsonArr.size()) return;
  const ListModel station = stationAt(row);
  auto detail = std::make_shared<EleDetailViewController>();
  detail->stationId = station.stationId;
  detail->meterStr = distanceTo(station);
  detail->nameStr = station.stationName;
  detail->placeStr = station.location;
  if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

// The row is the one whose cell holds the button, and the sheet keeps that row's station: a
// reload while the sheet is up changes nothing of where it leads.
void ListViewController::clickNaviButtonAction(const ui::Sender& sender, const ui::Event&) {
  if (!sender) return;
  auto cell = ui::TableViewCell::cellContaining(*sender);
  auto indexPath = cell ? tableviews->indexPathForCell(*cell) : std::nullopt;
  if (!indexPath) return;
  const auto row = static_cast<std::size_t>(indexPath->row);
  if (row >= jsonArr.size()) return;
  foundation::Log::debug("第" + std::to_string(row) + "行");
  const ListModel station = stationAt(row);
  if (!station.located) return;  // no place to lead to
  directions_->showSheet(view(), {station.latitude, station.longitude}, station.stationName);
}

}  // namespace velmorta
