/*
 * Supplies the wall clock and formats times in a fixed UTC+8 zone, by shifting the seconds eight
 * hours and then reading them as UTC.
 */
#include "ServiceClock.h"

#include <ctime>

namespace velmorta::standin {

namespace {

constexpr std::time_t kLocalOffsetSeconds = 8 * 3600;

std::tm localParts(TimePoint time) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(time) + kLocalOffsetSeconds;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  return parts;
}

}  // namespace

Clock systemClock() {
  return [] { return std::chrono::system_clock::now(); };
}

std::string localTimeText(TimePoint time, const char* format) {
  std::tm parts = localParts(time);
  char buffer[64];
  size_t length = std::strftime(buffer, sizeof buffer, format, &parts);
  return std::string(buffer, length);
}

// 0 to 1439; 05:30 UTC is 13:30 here, so 810.
int localMinuteOfDay(TimePoint time) {
  std::tm parts = localParts(time);
  return parts.tm_hour * 60 + parts.tm_min;
}

}  // namespace velmorta::standin
