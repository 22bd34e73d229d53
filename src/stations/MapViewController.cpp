// The map page opens the station list (ListViewController), and from its station panel the pile
// grid (EleStatusViewController), the station detail (EleDetailViewController) and directions in
// the phone's maps application. Sends "/getStationsListNEWAPP.ajax" each time it appears.
#include "stations/MapViewController.h"

#include <algorithm>
#include <utility>

#include "charging/EleStatusViewController.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/MapServices.h"
#include "platform/sdk/PinAnnotationView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableViewCell.h"
#include "stations/EleDetailViewController.h"
#include "stations/ListViewController.h"
#include "stations/StarImage.h"
#include "stations/StationAnnotation.h"
#include "stations/StationDecoder.h"

namespace velmorta {

namespace {

// Reuse key for station pins: mapViewViewForAnnotation dequeues and creates under this same key,
// so recycled pins come back to that method.
constexpr const char* kPinIdentifier = "annotationReuseIndetifier";
// Zoom level set once, together with the centring, on the first position report.
constexpr double kFirstZoomLevel = 14;
// Seconds the panel's slide takes, used both to bring it up in openPanel and to pack it away in
// clickPackUpAction.
constexpr double kPanelSlide = 0.5;

}  // namespace

MapViewController::MapViewController() = default;
MapViewController::~MapViewController() = default;

void MapViewController::viewDidLoad() {
  // Order matters: creatControls reads the map's frame and creatTable adds the results table onto
  // the map, so the map must exist first.
  creatMapView();
  creatSearch();
  creatControls();
  creatTable();
  // Starts with no station table and no search results, so the search shows nothing until an
  // answer arrives.
  jsonArr.reset();
  dataArr.clear();
  noteLaunchDate();
}

void MapViewController::viewWillAppear(bool) {
  // Asked on every appearance, so the pins are refreshed each time the user comes back to this
  // tab; a failed request keeps the pins already shown.
  parseJsonURL();
  if (auto nav = navigationController()) {
    nav->navigationBar()->setBarTintColor(ui::Color::rgb(136, 193, 89));
  }
}

void MapViewController::noteLaunchDate() {
  auto& defaults = foundation::UserDefaults::standard();
  // The stored day is compared with today before being overwritten, so only a load on a new
  // calendar day logs the first-launch text.
  const std::string today = foundation::DateFormatter("yyyy-MM-dd").stringForNow();
  foundation::Log::debug(defaults.stringForKey("tabbarDate") == today ? "不是第一次启动"
                                                                      : "第一次启动");
  defaults.setString("tabbarDate", today);
  defaults.synchronize();
}

void MapViewController::creatMapView() {
  const ui::Rect screen = ui::mainScreenBounds();
  // The map sits 64 points below the top of the screen and is 64 points shorter, so it fills the
  // rest of the screen height.
  myMapView = std::make_shared<sdk::MapView>(ui::Rect{0, 64, screen.width, screen.height - 64});
  myMapView->setShowsUserLocation(true);
  myMapView->setUserTrackingMode(sdk::UserTrackingMode::Follow);
  myMapView->setCompassOrigin({10, 10});
  myMapView->setShowsScale(false);
  myMapView->setDelegate(weakAs<sdk::MapViewDelegate>());
  view()->addSubview(myMapView);
  sdk::MapServices::shared().setApiKey(foundation::Settings::current().mapApiKey);
  // Cleared so the first position report after the map is built centres and zooms it.
  _hasCurrLoc = false;
  // One closing tap, for taps on the map itself: pins, the buttons, the results and the panel
  // keep their own taps.
  _tapGesture = std::make_shared<ui::TapGestureRecognizer>();
  // The predicate holds the map weakly, so the recognizer attached to the map adds no owner of it.
  std::weak_ptr<sdk::MapView> map = myMapView;
  _tapGesture->shouldReceiveTouch = [map](const ui::Touch& touch) {
    return touch.view.lock() == map.lock();
  };
  // The handler holds the controller weakly and does nothing once it is gone.
  _tapGesture->addTarget(weak_from_this(), "handleTap",
                         [weak = weakAs<MapViewController>()](const auto&) {
                           if (auto self = weak.lock()) self->handleTap();
                         });
  myMapView->addGestureRecognizer(_tapGesture);
}

void MapViewController::creatSearch() {
  searchController = std::make_unique<ui::SearchController>(nullptr);
  searchController->setSearchResultsUpdater(weakAs<ui::SearchResultsUpdating>());
  searchController->setDimsBackgroundDuringPresentation(false);
  searchController->setHidesNavigationBarDuringPresentation(false);
  auto bar = searchController->searchBar();
  bar->setDelegate(weakAs<ui::SearchBarDelegate>());
  bar->setPlaceholder("搜电桩");
  ui::Rect frame = bar->frame();
  frame.height = 44;
  bar->setFrame(frame);
  navigationItem().setTitleView(bar);

  auto list = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, 40, 40});
  list->setTitle("列表", ui::ControlStateNormal);
  list->titleLabel()->setFont(ui::Font::systemFont(15));
  list->setTitleColor(ui::Color::black(), ui::ControlStateNormal);
  list->addTarget(*this, "showListMenuAction", &MapViewController::showListMenuAction);
  navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(list));
}

void MapViewController::creatControls() {
  // Controls are placed from the map's size: the locate button 10 points in from the left and 100
  // above the bottom, the zoom pair 50 in from the right and 135 above the bottom. The margin mask
  // keeps the locate button at the left and bottom as the map resizes.
  const double wm = myMapView->frame().width, hm = myMapView->frame().height;
  _locationButton =
      std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, hm - 100, 40, 40});
  _locationButton->setAutoresizingMask(ui::AutoresizingFlexibleRightMargin |
                                       ui::AutoresizingFlexibleTopMargin);
  _locationButton->setBackgroundColor(ui::Color::white());
  _locationButton->layer().setCornerRadius(5);
  _locationButton->setImage(ui::Image::named("归位标"), ui::ControlStateNormal);
  _locationButton->addTarget(*this, "locateAction", &MapViewController::locateAction);
  myMapView->addSubview(_locationButton);

  auto zoom = std::make_shared<ui::ImageView>(ui::Rect{wm - 50, hm - 135, 40, 75});
  zoom->setImage(ui::Image::named("放大缩小"));
  zoom->setUserInteractionEnabled(true);
  // The zoom image is 75 points tall: the plus button covers its top 37 points and the minus
  // button 38 to 75, leaving a 1-point gap.
  addBtn = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, 40, 37});
  addBtn->addTarget(*this, "clickAddBtnAction", &MapViewController::clickAddBtnAction);
  minusBtn = std::make_shared<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 38, 40, 37});
  minusBtn->addTarget(*this, "clickMinusBtnAction", &MapViewController::clickMinusBtnAction);
  zoom->addSubview(addBtn);
  zoom->addSubview(minusBtn);
  myMapView->addSubview(zoom);
}

void MapViewController::creatTable() {
  const ui::Rect screen = ui::mainScreenBounds();
  // Screen height less 64 and 49. The table starts hidden and lies on the map;
  // searchBarShouldBeginEditing shows it, and cancel or a chosen row hides it again.
  tableview = std::make_shared<ui::TableView>(ui::Rect{0, 0, screen.width, screen.height - 64 - 49},
                                              ui::TableViewStyle::Plain);
  tableview->setDataSource(weakAs<ui::TableViewDataSource>());
  tableview->setDelegate(weakAs<ui::TableViewDelegate>());
  tableview->setHidden(true);
  myMapView->addSubview(tableview);
}

// ---- stations and pins -----------------------------------------------------------------------

void MapViewController::parseJsonURL() {
  // StationDecoder::decodeAnswer turns the answer into a StationTable; a refused answer or a null
  // table leaves the current pins and search data as they are.
  postDecodedFor<MapViewController, StationTable>(
      *this, "/getStationsListNEWAPP.ajax", {}, &StationDecoder::decodeAnswer,
      [](MapViewController& self, const Answer& answer,
         std::shared_ptr<const StationTable> stations) {
        if (!answer.succeeded() || !stations) return;
        self.showStations(std::move(stations));
      },
      LogFailure{"数据请求失败"}, Overlay::Window);
}

void MapViewController::showStations(std::shared_ptr<const StationTable> stations) {
  // jsonArr takes the new table, and previous keeps the old one for release below.
  auto previous = std::exchange(jsonArr, std::move(stations));
  // The factory captures its own shared pointer to the table, so each StationAnnotation's row
  // stays valid after jsonArr is later replaced.
  myMapView->setPinGrid(jsonArr->pins(), [stations = jsonArr](std::uint32_t row) {
    return std::make_shared<StationAnnotation>(stations, row);
  });
  // The pins of the previous answer are gone with its grid; its table, a country's worth of
  // memory, is let go off the main thread.
  if (previous) {
    foundation::globalQueue().async(
        [previous = std::move(previous)]() mutable { previous.reset(); });
  }
}

std::shared_ptr<sdk::AnnotationView> MapViewController::mapViewViewForAnnotation(
    sdk::MapView& mapView, const std::shared_ptr<sdk::Annotation>& annotation) {
  // Anything that is not a station, such as the user's own position, gets no view from here.
  auto station = std::dynamic_pointer_cast<StationAnnotation>(annotation);
  if (!station) return nullptr;
  auto pin = mapView.dequeueReusableAnnotationView(kPinIdentifier);
  if (!pin) pin = std::make_shared<sdk::PinAnnotationView>(annotation, kPinIdentifier);
  // The service's own stations get the coloured pin, every other station the grey one.
  pin->setImage(ui::Image::named(station->isCompanyStation() ? "坐标带颜色@3x" : "坐标灰色@3x"));
  pin->setCanShowCallout(false);
  pin->setCenterOffset({0, -18});
  pin->setDraggable(false);
  return pin;
}

void MapViewController::mapViewDidUpdateUserLocation(
    sdk::MapView& mapView, const std::shared_ptr<sdk::UserLocation>& userLocation,
    bool updatingLocation) {
  // Each report from a real update keeps the latest position for distances and the list; only the
  // first report moves the map.
  if (updatingLocation) _userLocation = userLocation;
  if (_hasCurrLoc) return;
  _hasCurrLoc = true;
  mapView.setCenterCoordinate(userLocation->coordinate(), false);
  mapView.setZoomLevel(kFirstZoomLevel, false);
  mapView.setUserTrackingMode(sdk::UserTrackingMode::Follow, true);
}

// ---- map buttons -----------------------------------------------------------------------------

void MapViewController::locateAction() {
  // Re-enters follow mode only when the map has left it.
  if (myMapView->userTrackingMode() != sdk::UserTrackingMode::Follow) {
    myMapView->setUserTrackingMode(sdk::UserTrackingMode::Follow, true);
  }
}

void MapViewController::clickAddBtnAction() {
  // Clamped to the map's range: at zoom 19.5 with a maximum of 20, min(20.5, 20) sets 20.
  myMapView->setZoomLevel(std::min(myMapView->zoomLevel() + 1, myMapView->maxZoomLevel()), false);
}

void MapViewController::clickMinusBtnAction() {
  // Same clamp downwards: with a minimum of 3, zoom 3.4 becomes max(2.4, 3) = 3.
  myMapView->setZoomLevel(std::max(myMapView->zoomLevel() - 1, myMapView->minZoomLevel()), false);
}

void MapViewController::showListMenuAction() {
  auto list = std::make_shared<ListViewController>();
  // Without a real fix the list keeps 0, 0 and located false, so it shows no distances.
  if (_userLocation && _userLocation->location()) {
    list->latitude = _userLocation->coordinate().latitude;
    list->longitude = _userLocation->coordinate().longitude;
    list->located = true;
  }
  if (auto nav = navigationController()) nav->pushViewController(list, true);
}

// ---- the station panel -----------------------------------------------------------------------

void MapViewController::creatDownView() {
  const ui::Rect screen = ui::mainScreenBounds();
  // Built just below the screen's bottom edge; openPanel slides it up into view.
  downViews = DownView::create({0, screen.height, screen.width, DownView::kHeight});
  downViews->setBackgroundColor(ui::Color::rgb(245, 245, 245));
  downViews->onPackUp = weakCall(&MapViewController::clickPackUpAction);
  downViews->onNavi = weakCall(&MapViewController::clickNaviBtnAction);
  downViews->onStatus = weakCall(&MapViewController::clickStatusBtnAction);
  downViews->onDetail = weakCall(&MapViewController::clickDetailBtnAction);
  view()->addSubview(downViews);
}

void MapViewController::mapViewDidSelectAnnotationView(
    sdk::MapView& mapView, const std::shared_ptr<sdk::AnnotationView>& view) {
  const auto annotation = view->annotation();
  // The user's position pin closes the panel instead of opening one.
  if (annotation && annotation == mapView.userLocation()) {
    closeOwnPositionPanel();
    return;
  }
  auto station = std::dynamic_pointer_cast<StationAnnotation>(annotation);
  // A pin that is not a StationAnnotation opens an empty panel.
  openPanel(station ? std::optional(station->station()) : std::nullopt);
}

void MapViewController::openPanel(const std::optional<MapModel>& station) {
  // Each open discards the previous panel and builds a fresh one, so no text from the last station
  // stays behind.
  if (downViews) downViews->removeFromSuperview();
  creatDownView();
  // The tab bar is hidden while the panel is up; clickPackUpAction and closeOwnPositionPanel show
  // it again.
  if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(true);
  const ui::Rect screen = ui::mainScreenBounds();
  auto panel = downViews;
  ui::View::animateWithDuration(kPanelSlide, [panel, screen] {
    // Slides to screen height minus the panel's height, so its bottom edge meets the screen's.
    panel->setFrame({0, screen.height - DownView::kHeight, screen.width, DownView::kHeight});
  });
  // Stored even when empty, so the panel's buttons then find no station and return.
  mapModel = station;
  if (!station) return;
  // The hours are this fixed text. With pileCount "6", ac_count "4" and dc_count "2", the message
  // reads "共6个电桩，慢充4个，快充2个".
  panel->fill({.name = station->stationsName,
               .meter = distanceTo(*station),
               .starImage = starImageName(station->star),
               .operate = station->operate,
               .times = "0:00 - 23:59",
               .message = "共" + station->pileCount + "个电桩，慢充" + station->ac_count +
                          "个，快充" + station->dc_count + "个",
               .prompt = "友情提示：" + station->alert});
  // Only a station with a real place recentres the map; a search result without one leaves the map
  // where it is.
  if (station->located) {
    myMapView->setCenterCoordinate({station->latitude, station->longitude}, true);
  }
}

// The user's own position opens no panel: the fresh one goes straight back below the screen.
void MapViewController::closeOwnPositionPanel() {
  // openPanel also drops any station panel and clears mapModel, so tapping one's own position
  // after a station closes that station's panel.
  openPanel(std::nullopt);
  const ui::Rect screen = ui::mainScreenBounds();
  // Put straight back below the screen, over the slide openPanel just started.
  downViews->setFrame({0, screen.height, screen.width, DownView::kHeight});
  if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(false);
  deselectPins();
}

std::string MapViewController::distanceTo(const MapModel& station) const {
  // No text without both the user's fix and the station's place.
  if (!_userLocation || !_userLocation->location() || !station.located) return "";
  const double metres = sdk::metersBetweenMapPoints(
      sdk::mapPointForCoordinate(_userLocation->coordinate()),
      sdk::mapPointForCoordinate({station.latitude, station.longitude}));
  // Metres are divided by 1000: 2500 metres gives format2f of 2.5 followed by "km".
  return foundation::format2f(metres / 1000) + "km";
}

void MapViewController::deselectPins() {
  // Clears the marked pins so none stays selected once the panel is gone.
  for (const auto& annotation : myMapView->selectedAnnotations()) {
    myMapView->deselectAnnotation(annotation, false);
  }
}

void MapViewController::clickPackUpAction() {
  if (!downViews) return;
  if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(false);
  deselectPins();
  const ui::Rect screen = ui::mainScreenBounds();
  auto panel = downViews;
  // The completion holds the controller weakly, so the slide does not keep it alive.
  std::weak_ptr<MapViewController> weak = sharedAs<MapViewController>();
  ui::View::animateWithDuration(
      kPanelSlide,
      [panel, screen] {
        panel->setFrame({0, screen.height, screen.width, DownView::kHeight});
      },
      [panel, weak](bool) {
        panel->removeFromSuperview();
        auto self = weak.lock();
        // Only forgets the panel if it is still the current one: a pin tapped during the slide has
        // already put a new panel in downViews, and that panel must stay.
        if (self && self->downViews == panel) self->downViews.reset();
      });
}

void MapViewController::handleTap() {
  clickPackUpAction();
}

void MapViewController::touchesBegan(const ui::TouchSet&, const ui::Event&) {
  // A touch on the view ends editing, which puts the keyboard away.
  view()->endEditing(true);
}

// A station without a real place (found through the search: no pin) has nowhere to lead to.
void MapViewController::clickNaviBtnAction() {
  if (!mapModel || !mapModel->located) return;
  directions_->showSheet(myMapView, {mapModel->latitude, mapModel->longitude},
                         mapModel->stationsName);
}

void MapViewController::clickStatusBtnAction() {
  if (!mapModel) return;
  auto status = std::make_shared<EleStatusViewController>();
  status->stationId = mapModel->stationId;
  if (auto nav = navigationController()) nav->pushViewController(status, true);
}

void MapViewController::clickDetailBtnAction() {
  if (!mapModel || !downViews) return;
  auto detail = std::make_shared<EleDetailViewController>();
  detail->stationId = mapModel->stationId;
  // The detail gets the distance text the panel shows, so both agree.
  detail->meterStr = downViews->meterText();
  detail->nameStr = mapModel->stationsName;
  detail->placeStr = mapModel->location;
  if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

// ---- the search ------------------------------------------------------------------------------

bool MapViewController::searchBarShouldBeginEditing(ui::SearchBar&) {
  // Beginning to type shows the results table over the map; cancel hides it again.
  tableview->setHidden(false);
  return true;
}

void MapViewController::updateSearchResultsForSearchController(ui::SearchController& controller) {
  auto bar = controller.searchBar();
  bar->setShowsCancelButton(true);
  bar->cancelButton()->setTitle("取消", ui::ControlStateNormal);
  foundation::Log::debug(bar->text());
}

void MapViewController::searchBarTextDidChange(ui::SearchBar&, const std::string& searchText) {
  // The results are tied to the table they came from: dataArr holds row numbers of resultsOf, and
  // those stay valid when a later answer replaces jsonArr.
  resultsOf = jsonArr;
  dataArr = resultsOf ? resultsOf->search(searchText) : std::vector<std::uint32_t>{};
  tableview->reloadData();
}

void MapViewController::searchBarCancelButtonClicked(ui::SearchBar&) {
  tableview->setHidden(true);
}

int MapViewController::tableViewNumberOfRowsInSection(ui::TableView&, int) {
  // An empty search text shows no rows, whatever dataArr still holds from an earlier text.
  if (searchController->searchBar()->text().empty()) return 0;
  return static_cast<int>(dataArr.size());
}

std::shared_ptr<ui::TableViewCell> MapViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier("cell");
  if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cell");
  const auto row = static_cast<std::size_t>(indexPath.row);
  cell->textLabel()->setText(row < dataArr.size() ? std::string(resultsOf->name(dataArr[row]))
                                                  : std::string());
  return cell;
}

void MapViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&,
                                                         const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Guards against a row beyond the results and a missing table.
  if (row >= dataArr.size() || !resultsOf) return;
  const MapModel station = resultsOf->record(dataArr[row]);
  foundation::Log::debug(station.stationsName);
  // The chosen station's panel opens and the results table is hidden.
  openPanel(station);
  tableview->setHidden(true);
}

void MapViewController::scrollViewWillBeginDragging(ui::ScrollView&) {
  // Scrolling the results puts the keyboard away.
  searchController->searchBar()->resignFirstResponder();
}

}  // namespace velmorta
