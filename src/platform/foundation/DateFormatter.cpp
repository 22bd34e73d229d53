/*
 * Formats a time as local calendar fields by walking the pattern in runs of one repeated letter.
 * Each known letter becomes a zero-padded field as wide as its run, and any other letter is copied
 * as it stands. The current time comes from a function set under a shared mutex, or from the
 * system clock when none is set.
 */
#include "platform/foundation/DateFormatter.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

namespace foundation {

namespace {

struct NowState {
  std::mutex mutex;
  DateFormatter::NowFunction now;
};

NowState& nowState() {
  // Allocated and never freed, so it stays usable during static destruction.
  static NowState* s = new NowState();
  return *s;
}

// Adds leading zeros only, and never cuts a wider value: padded(7, 2) gives "07", padded(2024, 2)
// gives "2024".
std::string padded(long value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

}  // namespace

std::string DateFormatter::stringFromEpoch(double secondsSinceEpoch) const {
  // Floored so that a fractional time falls in its own second, e.g. 59.9 reads as second 59, not
  // 60.
  const std::time_t t = static_cast<std::time_t>(std::floor(secondsSinceEpoch));
  std::tm local{};
  localtime_r(&t, &local);
  std::string out;
  for (std::size_t i = 0; i < pattern_.size();) {
    const char letter = pattern_[i];
    std::size_t run = 1;
    while (i + run < pattern_.size() && pattern_[i + run] == letter) ++run;
    switch (letter) {
      // "YYYY" is the week-based year on the phone, which names the wrong year in the last days of
      // December; both spellings give the calendar year here.
      case 'y':
      case 'Y': {
        const long year = local.tm_year + 1900L;
        // Only a run of two gives the last two digits (2024 gives "24"); a run of one or four
        // gives the whole year.
        out += run == 2 ? padded(year % 100, 2) : padded(year, run);
        break;
      }
      case 'M':
        out += padded(local.tm_mon + 1, run);
        break;
      case 'd':
        out += padded(local.tm_mday, run);
        break;
      case 'H':
        out += padded(local.tm_hour, run);
        break;
      case 'm':
        out += padded(local.tm_min, run);
        break;
      case 's':
        out += padded(local.tm_sec, run);
        break;
      default:
        // Any other letter, such as '-' or ':', is copied as many times as it repeats.
        out.append(run, letter);
        break;
    }
    i += run;
  }
  return out;
}

std::string DateFormatter::stringForNow() const {
  // The function is copied under the lock and called after it is released, so a slow clock
  // function never holds the mutex.
  NowFunction now;
  {
    std::lock_guard lock(nowState().mutex);
    now = nowState().now;
  }
  if (now) return stringFromEpoch(now());
  using namespace std::chrono;
  return stringFromEpoch(duration<double>(system_clock::now().time_since_epoch()).count());
}

void DateFormatter::setNowForTesting(NowFunction now) {
  std::lock_guard lock(nowState().mutex);
  nowState().now = std::move(now);
}

}  // namespace foundation
