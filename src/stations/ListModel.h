#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Json.h"

namespace velmorta {

// One station as the station list reads it: an item of the station list answer ("data"). Unlike
// MapModel it turns the pile counts into integers. Texts are kept as received (numbers in their
// text form); a missing key leaves a text empty and a number 0.
class ListModel {
 public:
  // A new record filled from `dic` as getListModelDict fills it.
  static ListModel initWithDictionary(const foundation::Json& dic);
  // Overwrites every field from `dic`; a value that is not an object empties them all.
  void getListModelDict(const foundation::Json& dic);

  std::int64_t stationId = 0;    // "STATION_ID"
  std::string stationName;       // "STATION_NAME"
  std::string location;          // "LOCATION", the address
  std::string picturePath;       // MapModel::pictureURL of "PICTURE_PATH"
  std::string chargCount;        // "CHARGING_COUNT", piles charging now
  std::string faultCount;        // "FAULTY_COUNT", piles out of order
  std::int64_t vacantCount = 0;  // "VACANT_COUNT", idle piles
  double latitude = 0;           // "LATITUDE", degrees
  double longitude = 0;          // "LONGITUDE", degrees
  std::string operate;           // "OPERATORS", the operator's name
  std::int64_t ac_count = 0;     // "AC_COUNT", slow-charging (AC) piles
  std::int64_t dc_count = 0;     // "DC_COUNT", fast-charging (DC) piles
  std::int64_t star_count = 0;   // "START", stars
  // Whether the station has a real place (MapModel::hasPlace): only then a distance and directions.
  bool located = false;

  bool operator==(const ListModel& other) const = default;
};

}  // namespace velmorta
