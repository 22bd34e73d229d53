#include "platform/ui/Animation.h"

#include <algorithm>
#include <tuple>

#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/View.h"

namespace ui {
namespace {

constexpr std::size_t kHistoryLimit = 1024;

struct Key {
  std::weak_ptr<View> view;
  const View* address;
  int property;
};

struct Running {
  std::vector<Key> keys;
  std::function<void(bool)> completion;
  bool done = false;
};

// An animation block being run: the animation it records for (none for a presentation-only
// change) and what each view it changed showed before.
struct Recording {
  Running* animation = nullptr;
  std::vector<std::pair<std::weak_ptr<View>, AnimatableValues>> before;
};

struct State {
  std::vector<std::shared_ptr<Running>> running;
  std::vector<Recording> recording;
  std::vector<Animation::Record> history;
  std::uint64_t epoch = 0;
};

State& state() {
  static State s;
  return s;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::Values,
                                                    &Animation::reset);

bool sameKey(const Key& a, const Key& b) {
  return a.address == b.address && a.property == b.property && !a.view.expired() &&
         !b.view.expired();
}

void forget(const Running* animation) {
  auto& running = state().running;
  running.erase(std::remove_if(running.begin(), running.end(),
                               [&](const auto& r) { return r.get() == animation; }),
                running.end());
}

void finish(const std::shared_ptr<Running>& animation, bool finished, bool later) {
  if (animation->done) return;
  animation->done = true;
  forget(animation.get());
  auto completion = std::move(animation->completion);
  if (!completion) return;
  if (later) {
    std::uint64_t epoch = state().epoch;
    foundation::RunLoop::main().post([completion = std::move(completion), finished, epoch] {
      if (epoch == state().epoch) completion(finished);
    });
  } else {
    completion(finished);
  }
}

// Runs `changes`, then has the picture of every view they changed move from what it showed before
// to its new values. Views outside a window (one being built) show their new values at once, as
// on the phone, unless `anyView`; a part a view draws (a button's image) is in its owner's window.
void recordChanges(Running* animation, const std::function<void()>& changes, double delay,
                   double duration, const AnimationCurve& curve, bool anyView) {
  state().recording.push_back(Recording{animation, {}});
  if (changes) changes();
  Recording done = std::move(state().recording.back());
  state().recording.pop_back();
  if (duration <= 0) return;
  const double start = foundation::RunLoop::main().now() + std::max(0.0, delay);
  for (const auto& [weak, before] : done.before) {
    auto view = weak.lock();
    if (!view || (!anyView && !view->drawingWindow())) continue;
    Presentation::animate(view, before, AnimatableValues::of(*view), start, duration, curve);
  }
}

AnimationCurve curveOf(const Animation::Record& record) {
  return record.spring ? AnimationCurve::spring(record.dampingRatio, record.initialVelocity)
                       : AnimationCurve::fromOptions(record.options);
}

}  // namespace

void Animation::run(const Record& record, const std::function<void()>& animations,
                    std::function<void(bool finished)> completion) {
  auto animation = std::make_shared<Running>();
  animation->completion = std::move(completion);
  recordChanges(animation.get(), animations, record.delay, record.duration, curveOf(record), false);

  // A later animation of the same property takes over: the earlier one ends unfinished.
  auto others = state().running;
  for (const auto& other : others) {
    bool overlaps = std::any_of(other->keys.begin(), other->keys.end(), [&](const Key& key) {
      return std::any_of(animation->keys.begin(), animation->keys.end(),
                         [&](const Key& mine) { return sameKey(key, mine); });
    });
    if (overlaps) finish(other, false, true);
  }

  Record done = record;
  done.changes = animation->keys.size();
  // Views that animate for as long as they live (a scan line) must not grow the record forever.
  auto& history = state().history;
  if (history.size() >= kHistoryLimit)
    history.erase(history.begin(), history.begin() + kHistoryLimit / 2);
  history.push_back(done);
  state().running.push_back(animation);
  std::uint64_t epoch = state().epoch;
  foundation::RunLoop::main().postAfter(std::max(0.0, record.delay + record.duration),
                                        [animation, epoch] {
                                          if (epoch == state().epoch)
                                            finish(animation, true, false);
                                        });
}

void Animation::present(double duration, unsigned options, const std::function<void()>& changes) {
  recordChanges(nullptr, changes, 0, duration, AnimationCurve::fromOptions(options), true);
}

void Animation::noteChange(const std::shared_ptr<View>& view, int property) {
  if (state().recording.empty() || !view) return;
  Recording& current = state().recording.back();
  // Noted before the change takes effect: what the view shows until the animation moves it.
  const bool seen = std::any_of(current.before.begin(), current.before.end(),
                                [&](const auto& entry) { return entry.first.lock() == view; });
  if (!seen) current.before.emplace_back(view, AnimatableValues::of(*view));
  if (!current.animation) return;
  Key key{view, view.get(), property};
  for (const auto& existing : current.animation->keys) {
    if (sameKey(existing, key)) return;
  }
  current.animation->keys.push_back(std::move(key));
}

bool Animation::isRecording() {
  return !state().recording.empty();
}

std::size_t Animation::runningCount() {
  return state().running.size();
}

const std::vector<Animation::Record>& Animation::history() {
  return state().history;
}

void Animation::reset() {
  ++state().epoch;
  state().running.clear();
  state().history.clear();
  Presentation::reset();
}

}  // namespace ui
