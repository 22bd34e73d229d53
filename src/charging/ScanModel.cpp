/*
 * Fills a ScanModel from one pile dictionary and tests pile serials. isACSerial and shortLabel
 * both start at UTF-16 index 5, so the letter that isACSerial checks is the first character of the
 * label.
 */
#include "charging/ScanModel.h"

#include <optional>

#include "platform/foundation/Text.h"

namespace velmorta {

void ScanModel::getScanDic(const foundation::Json& dic) {
  const foundation::Json& pile = foundation::object(dic);
  stationId = foundation::text(pile["stationId"]);
  stationName = foundation::text(pile["stationName"]);
  pileId = foundation::text(pile["pileSN"]);
  pileName = foundation::text(pile["pileName"]);
  pileType = foundation::text(pile["pileTypeCN"]);
  voltageMax = foundation::text(pile["voltageMax"]);
  voltageMin = foundation::text(pile["voltageMin"]);
  pileStatus = foundation::text(pile["pileStatusCN"]);
  manufacture = foundation::text(pile["manufacturer"]);
  electricCurMax = foundation::text(pile["electricCurrentMax"]);
}

bool ScanModel::isACSerial(std::string_view serial) {
  // When the serial has no character at index 5, characterAt gives an empty optional, which never
  // equals "A", so a short serial counts as DC.
  return foundation::characterAt(serial, 5) == std::optional<std::string>("A");
}

std::string ScanModel::shortLabel(std::string_view serial) {
  // For example, "ABCD_AC00001" has "A" at index 5, and the seven units from there give "AC00001".
  return foundation::substringUtf16(serial, 5, 7);
}

}  // namespace velmorta
