/*
 * Turns a list of tariff periods into the rows a price table shows. With two or more periods, the
 * energy prices are deduplicated in first-seen order and then read backwards into the rows 峰, 平
 * and 谷.
 */
#include "charging/TariffRows.h"

#include <algorithm>
#include <cstddef>

namespace velmorta {

std::vector<TariffRow> tariffRows(const foundation::Json& periods) {
  const auto& items = foundation::array(periods).items();
  if (items.empty()) return {};
  if (items.size() == 1) {
    const auto& item = items.front();
    return {{foundation::text(item["chargePeroid"]), foundation::text(item["eCharge"]),
             foundation::text(item["sCharge"])}};
  }

  // Distinct energy prices in first-seen order, each with the fee of the period that brought it.
  struct Price {
    std::string energy;
    std::string fee;
  };
  std::vector<Price> prices;
  for (const auto& item : items) {
    std::string energy = foundation::text(item["eCharge"]);
    // Prices are compared as text, so "1" and "1.0" count as two prices. For example, eCharge 1.0,
    // 0.7, 1.0, 0.4 keeps 1.0, 0.7 and 0.4, which gives 峰 0.4, 平 0.7 and 谷 1.0.
    bool seen = std::any_of(prices.begin(), prices.end(),
                            [&](const Price& p) { return p.energy == energy; });
    if (!seen) prices.push_back({std::move(energy), foundation::text(item["sCharge"])});
  }

  auto row = [&](const char* label, std::size_t index) {
    // With only two distinct prices, 峰 asks for index 2 and gets empty texts.
    if (index >= prices.size()) return TariffRow{label, "", ""};
    return TariffRow{label, prices[index].energy, prices[index].fee};
  };
  return {row("峰", 2), row("平", 1), row("谷", 0)};
}

}  // namespace velmorta
