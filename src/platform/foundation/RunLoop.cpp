#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "platform/foundation/ProcessState.h"

namespace foundation {

namespace {

using WallClock = std::chrono::steady_clock;

// The phone never lets a timer fire more often than this.
constexpr double kMinimumTimerInterval = 0.0001;

// Fire times and manual-clock targets are sums of decimal fractions (0.1 s ticks, 0.3 s delays)
// that binary floating point cannot hold exactly, so the same moment reached by different sums can
// differ in the last bit. Work this close to a moment counts as due at it.
constexpr double kDueTolerance = 1e-9;

bool isDue(double due, double now) {
  return due <= now + kDueTolerance;
}

// How often a wait for a condition that other threads change looks at it again.
constexpr double kPredicatePollInterval = 0.005;

// Set on the main thread while a background item (see RunLoop::nextDueTime) runs, so that what it
// schedules counts as background too.
thread_local bool runningBackgroundWork = false;

WallClock::time_point wallDeadline(double seconds) {
  seconds = std::clamp(seconds, 0.0, 1e7);
  return WallClock::now() +
         std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

// Timer ------------------------------------------------------------------------------------------

Timer::Timer(double interval, bool repeats, Callback callback)
    : interval_(interval > 0 ? interval : kMinimumTimerInterval),
      repeats_(repeats),
      callback_(std::move(callback)) {}

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Callback callback) {
  auto timer = std::make_shared<Timer>(interval, repeats, std::move(callback));
  RunLoop::main().addTimer(timer);
  return timer;
}

void Timer::fire() {
  if (!valid_) return;
  auto self = weak_from_this().lock();
  // A copy, so the callback may invalidate (and so release) the timer's own.
  Callback callback = callback_;
  if (callback) callback(*this);
  if (!repeats_) invalidate();
}

void Timer::invalidate() {
  if (!valid_) return;
  auto self = weak_from_this().lock();
  valid_ = false;
  Callback released = std::move(callback_);
  callback_ = nullptr;
  RunLoop::main().removeTimer(this);
  // `released` (and whatever it captured) goes here, outside any lock.
}

// RunLoop ----------------------------------------------------------------------------------------

namespace {

// Earliest due first; the same instant in scheduling order. std::*_heap keeps the "largest" on top,
// so "less" here means "runs later".
template <class Item>
bool runsLater(const Item& a, const Item& b) {
  if (a.due != b.due) return a.due > b.due;
  return a.seq > b.seq;
}

}  // namespace

RunLoop& RunLoop::main() {
  // Never destroyed: worker threads may still post while the process exits.
  static RunLoop* loop = new RunLoop();
  return *loop;
}

const ProcessState::Registrar registrar(ProcessState::Stage::MainQueue,
                                        [] { RunLoop::main().reset(); });

RunLoop::RunLoop() : clock_(std::make_shared<RealClock>()) {}

void RunLoop::setClock(std::shared_ptr<Clock> clock) {
  if (!clock) return;
  std::lock_guard lock(mutex_);
  const double shift = clock->now() - clock_->now();
  for (Item& item : heap_) item.due += shift;
  clock_ = std::move(clock);
  wake_.notify_all();
}

double RunLoop::now() const {
  std::lock_guard lock(mutex_);
  return clock_->now();
}

bool RunLoop::usesManualClock() const {
  std::lock_guard lock(mutex_);
  return clock_->isManual();
}

std::shared_ptr<ManualClock> RunLoop::manualClock() const {
  std::lock_guard lock(mutex_);
  if (!clock_->isManual()) return nullptr;
  return std::dynamic_pointer_cast<ManualClock>(clock_);
}

void RunLoop::post(std::function<void()> fn) {
  if (fn) schedule(0, std::move(fn));
}

void RunLoop::postAfter(double seconds, std::function<void()> fn) {
  if (fn) schedule(std::max(0.0, seconds), std::move(fn));
}

void RunLoop::schedule(double delay, std::function<void()> fn) {
  std::shared_ptr<const std::function<void()>> handler;
  {
    std::lock_guard lock(mutex_);
    heap_.push_back(
        Item{clock_->now() + delay, seq_++, std::move(fn), nullptr, 0, runningBackgroundWork});
    std::push_heap(heap_.begin(), heap_.end(), runsLater<Item>);
    wake_.notify_all();
    handler = wakeHandler_;
  }
  if (handler) (*handler)();
}

void RunLoop::setWakeHandler(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  wakeHandler_ =
      handler ? std::make_shared<const std::function<void()>>(std::move(handler)) : nullptr;
}

std::optional<double> RunLoop::nextWakeTime() const {
  std::lock_guard lock(mutex_);
  if (heap_.empty()) return std::nullopt;
  return heap_.front().due;
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer) {
  if (!timer || !timer->valid_) return;
  removeTimer(timer.get());
  scheduleTimer(now() + timer->interval_, timer);
}

void RunLoop::scheduleTimer(double due, const std::shared_ptr<Timer>& timer) {
  std::shared_ptr<const std::function<void()>> handler;
  {
    std::lock_guard lock(mutex_);
    heap_.push_back(Item{due, seq_++, nullptr, timer, ++timer->generation_,
                         timer->repeats_ || runningBackgroundWork});
    std::push_heap(heap_.begin(), heap_.end(), runsLater<Item>);
    wake_.notify_all();
    handler = wakeHandler_;
  }
  if (handler) (*handler)();
}

void RunLoop::removeTimer(const Timer* timer) {
  std::vector<Item> removed;
  {
    std::lock_guard lock(mutex_);
    auto keep = std::partition(heap_.begin(), heap_.end(),
                               [timer](const Item& item) { return item.timer.get() != timer; });
    if (keep == heap_.end()) return;
    std::move(keep, heap_.end(), std::back_inserter(removed));
    heap_.erase(keep, heap_.end());
    std::make_heap(heap_.begin(), heap_.end(), runsLater<Item>);
  }
}

bool RunLoop::popDue(std::optional<double> now, Item& out) {
  std::lock_guard lock(mutex_);
  if (heap_.empty() || !isDue(heap_.front().due, now.value_or(clock_->now()))) return false;
  std::pop_heap(heap_.begin(), heap_.end(), runsLater<Item>);
  out = std::move(heap_.back());
  heap_.pop_back();
  return true;
}

void RunLoop::run(Item& item) {
  const bool outer = std::exchange(runningBackgroundWork, item.background);
  if (item.timer) {
    fireTimer(item);
  } else if (item.fn) {
    item.fn();
  }
  // Captures are released here, before the next item runs.
  item = Item{};
  runningBackgroundWork = outer;
}

void RunLoop::fireTimer(Item& item) {
  Timer& timer = *item.timer;
  if (!timer.valid_ || timer.generation_ != item.generation) return;
  Timer::Callback callback = timer.callback_;
  if (callback) callback(timer);
  if (!timer.valid_ || timer.generation_ != item.generation) return;
  if (!timer.repeats_) {
    timer.invalidate();
    return;
  }
  // The next fire keeps to the original cadence; fires missed while the loop was busy are skipped.
  double next = item.due + timer.interval_;
  const double current = now();
  if (next <= current)
    next += std::ceil((current - next) / timer.interval_ + 1e-9) * timer.interval_;
  scheduleTimer(next, item.timer);
}

bool RunLoop::runPending(bool* onlyBackground) {
  bool ran = false;
  bool background = true;
  Item item;
  while (popDue(std::nullopt, item)) {
    background = background && item.background;
    run(item);
    ran = true;
  }
  if (onlyBackground) *onlyBackground = ran && background;
  return ran;
}

std::shared_ptr<JumpingClock> RunLoop::jumpingClock() const {
  std::lock_guard lock(mutex_);
  return std::dynamic_pointer_cast<JumpingClock>(clock_);
}

void RunLoop::advance(double seconds, const std::function<bool()>& mayJump) {
  auto clock = jumpingClock();
  if (!clock) {
    runFor(seconds);
    return;
  }
  const double target = clock->now() + std::max(0.0, seconds);
  // On a manual clock nothing else moves time, so waiting could never end.
  const bool waitsForOthers = mayJump && !clock->isManual();
  Item item;
  for (;;) {
    // The clock shows each item's own time while it runs, never one past the target.
    if (popDue(std::nullopt, item)) {
      clock->jumpTo(std::min(item.due, target));
      run(item);
      continue;
    }
    const double current = clock->now();
    if (current >= target) return;
    const double next = std::min(target, nextWakeTime().value_or(target));
    if (!waitsForOthers || mayJump()) {
      clock->jumpTo(next);
    } else {
      waitForWork(std::min(next - current, kPredicatePollInterval));
    }
  }
}

void RunLoop::runFor(double seconds) {
  if (usesManualClock()) {
    advance(seconds);
    return;
  }
  const double end = now() + std::max(0.0, seconds);
  Item item;
  for (;;) {
    const double current = now();
    if (current >= end) return;
    if (popDue(current, item)) {
      run(item);
      continue;
    }
    waitForWork(end - current);
  }
}

void RunLoop::sleep(double seconds) {
  if (seconds <= 0) return;
  if (auto manual = manualClock()) {
    manual->set(manual->now() + seconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, double realTimeLimit) {
  const auto deadline = wallDeadline(realTimeLimit);
  Item item;
  for (;;) {
    while (WallClock::now() < deadline && popDue(std::nullopt, item)) run(item);
    if (predicate()) return true;
    const auto left = deadline - WallClock::now();
    if (left <= WallClock::duration::zero()) return false;
    // The predicate may watch state that other threads change without posting here, so look
    // again every few milliseconds even when no work arrives.
    waitForWork(std::min(std::chrono::duration<double>(left).count(), kPredicatePollInterval));
  }
}

void RunLoop::waitForWork(double maxSeconds) {
  const auto deadline = wallDeadline(maxSeconds);
  std::unique_lock lock(mutex_);
  for (;;) {
    const double current = clock_->now();
    if (!heap_.empty() && isDue(heap_.front().due, current)) return;
    auto until = deadline;
    if (!clock_->isManual() && !heap_.empty()) {
      until = std::min(until, wallDeadline(heap_.front().due - current));
    }
    if (until <= WallClock::now()) {
      if (until == deadline) return;
      continue;
    }
    wake_.wait_until(lock, until);
    if (WallClock::now() >= deadline) return;
  }
}

void RunLoop::reset() {
  // Destroying dropped work may post more (a destructor that posts); a few rounds catch that.
  for (int round = 0; round < 8; ++round) {
    std::vector<Item> dropped;
    {
      std::lock_guard lock(mutex_);
      if (heap_.empty()) return;
      dropped.swap(heap_);
    }
    for (Item& item : dropped) {
      if (item.timer && item.timer->valid_ && item.timer->generation_ == item.generation) {
        item.timer->valid_ = false;
        item.timer->callback_ = nullptr;
      }
    }
  }
}

std::size_t RunLoop::pendingCount() const {
  std::lock_guard lock(mutex_);
  return heap_.size();
}

std::optional<double> RunLoop::nextDueTime() const {
  std::lock_guard lock(mutex_);
  std::optional<double> next;
  for (const Item& item : heap_) {
    if (!item.background && (!next || item.due < *next)) next = item.due;
  }
  return next;
}

}  // namespace foundation
