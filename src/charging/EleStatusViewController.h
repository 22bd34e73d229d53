#pragma once

#include <cstdint>
#include <memory>

#include "charging/ScanModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/CollectionView.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// "电桩状态": every pile of one station with its state (idle, charging with the battery's charge,
// faulty, offline), four to a row; tapping an idle pile opens its pile page. Sends
// "/getPileStatusForStationAPP.ajax" and the pile lookup.
class EleStatusViewController : public BaseViewController,
                                public ui::CollectionViewDataSource,
                                public ui::CollectionViewDelegate {
 public:
  EleStatusViewController();

  // Inputs, set before the push.
  std::int64_t stationId = 0;  // the station whose piles are shown

  static constexpr const char* kPath = "/getPileStatusForStationAPP.ajax";

  // ui::ViewController
  void viewDidLoad() override;

  // ui::CollectionViewDataSource
  int collectionViewNumberOfItemsInSection(ui::CollectionView& collectionView,
                                           int section) override;
  std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
      ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

  // ui::CollectionViewDelegate
  void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                              const ui::IndexPath& indexPath) override;

 private:
  void parseJsonURL();
  void initCollection();

  foundation::Json jsonArr = foundation::Json::array();  // the station's pile items
  std::shared_ptr<ScanModel> scanModel;                  // the tapped pile
  std::shared_ptr<ui::CollectionView> collection;
};

}  // namespace velmorta
