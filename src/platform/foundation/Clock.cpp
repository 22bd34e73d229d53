/*
 * Reads the steady clock as seconds and moves a SkippingClock ahead by forward jumps only.
 */
#include "platform/foundation/Clock.h"

#include <chrono>

namespace foundation {

double RealClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SkippingClock::jumpTo(double time) {
  const double seconds = time - now();
  // A target at or before now adds nothing.
  if (seconds > 0) skipped_.fetch_add(seconds);
}

}  // namespace foundation
