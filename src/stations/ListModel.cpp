/*
 * Builds a ListModel from one station item of the list answer, every field read through the
 * foundation converters, so a missing key leaves a text empty and a number 0. The picture address
 * and the located flag come from MapModel's helpers.
 */
#include "stations/ListModel.h"

#include "stations/MapModel.h"

namespace velmorta {

ListModel ListModel::initWithDictionary(const foundation::Json& dic) {
  ListModel model;
  model.getListModelDict(dic);
  return model;
}

void ListModel::getListModelDict(const foundation::Json& dic) {
  // A non-object reads as empty, so every field below is reset rather than kept from before.
  const foundation::Json& item = foundation::object(dic);
  stationId = foundation::integer(item["STATION_ID"]);
  stationName = foundation::text(item["STATION_NAME"]);
  location = foundation::text(item["LOCATION"]);
  picturePath = MapModel::pictureURL(foundation::text(item["PICTURE_PATH"]));
  chargCount = foundation::text(item["CHARGING_COUNT"]);
  faultCount = foundation::text(item["FAULTY_COUNT"]);
  vacantCount = foundation::integer(item["VACANT_COUNT"]);
  latitude = foundation::number(item["LATITUDE"]);
  longitude = foundation::number(item["LONGITUDE"]);
  located = MapModel::hasPlace(item);
  operate = foundation::text(item["OPERATORS"]);
  ac_count = foundation::integer(item["AC_COUNT"]);
  dc_count = foundation::integer(item["DC_COUNT"]);
  star_count = foundation::integer(item["START"]);
}

}  // namespace velmorta
