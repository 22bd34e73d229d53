/*
 * Provides the two dispatch queues and a repeating timer built on them. The main queue posts to
 * the main run loop. The global queue posts there too when that loop runs on a manual clock, and
 * otherwise hands work to a pool of two background threads fed by one heap ordered by due time and
 * then by submission order. DispatchTimer keeps its schedule in a shared State under a mutex: each
 * arm posts a tick tagged with the current generation, and a tick whose generation no longer
 * matches, or whose timer was cancelled, does nothing. A repeating tick arms the next one itself
 * after its handler has run.
 */
#include "platform/foundation/Dispatch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"

namespace foundation {

namespace {

class MainQueue final : public DispatchQueue {
 public:
  void async(std::function<void()> fn) override { RunLoop::main().post(std::move(fn)); }
  void after(double seconds, std::function<void()> fn) override {
    RunLoop::main().postAfter(seconds, std::move(fn));
  }
};

// Background threads with one timed queue, for the real clock. Work is taken earliest first.
class Workers {
 public:
  static Workers& shared() {
    // Never destroyed: its threads may still be waiting when the process exits.
    static Workers* workers = new Workers();
    return *workers;
  }

  // Negative delays count as zero. The threads are started on the first submission, under the
  // lock, so only one caller creates them.
  void submit(double seconds, std::function<void()> fn) {
    using namespace std::chrono;
    const auto due = steady_clock::now() + duration_cast<steady_clock::duration>(
                                               duration<double>(std::max(0.0, seconds)));
    std::lock_guard lock(mutex_);
    if (threads_.empty()) {
      for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this] { loop(); });
    }
    // The sequence number keeps jobs due at the same instant in the order they were submitted.
    heap_.push_back(Job{due, seq_++, std::move(fn)});
    std::push_heap(heap_.begin(), heap_.end(), later);
    // A waiting thread wakes and checks the front again, which may now be this job if it is due
    // earlier.
    wake_.notify_one();
  }

 private:
  static constexpr int kThreads = 2;
  struct Job {
    std::chrono::steady_clock::time_point due;
    std::uint64_t seq;
    std::function<void()> fn;
  };
  // Reversed comparison for the standard max-heap, so the earliest due job sits at the front; for
  // equal due times, seq 3 comes before seq 5.
  static bool later(const Job& a, const Job& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
  }

  void loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (heap_.empty()) {
        wake_.wait(lock);
        continue;
      }
      if (heap_.front().due > std::chrono::steady_clock::now()) {
        // Wakes at the front job's due time or on a new submission, then checks the heap again
        // from the top.
        wake_.wait_until(lock, heap_.front().due);
        continue;
      }
      std::pop_heap(heap_.begin(), heap_.end(), later);
      Job job = std::move(heap_.back());
      heap_.pop_back();
      // The lock is dropped while the job runs, so other threads and submitters go on meanwhile.
      lock.unlock();
      job.fn();
      // The function and what it captured are destroyed before the lock is taken again.
      job.fn = nullptr;
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Job> heap_;
  std::vector<std::thread> threads_;
  std::uint64_t seq_ = 0;
};

// Under a manual clock the global queue shares the main loop's time line, so a test that advances
// the clock sees background work and the main-queue work it posts in a fixed order.
class GlobalQueue final : public DispatchQueue {
 public:
  void async(std::function<void()> fn) override { after(0, std::move(fn)); }
  void after(double seconds, std::function<void()> fn) override {
    // An empty function is dropped rather than queued.
    if (!fn) return;
    if (RunLoop::main().usesManualClock()) {
      RunLoop::main().postAfter(seconds, std::move(fn));
    } else {
      Workers::shared().submit(seconds, std::move(fn));
    }
  }
};

}  // namespace

DispatchQueue& mainQueue() {
  static MainQueue* queue = new MainQueue();
  return *queue;
}

DispatchQueue& globalQueue() {
  static GlobalQueue* queue = new GlobalQueue();
  return *queue;
}

// DispatchTimer ----------------------------------------------------------------------------------

struct DispatchTimer::State {
  std::mutex mutex;
  DispatchQueue* queue = nullptr;
  std::function<void()> handler;
  double start = 0;
  double interval = 0;  // zero or less: fires once
  double leeway = 0;
  bool resumed = false;
  bool cancelled = false;
  // Bumped whenever the schedule changes, so ticks queued for an older schedule do nothing.
  std::uint64_t generation = 0;
  double nextDue = 0;  // on the main run loop's time line
};

namespace {

void tick(const std::shared_ptr<DispatchTimer::State>& state, std::uint64_t generation);

void arm(const std::shared_ptr<DispatchTimer::State>& state, std::uint64_t generation,
         double nextDue, DispatchQueue& queue) {
  // The delay is measured on the main run loop's clock, even when the queue runs on worker
  // threads.
  const double delay = std::max(0.0, nextDue - RunLoop::main().now());
  queue.after(delay, [state, generation] { tick(state, generation); });
}

void tick(const std::shared_ptr<DispatchTimer::State>& state, std::uint64_t generation) {
  std::function<void()> handler;
  {
    std::lock_guard lock(state->mutex);
    // The handler is copied under the lock and run outside it, so it may call back into the timer.
    if (state->cancelled || state->generation != generation) return;
    handler = state->handler;
  }
  if (handler) handler();
  std::lock_guard lock(state->mutex);
  // A one-shot timer (interval zero or less) stops after its single tick.
  if (state->cancelled || state->generation != generation || state->interval <= 0) return;
  // Keep the cadence; ticks missed while the queue was busy collapse into one.
  double next = state->nextDue + state->interval;
  const double current = RunLoop::main().now();
  // Worked example: interval 1, nextDue 10, handler done at 12.5; next is 11, behind by 1.5, so
  // ceil gives 2 and next becomes 13.
  if (next < current) next += std::ceil((current - next) / state->interval) * state->interval;
  state->nextDue = next;
  arm(state, generation, next, *state->queue);
}

}  // namespace

std::shared_ptr<DispatchTimer> DispatchTimer::create(DispatchQueue& queue) {
  return std::make_shared<DispatchTimer>(queue);
}

DispatchTimer::DispatchTimer(DispatchQueue& queue)
    : queue_(queue), state_(std::make_shared<State>()) {
  state_->queue = &queue_;
}

void DispatchTimer::setTimer(double start, double interval, double leeway) {
  bool rearm = false;
  {
    std::lock_guard lock(state_->mutex);
    state_->start = std::max(0.0, start);
    state_->interval = interval;
    state_->leeway = leeway;
    // Before resume the new schedule is only stored; on a running timer it restarts from now, and
    // the generation bump in scheduleNext drops ticks already queued.
    rearm = state_->resumed && !state_->cancelled;
  }
  if (rearm) scheduleNext(start);
}

void DispatchTimer::setEventHandler(std::function<void()> handler) {
  // Declared before the lock guard, so the old handler is destroyed after the mutex is released.
  std::function<void()> previous;
  std::lock_guard lock(state_->mutex);
  if (state_->cancelled) return;
  previous = std::move(state_->handler);
  state_->handler = std::move(handler);
}

void DispatchTimer::resume() {
  double start = 0;
  {
    std::lock_guard lock(state_->mutex);
    // A timer resumes once; a second resume, or one after cancel, does nothing.
    if (state_->resumed || state_->cancelled) return;
    state_->resumed = true;
    start = state_->start;
  }
  scheduleNext(start);
}

void DispatchTimer::scheduleNext(double delay) {
  std::lock_guard lock(state_->mutex);
  const std::uint64_t generation = ++state_->generation;
  // The start is a delay from now, clamped to zero.
  state_->nextDue = RunLoop::main().now() + std::max(0.0, delay);
  arm(state_, generation, state_->nextDue, queue_);
}

void DispatchTimer::cancel() {
  std::function<void()> released;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->cancelled) return;
    state_->cancelled = true;
    // The generation bump makes any tick already queued return at its first check.
    ++state_->generation;
    released = std::move(state_->handler);
    state_->handler = nullptr;
  }
  // The handler (and whatever it holds) is released here, outside the lock.
}

bool DispatchTimer::isCancelled() const {
  std::lock_guard lock(state_->mutex);
  return state_->cancelled;
}

}  // namespace foundation
