// Sends "/getStationByLongitudeAndLatitudeNEWAPP.ajax" and the pile lookup; opens
// BeginChargingViewController, or LoginViewController from the login prompt.
#include "charging/ChoosePileViewController.h"

#include "charging/MyCollectionViewCell.h"
#include "charging/PileGrid.h"
#include "charging/PileLookup.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Image.h"

namespace velmorta {

namespace {
// The "pileStatus" value of an idle pile: only such a tap sends the pile lookup, and a DC cell
// shows kIdleText only with it.
constexpr const char* kVacant = "VACANT";
constexpr const char* kIdleText = "空闲中";
constexpr const char* kNoIdlePile = "附近没有空闲电桩";
constexpr const char* kLocating = "正在获取您的位置";
}  // namespace

ChoosePileViewController::ChoosePileViewController() = default;

void ChoosePileViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::white());
  // Only this page's own answers: another nearby page on the stack posts the same name.
  foundation::NotificationCenter::defaultCenter().addObserver(
      kNameNotification, weakAs<ChoosePileViewController>(),
      [call = weakCall(&ChoosePileViewController::titleObject)](const foundation::Notification&) {
        call();
      },
      static_cast<const void*>(this));
  // The location manager must exist first, since parseJsonURL reads its last position.
  initLocation();
  parseJsonURL();
  jsonArr = foundation::Json::array();
  allDic = foundation::Json::object();
  scanModel = std::make_shared<ScanModel>();
}

void ChoosePileViewController::initLocation() {
  locationManager = std::make_shared<sdk::LocationManager>();
  locationManager->setDelegate(weakAs<sdk::LocationManagerDelegate>());
  // Best accuracy, with a new update after 10 m of movement; each update goes to
  // locationManagerDidUpdateLocations.
  locationManager->setDesiredAccuracy(sdk::kLocationAccuracyBest);
  locationManager->setDistanceFilter(10.0);
  locationManager->startUpdatingLocation();
}

void ChoosePileViewController::parseJsonURL() {
  // On a first launch the manager may have no position yet; the request then waits.
  auto location = locationManager->location();
  if (!location) {
    // Asking around 0°, 0° would offer some far station as the nearest one, and whether a pile is
    // near is not known yet: the first fix asks.
    locatingText_ = PileGrid::addEmptyText(*view(), kLocating);
    return;
  }
  if (locatingText_) {
    locatingText_->removeFromSuperview();
    locatingText_.reset();
  }
  const sdk::Coordinate& at = location->coordinate;
  postFor(
      *this, kPath,
      {{"latitude", foundation::text(foundation::Json(at.latitude))},
       {"longitude", foundation::text(foundation::Json(at.longitude))}},
      [](ChoosePileViewController& self, const Answer& answer) {
        foundation::Log::info("nearby piles: " + answer.dic.dump());
        if (!answer.succeeded()) return;
        self.titleStr = foundation::text(answer.dic["stationName"]);
        self.allDic = foundation::object(answer.dic["alllist"]);
        self.jsonArr = PileGrid::pileItems(self.allDic["dataPileList"]);
        // An empty list still leads to the post, so the grid is added over the text and the title
        // still shows the station.
        if (self.jsonArr.size() == 0) PileGrid::addEmptyText(*self.view(), kNoIdlePile);
        // The post reaches titleObject on this page only, which sets the title and builds or
        // reloads the grid.
        foundation::NotificationCenter::defaultCenter().post(kNameNotification,
                                                             static_cast<const void*>(&self));
      },
      LogFailure{"请求数据失败"}, Overlay::Window);
}

void ChoosePileViewController::viewDidAppear(bool) {
  askOnceLocated();
}

void ChoosePileViewController::locationManagerDidUpdateLocations(
    sdk::LocationManager&, const std::vector<sdk::Location>&) {
  askOnceLocated();
}

// A fix that arrives while another page covers this one asks when it is shown again.
void ChoosePileViewController::askOnceLocated() {
  // All three must hold: a request still owed, the page on screen and a position. After the
  // request, locatingText_ is empty, so later 10 m updates send nothing more.
  if (!locatingText_ || !isVisible() || !locationManager->location()) return;
  parseJsonURL();
}

void ChoosePileViewController::titleObject() {
  setTitle(titleStr);
  initCollection();
}

void ChoosePileViewController::initCollection() {
  // A later answer reloads the grid already built instead of adding a second one.
  if (collection) {
    collection->reloadData();
    return;
  }
  // Added after the empty-list text, so that text shows through the clear grid.
  collection = PileGrid::addGrid(*this);
}

int ChoosePileViewController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int) {
  return static_cast<int>(jsonArr.size());
}

std::shared_ptr<ui::CollectionViewCell>
ChoosePileViewController::collectionViewCellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                               const ui::IndexPath& indexPath) {
  auto cell = PileGrid::dequeueCell(collectionView, indexPath);
  if (!cell) return nullptr;
  const foundation::Json& item = jsonArr[static_cast<std::size_t>(indexPath.item())];
  const std::string serial = foundation::text(item["pileSN"]);
  // An AC cell always reads "空闲中"; a DC cell gets that text only when its "pileStatus" is VACANT.
  if (ScanModel::isACSerial(serial)) {
    cell->ACDCImg->setImage(ui::Image::named("man"));
    cell->image->setImage(ui::Image::named("绿色交流"));
    cell->staLabel->setText(kIdleText);
  } else {
    cell->ACDCImg->setImage(ui::Image::named("kuai"));
    cell->image->setImage(ui::Image::named("绿色直"));
    if (foundation::text(item["pileStatus"]) == kVacant) cell->staLabel->setText(kIdleText);
  }
  cell->SNLabel->setText(ScanModel::shortLabel(serial));
  return cell;
}

void ChoosePileViewController::collectionViewDidSelectItemAtIndexPath(
    ui::CollectionView&, const ui::IndexPath& indexPath) {
  const foundation::Json& item = jsonArr[static_cast<std::size_t>(indexPath.item())];
  // The model takes the tapped item before the status check, so even a tap on a busy pile replaces
  // the model's pile.
  scanModel->getScanDic(item);
  if (foundation::text(item["pileStatus"]) != kVacant) return;
  // The lookup's "data" comes back through keepPileAnswer into pileDic.
  PileLookup::send(PileLookup::Page::Nearby, scanModel->pileId, sharedController(), scanModel,
                   weakCall(&ChoosePileViewController::keepPileAnswer));
}

void ChoosePileViewController::keepPileAnswer(const foundation::Json& data) {
  pileDic = data;
}

void ChoosePileViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView,
                                                             int buttonIndex) {
  // The login prompt shown by the lookup is answered here and handled by PileLookup for the nearby
  // page.
  PileLookup::loginPromptAnswered(PileLookup::Page::Nearby, *this, alertView, buttonIndex);
}

}  // namespace velmorta
