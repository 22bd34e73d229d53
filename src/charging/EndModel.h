#pragma once

#include <string>

#include "platform/foundation/Json.h"

namespace velmorta {

// The live values of a running charge, as the monitor's poll answer carries them in "data". Values
// are kept as received (numbers in their text form); an absent key leaves its field empty.
class EndModel {
 public:
  // Replaces every field from the dictionary; a value that is not an object empties them all.
  void getEndModelDict(const foundation::Json& dic);

  std::string used_power;  // "usedPower", kWh
  std::string used_time;   // "usedTime", minutes; empty while the pile has not started
  std::string money;       // "consumption", yuan
  std::string voltage;     // "gunOutputVoltage", volts
  std::string electric;    // "gunoutputCurrent", amperes
  std::string currentSOC;  // "gunCurrentSOC", percent
  std::string pileType;    // "pileType"
};

}  // namespace velmorta
