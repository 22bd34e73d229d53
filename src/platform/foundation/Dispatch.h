#pragma once

#include <functional>
#include <memory>

namespace foundation {

// Queues in the style of the phone platform. The main queue is the main RunLoop. The global queue
// runs work on a background thread on the real clock; under a manual clock it runs it on the run
// loop's time line, so tests stay deterministic.
class DispatchQueue {
 public:
  virtual ~DispatchQueue() = default;
  virtual void async(std::function<void()> fn) = 0;
  virtual void after(double seconds, std::function<void()> fn) = 0;
};

DispatchQueue& mainQueue();
DispatchQueue& globalQueue();

// A repeating timer source on the global queue (the platform's dispatch timer). Ticks never
// overlap; ticks missed while the queue was busy collapse into one. Once resumed, the source keeps
// itself (and its handler, with whatever the handler holds) alive until it is cancelled.
class DispatchTimer : public std::enable_shared_from_this<DispatchTimer> {
 public:
  static std::shared_ptr<DispatchTimer> create(DispatchQueue& queue);

  // First fire `start` seconds after resume(), then every `interval` seconds (zero or less: once).
  // Called on a running timer, it starts the schedule over from now. The leeway is accepted and
  // not used: ticks are always on time.
  void setTimer(double start, double interval, double leeway);
  void setEventHandler(std::function<void()> handler);
  void resume();
  // Ticks already queued do nothing after this (one under way on another thread finishes); the
  // handler is released. Safe from inside the handler and from any thread.
  void cancel();
  bool isCancelled() const;

  struct State;
  explicit DispatchTimer(DispatchQueue& queue);

 private:
  void scheduleNext(double delay);
  DispatchQueue& queue_;
  std::shared_ptr<State> state_;
};

}  // namespace foundation
