#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"

namespace foundation {

class RunLoop;

// A timer on the main run loop. A repeating timer holds its callback (and whatever the callback
// captures) until it is invalidated, as on the phone.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Callback = std::function<void(Timer&)>;

  // Schedules on the main run loop. An interval of zero or less becomes 0.1 ms.
  static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback);

  // Runs the callback now; a one-shot timer is then invalidated, a repeating one keeps its
  // schedule.
  void fire();
  // Stops the timer and releases its callback. Safe from inside the callback.
  void invalidate();
  bool isValid() const { return valid_; }
  double interval() const { return interval_; }
  bool repeats() const { return repeats_; }

  Timer(double interval, bool repeats, Callback callback);

 private:
  friend class RunLoop;
  double interval_;
  bool repeats_;
  bool valid_ = true;
  Callback callback_;
  std::uint64_t generation_ = 0;
};

// The main run loop: owns the main queue (work posted from any thread), delayed work and timers.
// Under a manual clock, time moves only through advance(), which runs everything that falls due in
// time order (same instant: in scheduling order).
class RunLoop {
 public:
  static RunLoop& main();

  // Pending work keeps its distance from "now" on the new time line.
  void setClock(std::shared_ptr<Clock> clock);
  const Clock& clock() const { return *clock_; }
  // These, post() and postAfter() are thread-safe.
  double now() const;
  bool usesManualClock() const;

  void post(std::function<void()> fn);
  void postAfter(double seconds, std::function<void()> fn);

  void addTimer(const std::shared_ptr<Timer>& timer);

  // Runs everything that is due now (including work that becomes due while running). Returns
  // whether anything ran; `onlyBackground`, when given, tells whether all that ran was steady
  // background activity (see nextDueTime), which a window need not redraw for unless it changed
  // what is shown.
  bool runPending(bool* onlyBackground = nullptr);

  // Moves time forward by `seconds`, running each item as its time comes. A JumpingClock jumps
  // over the waits between items instead of sleeping through them: a manual clock always, a
  // skipping clock while `mayJump` holds (none: always), which tells that no work is on its way
  // from another thread; otherwise it waits for real. Real clock: the same as runFor().
  void advance(double seconds, const std::function<bool()>& mayJump = {});

  // Runs the loop (waiting for posted work) for `seconds` of clock time.
  void runFor(double seconds);

  // A main-thread sleep: nothing runs meanwhile. Under a manual clock it moves time by `seconds`;
  // work that fell due runs, late, the next time the loop runs. Other clocks sleep for real.
  void sleep(double seconds);

  // Runs until `predicate` holds or `realTimeLimit` seconds of wall time have passed, waiting for
  // work posted from other threads. Everything due is run before the predicate is asked. Under a
  // manual clock this only runs due work and posted work; time does not move. Returns the result of
  // the predicate.
  bool runUntil(const std::function<bool()>& predicate, double realTimeLimit = 5.0);

  // Drops every pending item and timer (between tests); dropped timers are invalidated.
  void reset();

  std::size_t pendingCount() const;

  // Called, on whichever thread schedules, each time work or a timer is scheduled: a loop that
  // also waits on something else (the desktop window's events) wakes to run it. Null: none.
  void setWakeHandler(std::function<void()> handler);
  // The clock time at which the earliest pending item of any kind falls due, background work and
  // repeating timers included (when a waiting loop must run again); nothing when none is pending.
  std::optional<double> nextWakeTime() const;

  // The clock time at which the earliest pending work falls due, or nothing when none is pending.
  // Steady background activity is left out: repeating timers, and the work that their callbacks
  // schedule (a scan line's animation steps), as it never comes to an end that is worth waiting
  // for. Lets a driver run just as long as the work that input started.
  std::optional<double> nextDueTime() const;

 private:
  RunLoop();
  struct Item {
    double due;
    std::uint64_t seq;
    std::function<void()> fn;
    std::shared_ptr<Timer> timer;  // set for timer items instead of `fn`
    std::uint64_t generation = 0;
    // A repeating timer's fire, or work scheduled while one ran (see nextDueTime).
    bool background = false;
  };
  friend class Timer;
  void schedule(double delay, std::function<void()> fn);
  void scheduleTimer(double due, const std::shared_ptr<Timer>& timer);
  void removeTimer(const Timer* timer);
  // Takes the earliest item due at `now` (the clock's current time when not given).
  bool popDue(std::optional<double> now, Item& out);
  void run(Item& item);
  void fireTimer(Item& item);
  void waitForWork(double maxSeconds);
  std::shared_ptr<ManualClock> manualClock() const;
  std::shared_ptr<JumpingClock> jumpingClock() const;

  std::shared_ptr<Clock> clock_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::shared_ptr<const std::function<void()>> wakeHandler_;
  std::vector<Item> heap_;
  std::uint64_t seq_ = 0;
};

}  // namespace foundation
