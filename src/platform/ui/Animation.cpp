#include "platform/ui/Animation.h"

#include <algorithm>
#include <tuple>

#include "platform/foundation/RunLoop.h"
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

struct State {
  std::vector<std::shared_ptr<Running>> running;
  std::vector<Running*> recording;
  std::vector<Animation::Record> history;
  std::uint64_t epoch = 0;
};

State& state() {
  static State s;
  return s;
}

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

}  // namespace

void Animation::run(const Record& record, const std::function<void()>& animations,
                    std::function<void(bool finished)> completion) {
  auto animation = std::make_shared<Running>();
  animation->completion = std::move(completion);
  state().recording.push_back(animation.get());
  if (animations) animations();
  state().recording.pop_back();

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

void Animation::noteChange(const std::shared_ptr<View>& view, int property) {
  if (state().recording.empty() || !view) return;
  Running* current = state().recording.back();
  Key key{view, view.get(), property};
  for (const auto& existing : current->keys) {
    if (sameKey(existing, key)) return;
  }
  current->keys.push_back(std::move(key));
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
}

}  // namespace ui
