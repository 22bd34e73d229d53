#pragma once

#include <memory>
#include <string>
#include <vector>

#include "charging/ScanModel.h"
#include "platform/foundation/Json.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/LocationManagerDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// The idle piles of the station nearest to the user, four to a row under the station's name;
// tapping one opens its pile page. Needs no input; sends the phone's last known position.
class ChoosePileViewController : public BaseViewController,
                                 public ui::CollectionViewDataSource,
                                 public ui::CollectionViewDelegate,
                                 public ui::AlertViewDelegate,
                                 public sdk::LocationManagerDelegate {
 public:
  ChoosePileViewController();

  // Posted by the page, with itself as the sender, once the nearby answer is in.
  static constexpr const char* kNameNotification = "Name";
  static constexpr const char* kPath = "/getStationByLongitudeAndLatitudeNEWAPP.ajax";

  // ui::ViewController
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // ui::CollectionViewDataSource
  int collectionViewNumberOfItemsInSection(ui::CollectionView& collectionView,
                                           int section) override;
  std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
      ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

  // ui::CollectionViewDelegate
  void collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collectionView,
                                              const ui::IndexPath& indexPath) override;

  // ui::AlertViewDelegate
  void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

  // sdk::LocationManagerDelegate: the first fix, when the page had none, asks for the piles.
  void locationManagerDidUpdateLocations(sdk::LocationManager& manager,
                                         const std::vector<sdk::Location>& locations) override;

 private:
  void initLocation();
  // Asks for the nearest station's idle piles around the last known position; without one, says
  // that the position is not known yet.
  void parseJsonURL();
  // The request, once, as soon as the page is shown with a position.
  void askOnceLocated();
  // On "Name": the station's name as title, and the grid.
  void titleObject();
  // Keeps "data" of the pile answer for the page it opens.
  void keepPileAnswer(const foundation::Json& data);
  void initCollection();

  std::shared_ptr<sdk::LocationManager> locationManager;
  std::string titleStr;                                   // "stationName" of the answer
  foundation::Json allDic = foundation::Json::object();   // "alllist"
  foundation::Json jsonArr = foundation::Json::array();   // the idle pile items shown
  std::shared_ptr<ScanModel> scanModel;                   // the tapped pile
  foundation::Json pileDic = foundation::Json::object();  // "data" of the last pile answer
  std::shared_ptr<ui::CollectionView> collection;
  // Shown from the load while no position is known; the request waits for the first one.
  std::shared_ptr<ui::Label> locatingText_;
};

}  // namespace velmorta
