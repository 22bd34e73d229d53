#include "platform/foundation/ProcessState.h"

#include <algorithm>

namespace foundation {

ProcessState::Registrar::Registrar(Stage stage, Reset reset) {
  shared().add(stage, reset);
}

ProcessState& ProcessState::shared() {
  // Never destroyed: registrars of other files join while static objects are still being made.
  static ProcessState* state = new ProcessState();
  return *state;
}

void ProcessState::add(Stage stage, Reset reset) {
  if (reset) entries_.push_back(Entry{stage, reset});
}

void ProcessState::reset() const {
  std::vector<Entry> ordered = entries_;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Entry& a, const Entry& b) { return a.stage < b.stage; });
  for (const Entry& entry : ordered) entry.reset();
}

void ProcessState::reset(Stage stage) const {
  for (const Entry& entry : entries_) {
    if (entry.stage == stage) entry.reset();
  }
}

}  // namespace foundation
