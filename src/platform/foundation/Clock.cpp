#include "platform/foundation/Clock.h"

#include <chrono>

namespace foundation {

double RealClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SkippingClock::skip(double seconds) {
  if (!(seconds > 0)) return;
  double skipped = skipped_.load();
  while (!skipped_.compare_exchange_weak(skipped, skipped + seconds)) {
  }
}

}  // namespace foundation
