#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/MapView.h"
#include "platform/sdk/MapViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SearchController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "stations/DownView.h"
#include "stations/MapModel.h"
#include "stations/StationDirections.h"
#include "stations/StationTable.h"

namespace velmorta {

// The first tab, "找桩": the map with the user's position and a pin for every station, the
// station panel of a tapped pin, the search of station names and the "列表" button. Needs nothing
// before it is shown; asks for every station each time it appears.
class MapViewController : public ui::ViewController,
                          public sdk::MapViewDelegate,
                          public ui::SearchResultsUpdating,
                          public ui::SearchBarDelegate,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate {
 public:
  MapViewController();
  ~MapViewController() override;

  void creatMapView();
  void creatSearch();
  void creatControls();
  void creatTable();
  // The station request; its answer replaces the pins.
  void parseJsonURL();
  // The map buttons.
  void locateAction();
  void clickAddBtnAction();
  void clickMinusBtnAction();
  void showListMenuAction();
  // The station panel.
  void creatDownView();
  void clickPackUpAction();
  void handleTap();
  void clickNaviBtnAction();
  void clickStatusBtnAction();
  void clickDetailBtnAction();

  // ui::ViewController
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;

  // sdk::MapViewDelegate
  std::shared_ptr<sdk::AnnotationView> mapViewViewForAnnotation(
      sdk::MapView& mapView, const std::shared_ptr<sdk::Annotation>& annotation) override;
  void mapViewDidSelectAnnotationView(sdk::MapView& mapView,
                                      const std::shared_ptr<sdk::AnnotationView>& view) override;
  void mapViewDidUpdateUserLocation(sdk::MapView& mapView,
                                    const std::shared_ptr<sdk::UserLocation>& userLocation,
                                    bool updatingLocation) override;

  // ui::SearchResultsUpdating
  void updateSearchResultsForSearchController(ui::SearchController& searchController) override;
  // ui::SearchBarDelegate
  bool searchBarShouldBeginEditing(ui::SearchBar& searchBar) override;
  void searchBarTextDidChange(ui::SearchBar& searchBar, const std::string& searchText) override;
  void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;
  // ui::TableViewDataSource
  int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
  std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
      ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // ui::TableViewDelegate
  void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                        const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 private:
  friend class MapViewControllerTestAccess;

  void showStations(std::shared_ptr<const StationTable> stations);
  // Opens a fresh panel for `station` (none: an empty panel whose buttons do nothing).
  void openPanel(const std::optional<MapModel>& station);
  void closeOwnPositionPanel();
  std::string distanceTo(const MapModel& station) const;
  void deselectPins();
  void noteLaunchDate();

  std::shared_ptr<sdk::MapView> myMapView;
  std::shared_ptr<sdk::UserLocation> _userLocation;       // set by the first position report
  bool _hasCurrLoc = false;                               // the first report was handled
  std::shared_ptr<ui::TapGestureRecognizer> _tapGesture;  // closes the panel
  std::shared_ptr<ui::Button> _locationButton;
  std::shared_ptr<ui::Button> addBtn;    // zoom in
  std::shared_ptr<ui::Button> minusBtn;  // zoom out
  // The stations of the last successful answer, in answer order.
  std::shared_ptr<const StationTable> jsonArr;
  std::shared_ptr<DownView> downViews;  // the panel shown, if any
  std::optional<MapModel> mapModel;     // the panel's station
  std::shared_ptr<StationDirections> directions_ = std::make_shared<StationDirections>();
  // The search: its bar, the results table and the results (rows of resultsOf).
  std::unique_ptr<ui::SearchController> searchController;
  std::shared_ptr<ui::TableView> tableview;
  std::vector<std::uint32_t> dataArr;
  std::shared_ptr<const StationTable> resultsOf;
};

}  // namespace velmorta
