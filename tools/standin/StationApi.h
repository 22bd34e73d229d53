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
  nlohmann::json getStationsList(const Form& form);
  nlohmann::json getStationInfo(const Form& form);
  nlohmann::json addCollectionRecord(const Form& form);
  nlohmann::json deleteCollection(const Form& form);
  nlohmann::json getMyCollections(const Form& form);
  nlohmann::json getCommentsByStation(const Form& form);
  nlohmann::json addComment(const Form& form);
  nlohmann::json getAllnewsForcar(const Form& form);

  ServiceState& state_;
};

}  // namespace velmorta::standin
