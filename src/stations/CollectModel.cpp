/*
 * Turns the favourites answer into CollectModel values. listFromData walks the array and has
 * getCollectModelDic fill each new element in place, reading every key through the foundation
 * accessors, and reading "stationId" twice.
 */
#include "stations/CollectModel.h"

namespace velmorta {

std::vector<CollectModel> CollectModel::listFromData(const foundation::Json& data) {
  std::vector<CollectModel> favourites;
  for (const auto& item : foundation::array(data).items()) {
    if (!item.isObject()) continue;
    // emplace_back returns the new default element, so the record is parsed straight into the
    // vector's last slot.
    favourites.emplace_back().getCollectModelDic(item);
  }
  return favourites;
}

void CollectModel::getCollectModelDic(const foundation::Json& dic) {
  const foundation::Json& record = foundation::object(dic);
  stationId = foundation::integer(record["stationId"]);
  stationIdText = foundation::text(record["stationId"]);
  stationName = foundation::text(record["stationName"]);
  location = foundation::text(record["location"]);
  operators = foundation::text(record["operators"]);
  openTimeStart = foundation::text(record["openTimeStart"]);
  pileCount = foundation::text(record["pileCount"]);
  star = foundation::text(record["star"]);
}

}  // namespace velmorta
