#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace velmorta::standin {

using TimePoint = std::chrono::system_clock::time_point;

// Where the service reads the time. Tests hand in a clock they move by hand so that a charge
// grows without waiting.
using Clock = std::function<TimePoint()>;

Clock systemClock();

// Times are shown as the service's home city sees them (UTC+8, no daylight saving), whatever
// the zone of the machine that runs the service.
std::string localTimeText(TimePoint time, const char* format);
int localMinuteOfDay(TimePoint time);

}  // namespace velmorta::standin
