#pragma once

#include <functional>
#include <string>

namespace foundation {

// Formats the local date with a pattern of the platform's letters (yyyy/YYYY, MM, dd, HH, mm, ss).
// "Today" is injectable so tests do not depend on the calendar.
class DateFormatter {
 public:
  explicit DateFormatter(std::string pattern) : pattern_(std::move(pattern)) {}
  std::string stringFromEpoch(double secondsSinceEpoch) const;
  std::string stringForNow() const;

  using NowFunction = std::function<double()>;    // seconds since the epoch
  static void setNowForTesting(NowFunction now);  // empty: the real time

 private:
  std::string pattern_;
};

}  // namespace foundation
