// Sends "/getPileStatusForStationAPP.ajax" and the pile lookup; opens BeginChargingViewController
// for an idle pile.
#include "charging/EleStatusViewController.h"

#include <string>

#include "charging/MyCollectionViewCell.h"
#include "charging/PileGrid.h"
#include "charging/PileLookup.h"
#include "net/MHNetworkManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Image.h"

namespace velmorta {

namespace {

// How a pile's state shows in its cell: the picture by current type and the text's colour.
struct StateLook {
  // Compared with the exact "pileStatusCN" text; any other state matches no row.
  const char* state;  // "pileStatusCN"
  const char* dcPicture;
  const char* otherPicture;  // AC and any other type
  ui::Color colour;
  bool showsCharge;  // a DC pile adds the battery's charge to the text
};

// Linear search of the four rows; an unknown state gives nullptr, and its cell keeps the state
// text without a picture or colour from this table.
const StateLook* lookFor(const std::string& state) {
  static const StateLook looks[] = {
      {"空闲中", "绿色直", "绿色交流", ui::Color::rgb(136, 193, 89), false},
      {"充电中", "直流蓝色", "蓝色交", ui::Color::orange(), true},
      {"故障中", "维修图标", "维修图标", ui::Color::red(), false},
      {"离网状态", "掉线", "掉线", ui::Color::black(), false},
  };
  for (const StateLook& look : looks) {
    if (state == look.state) return &look;
  }
  return nullptr;
}

}  // namespace

EleStatusViewController::EleStatusViewController() = default;

void EleStatusViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("电桩状态");
  view()->setBackgroundColor(ui::Color::white());
  parseJsonURL();
  initCollection();
  jsonArr = foundation::Json::array();
  scanModel = std::make_shared<ScanModel>();
}

void EleStatusViewController::parseJsonURL() {
  // stationId is numeric and sent as its decimal text.
  postFor(
      *this, kPath, {{"stationId", std::to_string(stationId)}},
      [](EleStatusViewController& self, const Answer& answer) {
        foundation::Log::info("station piles: " + answer.dic.dump());
        if (answer.succeeded()) {
          self.jsonArr = PileGrid::pileItems(answer.dic["data"]);
          if (self.jsonArr.size() == 0) PileGrid::addEmptyText(*self.view(), "该电站没有充电桩");
        } else {
          // An unsuccessful answer empties the list, so the reload below shows no cells.
          self.jsonArr = foundation::Json::array();
        }
        self.collection->reloadData();
      },
      LogFailure{"数据请求失败"}, Overlay::Window);
}

void EleStatusViewController::initCollection() {
  collection = PileGrid::addGrid(*this);
}

int EleStatusViewController::collectionViewNumberOfItemsInSection(ui::CollectionView&, int) {
  return static_cast<int>(jsonArr.size());
}

std::shared_ptr<ui::CollectionViewCell>
EleStatusViewController::collectionViewCellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                              const ui::IndexPath& indexPath) {
  auto cell = PileGrid::dequeueCell(collectionView, indexPath);
  if (!cell) return nullptr;
  const foundation::Json& item = jsonArr[static_cast<std::size_t>(indexPath.item())];
  const std::string state = foundation::text(item["pileStatusCN"]);
  const std::string type = foundation::text(item["pileType"]);
  // Only "DC" counts as DC here, while the small picture treats only "AC" as AC: any other type
  // gets "kuai" and the other-type picture.
  const bool dc = type == "DC";

  cell->staLabel->setText(state);
  cell->ACDCImg->setImage(ui::Image::named(type == "AC" ? "man" : "kuai"));
  if (const StateLook* look = lookFor(state)) {
    cell->image->setImage(ui::Image::named(dc ? look->dcPicture : look->otherPicture));
    cell->staLabel->setTextColor(look->colour);
    // A charging DC pile with "currentSoc" 80 reads "充电中 80%".
    if (dc && look->showsCharge) {
      cell->staLabel->setText(state + " " + foundation::text(item["currentSoc"]) + "%");
    }
  }
  cell->SNLabel->setText(ScanModel::shortLabel(foundation::text(item["pileSN"])));
  return cell;
}

void EleStatusViewController::collectionViewDidSelectItemAtIndexPath(
    ui::CollectionView&, const ui::IndexPath& indexPath) {
  // Every tap asks the server; only a pile that was idle in the list opens its page.
  scanModel->getScanDic(jsonArr[static_cast<std::size_t>(indexPath.item())]);
  // No answer callback is passed here, unlike the nearby page, which keeps the pile's "data".
  PileLookup::send(PileLookup::Page::Grid, scanModel->pileId, sharedController(), scanModel);
}

}  // namespace velmorta
