#pragma once

#include <atomic>
#include <memory>

namespace foundation {

// Seconds on a monotonic time line. The app runs on the real clock; tests use a ManualClock that
// only moves when RunLoop::advance() moves it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
  virtual bool isManual() const { return false; }
};

class RealClock final : public Clock {
 public:
  double now() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double start = 0.0) : now_(start) {}
  double now() const override { return now_.load(); }
  bool isManual() const override { return true; }
  void set(double t) { now_.store(t); }

 private:
  std::atomic<double> now_;
};

}  // namespace foundation
