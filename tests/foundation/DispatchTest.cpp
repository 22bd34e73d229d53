#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ManualLoopFixture.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"

namespace foundation {
namespace {

class ManualDispatchTest : public ManualLoopFixture {};

// The shape of a verification-code countdown: a one-second timer on the global queue whose ticks
// update a button on the main queue.
TEST_F(ManualDispatchTest, OneSecondTimerTicksEachSecondWithItsMainQueueWorkDone) {
  struct Shown {
    std::string title;
    double at;
  };
  std::vector<Shown> shown;
  int counter = 60;
  int ticks = 0;
  auto timer = DispatchTimer::create(globalQueue());
  timer->setTimer(0, 1, 0);
  timer->setEventHandler([&, raw = timer.get()] {
    ++ticks;
    if (counter < 1) {
      raw->cancel();
      mainQueue().async([&] { shown.push_back({"end", loop.now()}); });
    } else {
      std::string title = std::to_string(counter - 1);
      mainQueue().async([&, title] { shown.push_back({title, loop.now()}); });
      --counter;
    }
  });
  timer->resume();

  loop.advance(0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "59");

  loop.advance(59);
  ASSERT_EQ(shown.size(), 60u);
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i].title, std::to_string(59 - i));
    EXPECT_DOUBLE_EQ(shown[i].at, i);
  }

  loop.advance(1);
  ASSERT_EQ(shown.size(), 61u);
  EXPECT_EQ(shown.back().title, "end");
  EXPECT_TRUE(timer->isCancelled());

  loop.advance(30);
  EXPECT_EQ(ticks, 61);
  EXPECT_EQ(shown.size(), 61u);
  EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST_F(ManualDispatchTest, CancelStopsEvenATickAlreadyQueuedAndReleasesTheHandler) {
  std::vector<std::string> ticks;
  auto first = DispatchTimer::create(globalQueue());
  auto second = DispatchTimer::create(globalQueue());
  auto target = std::make_shared<int>(0);
  std::weak_ptr<int> watch = target;
  first->setTimer(1, 1, 0);
  second->setTimer(1, 1, 0);
  first->setEventHandler([&] {
    ticks.push_back("first@" + std::to_string(static_cast<int>(loop.now())));
    // At 2 s the second timer's tick for the same instant is already queued behind this one.
    if (loop.now() >= 2) second->cancel();
  });
  second->setEventHandler([&, target] {
    (void)target;
    ticks.push_back("second@" + std::to_string(static_cast<int>(loop.now())));
  });
  first->resume();
  second->resume();
  target.reset();

  loop.advance(2);
  EXPECT_EQ(ticks, (std::vector<std::string>{"first@1", "second@1", "first@2"}));
  EXPECT_TRUE(watch.expired());

  first->cancel();
  loop.advance(5);
  EXPECT_EQ(ticks.size(), 3u);
}

// Tenths of a second have no exact binary form, so fire times and clock targets that are sums of
// them drift apart by a rounding error; a tick must still count as due at the second it belongs to.
TEST_F(ManualDispatchTest, TenthOfASecondTimersTickTenTimesInEverySecond) {
  int timerTicks = 0;
  auto timer = Timer::scheduled(0.1, true, [&](Timer&) { ++timerTicks; });
  int sourceTicks = 0;
  auto source = DispatchTimer::create(globalQueue());
  source->setTimer(0.1, 0.1, 0);
  source->setEventHandler([&] { ++sourceTicks; });
  source->resume();
  bool chained = false;
  loop.postAfter(0.2, [&] { loop.postAfter(0.1, [&] { chained = true; }); });

  loop.advance(0.3);
  EXPECT_TRUE(chained);
  loop.advance(0.7);
  for (int second = 1; second <= 60; ++second) {
    SCOPED_TRACE(second);
    EXPECT_EQ(timerTicks, 10 * second);
    EXPECT_EQ(sourceTicks, 10 * second);
    loop.advance(1);
  }
  timer->invalidate();
  source->cancel();
}

TEST_F(ManualDispatchTest, QueuesFollowTheManualClock) {
  std::vector<std::string> order;
  globalQueue().after(2, [&] { order.push_back("global+2"); });
  mainQueue().after(1, [&] { order.push_back("main+1"); });
  globalQueue().async([&] { order.push_back("global"); });
  mainQueue().async([&] { order.push_back("main"); });

  loop.advance(1.9);
  EXPECT_EQ(order, (std::vector<std::string>{"global", "main", "main+1"}));
  loop.advance(0.1);
  EXPECT_EQ(order.back(), "global+2");
}

TEST(RealDispatchTest, GlobalWorkRunsOffTheMainThreadAndReportsBackOnTheMainQueue) {
  RunLoop& loop = RunLoop::main();
  loop.setClock(std::make_shared<RealClock>());
  loop.reset();
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> offMain{false};
  int reportedOnMain = 0;
  auto timer = DispatchTimer::create(globalQueue());
  std::atomic<int> ticks{0};
  timer->setTimer(0, 0.005, 0);
  timer->setEventHandler([&] {
    if (std::this_thread::get_id() != mainThread) offMain = true;
    if (++ticks == 3) timer->cancel();
    mainQueue().async([&] {
      if (std::this_thread::get_id() == mainThread) ++reportedOnMain;
    });
  });
  timer->resume();
  EXPECT_TRUE(loop.runUntil([&] { return reportedOnMain == 3; }, 10.0));
  timer->cancel();
  EXPECT_TRUE(offMain);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace foundation
