/*
 * Checks tariffRows, which turns a parsed JSON list of charging periods into rows of a label, an
 * energy price and a service fee. Each case gives the periods as text and the exact rows expected,
 * compared as whole vectors.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "charging/TariffRows.h"

namespace velmorta {

// GoogleTest finds this printer by argument-dependent lookup, so it has to sit in TariffRow's
// namespace; with it, a failing EXPECT_EQ shows each row as {period | price | fee}.
void PrintTo(const TariffRow& row, std::ostream* os) {
  *os << "{" << row.period << " | " << row.energyPrice << " | " << row.serviceFee << "}";
}

namespace {

// Every case's text is meant to be valid JSON; value() takes the document out of what parse
// returns.
foundation::Json parse(const std::string& text) {
  return foundation::Json::parse(text).value();
}

TEST(TariffRowsTest, TurnsPeriodsIntoRows) {
  struct Case {
    const char* name;
    std::string periods;
    std::vector<TariffRow> rows;
  };
  // As the cases show, an empty list or a non-list gives no rows, and one period gives a row of
  // its own. Two or more give peak, flat and valley rows: the first distinct price goes to valley,
  // the second to flat and the third to peak. For prices 0.5, 1.0, 0.5, 1.2 the distinct prices
  // are 0.5 (fee 0.8, from its first period), 1.0 and 1.2, giving valley 0.5/0.8, flat 1.0/0.7 and
  // peak 1.2/0.6.
  const std::vector<Case> cases = {
      {.name = "no period", .periods = "[]"},
      {.name = "not a list", .periods = R"({"eCharge":"0.5"})"},
      {.name = "one period shows itself",
       .periods = R"([{"chargePeroid":"00:00-24:00","eCharge":"1.2","sCharge":"0.6"}])",
       .rows = {{"00:00-24:00", "1.2", "0.6"}}},
      {.name = "two periods with one price leave peak and flat empty",
       .periods = R"([{"chargePeroid":"a","eCharge":"0.8","sCharge":"0.5"},
           {"chargePeroid":"b","eCharge":"0.8","sCharge":"0.4"}])",
       .rows = {{"峰", "", ""}, {"平", "", ""}, {"谷", "0.8", "0.5"}}},
      {.name = "two distinct prices leave peak empty",
       .periods = R"([{"chargePeroid":"a","eCharge":"0.4","sCharge":"0.1"},
           {"chargePeroid":"b","eCharge":"0.7","sCharge":"0.2"}])",
       .rows = {{"峰", "", ""}, {"平", "0.7", "0.2"}, {"谷", "0.4", "0.1"}}},
      {.name = "three prices go peak, flat, valley from the last seen",
       .periods = R"([{"chargePeroid":"a","eCharge":"0.3","sCharge":"0.1"},
           {"chargePeroid":"b","eCharge":"0.6","sCharge":"0.2"},
           {"chargePeroid":"c","eCharge":"0.9","sCharge":"0.3"}])",
       .rows = {{"峰", "0.9", "0.3"}, {"平", "0.6", "0.2"}, {"谷", "0.3", "0.1"}}},
      {.name = "a repeated price keeps the fee of its first period",
       .periods = R"([{"chargePeroid":"a","eCharge":"0.5","sCharge":"0.8"},
           {"chargePeroid":"b","eCharge":"1.0","sCharge":"0.7"},
           {"chargePeroid":"c","eCharge":"0.5","sCharge":"0.1"},
           {"chargePeroid":"d","eCharge":"1.2","sCharge":"0.6"}])",
       .rows = {{"峰", "1.2", "0.6"}, {"平", "1.0", "0.7"}, {"谷", "0.5", "0.8"}}},
      {.name = "prices after the third are not shown",
       .periods = R"([{"eCharge":"0.3","sCharge":"0.8"},{"eCharge":"0.6","sCharge":"0.8"},
           {"eCharge":"0.9","sCharge":"0.8"},{"eCharge":"1.5","sCharge":"0.8"}])",
       .rows = {{"峰", "0.9", "0.8"}, {"平", "0.6", "0.8"}, {"谷", "0.3", "0.8"}}},
      {.name = "numbers are shown as their text",
       .periods = R"([{"chargePeroid":"a","eCharge":0.3,"sCharge":0.8},
           {"chargePeroid":"b","eCharge":0.6,"sCharge":1},
           {"chargePeroid":"c","eCharge":0.9,"sCharge":0.8}])",
       .rows = {{"峰", "0.9", "0.8"}, {"平", "0.6", "1"}, {"谷", "0.3", "0.8"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tariffRows(parse(c.periods)), c.rows);
  }
}

}  // namespace
}  // namespace velmorta
