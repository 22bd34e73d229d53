#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"

namespace velmorta {

// One station as the map page reads it: an item of the station list answer ("data"). Texts are
// kept as received (numbers in their text form); a missing key leaves a text empty and a number 0.
class MapModel {
 public:
  // A new record filled from `dic` as getDict fills it.
  static MapModel initWithDictionary(const foundation::Json& dic);
  // Overwrites every field from `dic`; a value that is not an object empties them all.
  void getDict(const foundation::Json& dic);

  // The station picture's address: the picture server's base address (ending with a slash)
  // followed by the answer's path, nothing inserted, trimmed or escaped.
  static std::string pictureURL(std::string_view picturePath);

  std::string stationsName;    // "STATION_NAME"
  std::string location;        // "LOCATION", the address
  double latitude = 0;         // "LATITUDE", degrees
  double longitude = 0;        // "LONGITUDE", degrees
  std::string pileCount;       // "PILE_COUNT", piles
  std::int64_t stationId = 0;  // "STATION_ID"
  std::string companyBelong;   // "COMPANY_BELONG": "Y" for the service's own stations
  std::string picturePath;     // pictureURL of "PICTURE_PATH"
  std::string operate;         // "OPERATORS", the operator's name
  std::string alert;           // "ALERT", the station's notice
  std::string ac_count;        // "AC_COUNT", slow-charging (AC) piles
  std::string dc_count;        // "DC_COUNT", fast-charging (DC) piles
  std::string timeStart;       // "OPEN_TIME_START", opening time
  std::string timeEnd;         // "OPEN_TIME_END", closing time
  std::int64_t star = 0;       // "START", stars
  // Whether "LATITUDE" and "LONGITUDE" are both numbers (or numeric texts) of a real place, so
  // that the station can have a pin and a distance.
  bool located = false;

  bool operator==(const MapModel& other) const = default;

  // The rule behind `located`, for any station record: both coordinates numbers (or numeric
  // texts), finite and in range.
  static bool hasPlace(const foundation::Json& item);
};

}  // namespace velmorta
