/*
 * Builds a MapModel from one JSON station item. initWithDictionary hands a default record to
 * getDict, which reads each field under its key, completes the picture path through pictureURL and
 * sets located by hasPlace. pictureURL reads the base address from the current settings on every
 * call.
 */
#include "stations/MapModel.h"

#include "platform/foundation/Settings.h"
#include "platform/sdk/MapGeometry.h"

namespace velmorta {

MapModel MapModel::initWithDictionary(const foundation::Json& dic) {
  MapModel model;
  model.getDict(dic);
  return model;
}

void MapModel::getDict(const foundation::Json& dic) {
  const foundation::Json& item = foundation::object(dic);
  stationsName = foundation::text(item["STATION_NAME"]);
  location = foundation::text(item["LOCATION"]);
  latitude = foundation::number(item["LATITUDE"]);
  longitude = foundation::number(item["LONGITUDE"]);
  pileCount = foundation::text(item["PILE_COUNT"]);
  stationId = foundation::integer(item["STATION_ID"]);
  companyBelong = foundation::text(item["COMPANY_BELONG"]);
  picturePath = pictureURL(foundation::text(item["PICTURE_PATH"]));
  operate = foundation::text(item["OPERATORS"]);
  alert = foundation::text(item["ALERT"]);
  ac_count = foundation::text(item["AC_COUNT"]);
  dc_count = foundation::text(item["DC_COUNT"]);
  timeStart = foundation::text(item["OPEN_TIME_START"]);
  timeEnd = foundation::text(item["OPEN_TIME_END"]);
  star = foundation::integer(item["START"]);
  located = hasPlace(item);
}

bool MapModel::hasPlace(const foundation::Json& item) {
  auto isCoordinatePart = [](const foundation::Json& v) {
    return v.isNumber() || (v.isString() && foundation::isNumericString(v.asString()));
  };
  const foundation::Json& latitude = item["LATITUDE"];
  const foundation::Json& longitude = item["LONGITUDE"];
  // The && stops early, so number() and the range check only see values that passed
  // isCoordinatePart in both coordinates.
  return isCoordinatePart(latitude) && isCoordinatePart(longitude) &&
         sdk::isValidCoordinate({foundation::number(latitude), foundation::number(longitude)});
}

std::string MapModel::pictureURL(std::string_view picturePath) {
  std::string base = foundation::Settings::current().imageBaseUrl;
  // An empty base becomes "/". A base "img" becomes "img/", so the path "a.png" gives "img/a.png".
  // A base already ending in "/" is kept as it is.
  if (base.empty() || base.back() != '/') base += '/';
  return base + std::string(picturePath);
}

}  // namespace velmorta
