#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace velmorta {

// One line of a price table: the period (or "峰"/"平"/"谷"), the energy price and the service fee,
// each shown as received.
struct TariffRow {
  std::string period;
  std::string energyPrice;
  std::string serviceFee;

  bool operator==(const TariffRow& other) const = default;
};

// The rows a screen shows for a list of tariff periods (items with "chargePeroid", "eCharge",
// "sCharge"): none for no period; the period itself for exactly one; for two or more the rows
// "峰", "平" and "谷" with the third, second and first distinct energy price in list order. A row
// whose price does not exist (fewer than three distinct prices) shows empty texts. The service fee
// of a price row is the "sCharge" of the first period that carries that price. A value that is not
// an array counts as no period.
std::vector<TariffRow> tariffRows(const foundation::Json& periods);

}  // namespace velmorta
