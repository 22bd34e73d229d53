#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace velmorta {

// One favourite station of the user, as an item of the favourites answer ("data") carries it.
// Texts are kept as received (numbers in their text form); an absent key leaves a text empty and
// the station number 0.
class CollectModel {
 public:
  // The favourites of a "data" value in its order: none when it is no array, and an item that is
  // no object is skipped.
  static std::vector<CollectModel> listFromData(const foundation::Json& data);
  // Replaces every field from the record; a value that is not an object empties them all.
  void getCollectModelDic(const foundation::Json& dic);

  std::int64_t stationId = 0;  // "stationId" as a number, for the station detail
  std::string stationIdText;   // "stationId" as received, for the removal
  std::string stationName;     // "stationName"
  std::string location;        // "location", the address
  std::string operators;       // "operators", the operator's name
  std::string openTimeStart;   // "openTimeStart", the opening time
  std::string pileCount;       // "pileCount", number of piles
  std::string star;            // "star", the rating: "3" to "5" have a picture

  bool operator==(const CollectModel& other) const = default;
};

}  // namespace velmorta
