/*
 * Keeps one process-wide record of the frame being drawn: whether one is active, its fixed time
 * and the earliest self-change noted. Scope starts and ends it, and painters read it through now
 * and noteChangeAt. It has no locking.
 */
#include "platform/render/FrameTime.h"

#include "platform/foundation/RunLoop.h"

namespace render {
namespace {

// Frames are drawn on the main thread only.
struct Current {
  bool active = false;
  double now = 0;
  std::optional<double> change;
};

Current& current() {
  static Current c;
  return c;
}

}  // namespace

double FrameTime::now() {
  return current().active ? current().now : foundation::RunLoop::main().now();
}

void FrameTime::noteChangeAt(double time) {
  auto& change = current().change;
  // Only the earliest time is kept.
  if (!change || time < *change) change = time;
}

// Only the outermost scope resets the record.
FrameTime::Scope::Scope() : now_(FrameTime::now()), outer_(!current().active) {
  if (!outer_) return;
  current() = {true, now_, std::nullopt};
}

FrameTime::Scope::~Scope() {
  if (outer_) current().active = false;
}

std::optional<double> FrameTime::Scope::nextChange() const {
  return current().change;
}

}  // namespace render
