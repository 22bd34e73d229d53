#include "platform/render/FrameTime.h"

#include "platform/foundation/RunLoop.h"

namespace render {
namespace {

// Frames are drawn on the main thread only.
struct Current {
  bool active = false;
  double now = 0;
  bool motion = false;
};

Current& current() {
  static Current c;
  return c;
}

}  // namespace

double FrameTime::now() {
  return current().active ? current().now : foundation::RunLoop::main().now();
}

void FrameTime::noteMotion() {
  current().motion = true;
}

FrameTime::Scope::Scope() : now_(FrameTime::now()), outer_(!current().active) {
  if (!outer_) return;
  current() = {true, now_, false};
}

FrameTime::Scope::~Scope() {
  if (outer_) current().active = false;
}

bool FrameTime::Scope::sawMotion() const {
  return current().motion;
}

}  // namespace render
