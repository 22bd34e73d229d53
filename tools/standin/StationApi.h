#pragma once

#include "Form.h"
#include "ServiceState.h"

namespace velmorta::standin {

// Stations for the map and the list, the station detail, favourites, comments and news.
class StationApi {
 public:
  explicit StationApi(ServiceState& state);

  void addRoutes(RouteTable& routes);

 private:
  Reply getStationsList(const Form& form);
  Reply allStations();
  nlohmann::json getStationInfo(const Form& form);
  nlohmann::json addCollectionRecord(const Form& form);
  nlohmann::json deleteCollection(const Form& form);
  nlohmann::json getMyCollections(const Form& form);
  nlohmann::json getCommentsByStation(const Form& form);
  nlohmann::json addComment(const Form& form);
  nlohmann::json getAllnewsForcar(const Form& form);

  ServiceState& state_;
  std::string generatedRecords_;  // the generated stations' records, comma-separated
};

}  // namespace velmorta::standin
