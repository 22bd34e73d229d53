#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Json.h"

namespace velmorta {

// One charging pile as the server describes it. Values are kept as the server sent them (numbers in
// their text form); an absent key leaves its field empty.
class ScanModel {
 public:
  // Replaces all ten fields from a pile dictionary; a value that is not an object empties them all.
  void getScanDic(const foundation::Json& dic);

  // Serials read "ABCD_AC00001": the character at index 5 (UTF-16 units) is "A" on an AC pile and
  // anything else, or nothing at all, marks a DC pile. Order ids start with their pile's serial, so
  // the same test applies to them.
  static bool isACSerial(std::string_view serial);
  // The type letters and digits a pile grid shows: up to 7 characters from index 5, or "".
  static std::string shortLabel(std::string_view serial);

  std::string stationId;       // "stationId"
  std::string stationName;     // "stationName"
  std::string pileId;          // "pileSN"
  std::string pileName;        // "pileName"
  std::string pileType;        // "pileTypeCN"
  std::string voltageMax;      // "voltageMax"
  std::string voltageMin;      // "voltageMin"
  std::string pileStatus;      // "pileStatusCN"
  std::string manufacture;     // "manufacturer"
  std::string electricCurMax;  // "electricCurrentMax"
};

}  // namespace velmorta
