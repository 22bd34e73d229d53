#pragma once

#include <atomic>
#include <memory>

namespace foundation {

// Seconds on a monotonic time line. The app runs on the real clock, a scripted run on a
// SkippingClock; tests use a ManualClock that only moves when RunLoop::advance() moves it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
  virtual bool isManual() const { return false; }
};

// A clock that RunLoop::advance moves ahead over the waits between the items it runs.
class JumpingClock : public Clock {
 public:
  // Moves the clock ahead to `time`; a time not after now changes nothing.
  virtual void jumpTo(double time) = 0;
};

class RealClock final : public Clock {
 public:
  double now() const override;
};

// The real clock plus the time skipped so far: a scripted run jumps over the waits in which the
// app has nothing to do (RunLoop::advance), while real time still passes as it does.
class SkippingClock final : public JumpingClock {
 public:
  double now() const override { return real_.now() + skipped_.load(); }
  void jumpTo(double time) override;
  double skipped() const { return skipped_.load(); }

 private:
  RealClock real_;
  std::atomic<double> skipped_{0};
};

class ManualClock final : public JumpingClock {
 public:
  explicit ManualClock(double start = 0.0) : now_(start) {}
  double now() const override { return now_.load(); }
  bool isManual() const override { return true; }
  void set(double t) { now_.store(t); }
  void jumpTo(double time) override {
    if (time > now_.load()) now_.store(time);
  }

 private:
  std::atomic<double> now_;
};

}  // namespace foundation
