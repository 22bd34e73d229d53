/*
 * Copies a poll answer's live-charge values into EndModel, each taken as text.
 */
#include "charging/EndModel.h"

namespace velmorta {

void EndModel::getEndModelDict(const foundation::Json& dic) {
  const foundation::Json& data = foundation::object(dic);
  used_power = foundation::text(data["usedPower"]);
  used_time = foundation::text(data["usedTime"]);
  money = foundation::text(data["consumption"]);
  voltage = foundation::text(data["gunOutputVoltage"]);
  // This key spells "output" in lower case, unlike the voltage key.
  electric = foundation::text(data["gunoutputCurrent"]);
  currentSOC = foundation::text(data["gunCurrentSOC"]);
  pileType = foundation::text(data["pileType"]);
}

}  // namespace velmorta
