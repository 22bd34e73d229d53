/*
 * Tests the run loop on a manual clock: the order in which due work runs, timers and what they
 * keep alive, how steady background work is told apart from work that ends, waking from other
 * threads, and date formatting. RunLoop::main is shared by every test, so tests that swap its
 * clock reset it and put a real clock back when they are done.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ManualLoopFixture.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"

namespace foundation {
namespace {

class ManualRunLoopTest : public ManualLoopFixture {
 protected:
  // Records "label@time" when run.
  std::function<void()> record(const std::string& label) {
    // std::to_string prints six decimals, so 1.5 becomes "1.500000", and substr(0, 3) keeps "1.5".
    return [this, label] { log.push_back(label + "@" + std::to_string(loop.now()).substr(0, 3)); };
  }

  std::vector<std::string> log;
};

TEST_F(ManualRunLoopTest, AdvanceRunsDueWorkInTimeOrderIncludingWorkPostedWhileAdvancing) {
  loop.postAfter(2, [this] {
    record("b")();
    loop.postAfter(0.5, record("b-child"));  // due at 2.5, inside this advance
    loop.postAfter(2, record("b-late"));     // due at 4, after it
  });
  loop.postAfter(1, [this] {
    record("a1")();
    loop.post(record("a1-child"));  // same instant, after everything already scheduled for it
    loop.postAfter(0.5, record("a1-later"));
  });
  loop.postAfter(1, record("a2"));
  loop.post(record("now"));

  // The loop jumps to each due time in turn and runs the work posted along the way once it falls
  // due. Work for the same instant runs in the order it was posted, which is why a2, already
  // queued for 1.0, runs before a1-child.
  loop.advance(3);

  EXPECT_EQ(log, (std::vector<std::string>{"now@0.0", "a1@1.0", "a2@1.0", "a1-child@1.0",
                                           "a1-later@1.5", "b@2.0", "b-child@2.5"}));
  EXPECT_DOUBLE_EQ(loop.now(), 3.0);
  // Only b-late is left, due at 4, one second past the advance.
  EXPECT_EQ(loop.pendingCount(), 1u);
}

TEST_F(ManualRunLoopTest, SleepMovesTimeWithoutRunningAndLateWorkRunsAtTheNextPump) {
  loop.postAfter(1, record("due"));
  loop.sleep(3);
  EXPECT_TRUE(log.empty());
  EXPECT_DOUBLE_EQ(loop.now(), 3.0);
  // Work that came due at 1 while the loop slept runs now, stamped at 3.0 and not at its own due
  // time.
  EXPECT_TRUE(loop.runPending());
  EXPECT_EQ(log, std::vector<std::string>{"due@3.0"});
}

TEST_F(ManualRunLoopTest, RepeatingTimerFiresEachIntervalUntilInvalidatedInsideItsCallback) {
  std::vector<double> fires;
  auto timer = Timer::scheduled(1.0, true, [&](Timer& t) {
    fires.push_back(loop.now());
    if (fires.size() == 3) t.invalidate();
  });
  int oneShotFires = 0;
  auto oneShot = Timer::scheduled(1.5, false, [&](Timer&) { ++oneShotFires; });

  // Fires at 1.0 and 2.0 fall inside 2.5; the third fire, at 3.0, invalidates the timer, which
  // then leaves nothing scheduled.
  loop.advance(2.5);
  EXPECT_EQ(fires, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(oneShotFires, 1);
  EXPECT_FALSE(oneShot->isValid());

  loop.advance(10);
  EXPECT_EQ(fires, (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_FALSE(timer->isValid());
  EXPECT_EQ(oneShotFires, 1);
  EXPECT_EQ(loop.pendingCount(), 0u);
}

TEST_F(ManualRunLoopTest, TimerHoldsItsTargetUntilInvalidatedOrDropped) {
  auto target = std::make_shared<int>(0);
  std::weak_ptr<int> watch = target;
  auto timer = Timer::scheduled(1.0, true, [target](Timer&) { ++*target; });
  auto oneShotTarget = std::make_shared<int>(0);
  std::weak_ptr<int> oneShotWatch = oneShotTarget;
  Timer::scheduled(1.0, false, [oneShotTarget](Timer&) {});
  target.reset();
  oneShotTarget.reset();

  // The repeating timer's callback captured target, so it survives the reset above and fires at 1
  // through 5.
  loop.advance(5);
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(*watch.lock(), 5);
  EXPECT_TRUE(oneShotWatch.expired());  // a one-shot timer lets go once it has fired

  timer->fire();  // by hand: runs now, keeps the schedule
  EXPECT_EQ(*watch.lock(), 6);
  timer->invalidate();
  // Invalidating the timer drops its callback and, with it, the last owner of target.
  EXPECT_TRUE(watch.expired());

  // reset() invalidates what it drops, so a timer cannot keep a screen alive across tests.
  auto kept = std::make_shared<int>(0);
  std::weak_ptr<int> keptWatch = kept;
  auto other = Timer::scheduled(1.0, true, [kept](Timer&) {});
  kept.reset();
  loop.reset();
  EXPECT_TRUE(keptWatch.expired());
  EXPECT_FALSE(other->isValid());
}

TEST_F(ManualRunLoopTest, NextDueTimeIsTheEarliestWorkThatEndsNotSteadyBackgroundWork) {
  EXPECT_EQ(loop.nextDueTime(), std::nullopt);

  // A repeating timer whose every fire starts a short step, as a scan line does.
  int steps = 0;
  auto ticker = Timer::scheduled(0.02, true, [&](Timer&) {
    loop.postAfter(0.02, [&] {
      ++steps;
      loop.post([] {});  // and what the step itself schedules
    });
  });
  loop.advance(0.1);
  ASSERT_GT(steps, 0);
  EXPECT_GT(loop.pendingCount(), 0u);
  // The ticker's fires and the steps they post count as background, so the loop has nothing that
  // ends.
  EXPECT_EQ(loop.nextDueTime(), std::nullopt);

  // Work posted from outside the ticker counts, timers that fire once too.
  Timer::scheduled(3, false, [&](Timer&) { loop.postAfter(1, [] {}); });
  // The advance left now at 0.1, so the one-shot timer is due at 0.1 + 3.
  EXPECT_DOUBLE_EQ(*loop.nextDueTime(), 3.1);
  loop.postAfter(0.5, [] {});
  EXPECT_DOUBLE_EQ(*loop.nextDueTime(), 0.6);
  loop.advance(0.5);
  // Now at 0.6, the 0.5 item has run and the one-shot is again the earliest.
  EXPECT_DOUBLE_EQ(*loop.nextDueTime(), 3.1);
  loop.advance(2.5);
  // Now at 3.1, the one-shot has fired and posted work for 1 second later, at 4.1.
  EXPECT_DOUBLE_EQ(*loop.nextDueTime(), 4.1) << "work a one-shot timer schedules counts";
  ticker->invalidate();
}

TEST_F(ManualRunLoopTest, RunPendingTellsWhetherOnlySteadyBackgroundWorkRan) {
  auto ticker = Timer::scheduled(0.02, true, [&](Timer&) { loop.postAfter(0.01, [] {}); });
  bool onlyBackground = false;
  EXPECT_FALSE(loop.runPending(&onlyBackground));
  EXPECT_FALSE(onlyBackground) << "nothing ran";

  loop.sleep(0.03);  // the ticker's fire is due; its step comes later
  EXPECT_TRUE(loop.runPending(&onlyBackground));
  EXPECT_TRUE(onlyBackground);
  loop.sleep(0.01);  // the step the ticker scheduled
  EXPECT_TRUE(loop.runPending(&onlyBackground));
  EXPECT_TRUE(onlyBackground);

  // Any other work among it: not only background.
  loop.sleep(0.02);
  loop.post([] {});
  EXPECT_TRUE(loop.runPending(&onlyBackground));
  EXPECT_FALSE(onlyBackground);
  ticker->invalidate();
}

TEST_F(ManualRunLoopTest, AWaitingLoopIsWokenByWorkFromAnyThreadAndKnowsWhenToLookAgain) {
  std::atomic<int> wakes = 0;
  loop.setWakeHandler([&] { ++wakes; });
  std::thread([&] { loop.post([] {}); }).join();
  EXPECT_EQ(wakes, 1);
  // Unlike nextDueTime, the time to look again counts steady background work.
  auto ticker = Timer::scheduled(0.25, true, [](Timer&) {});
  // Scheduling a timer wakes the loop as well, since it changes when the loop must look again.
  EXPECT_EQ(wakes, 2);
  loop.runPending();
  EXPECT_EQ(loop.nextDueTime(), std::nullopt);
  EXPECT_DOUBLE_EQ(*loop.nextWakeTime(), 0.25);
  loop.setWakeHandler(nullptr);
  loop.postAfter(0.1, [] {});
  EXPECT_EQ(wakes, 2);
  // Now is still 0 and the handler is gone, so no wake is counted; the post at 0.1 comes before
  // the ticker's next fire at 0.25.
  EXPECT_DOUBLE_EQ(*loop.nextWakeTime(), 0.1);
  ticker->invalidate();
}

TEST_F(ManualRunLoopTest, RunUntilTakesWorkFromOtherThreadsButNeverMovesTime) {
  bool delayedRan = false;
  loop.postAfter(1, [&] { delayedRan = true; });
  bool posted = false;
  std::thread worker([&] { loop.post([&] { posted = true; }); });
  EXPECT_TRUE(loop.runUntil([&] { return posted; }, 10.0));
  worker.join();
  // The delayed work is due at 1 on a manual clock that runUntil never advances, so with no wait
  // allowed the condition can never hold.
  EXPECT_FALSE(loop.runUntil([&] { return delayedRan; }, 0));
  EXPECT_DOUBLE_EQ(loop.now(), 0.0);
}

TEST(RealRunLoopTest, RunUntilWaitsForDelayedWorkAndWorkerPosts) {
  RunLoop& loop = RunLoop::main();
  loop.setClock(std::make_shared<RealClock>());
  // Resetting after swapping the clock drops any work left over from earlier tests.
  loop.reset();
  int done = 0;
  loop.postAfter(0.01, [&] { ++done; });
  std::thread worker([&] { loop.post([&] { ++done; }); });
  EXPECT_TRUE(loop.runUntil([&] { return done == 2; }, 10.0));
  worker.join();
}

// A scripted run's clock: advance() jumps over the quiet waits, in time order, but not while work
// is on its way from another thread; real time still counts.
TEST(SkippingRunLoopTest, AdvanceJumpsOverQuietWaitsButNotOverWorkOnItsWay) {
  RunLoop& loop = RunLoop::main();
  auto clock = std::make_shared<SkippingClock>();
  loop.setClock(clock);
  loop.reset();
  std::vector<std::string> order;
  bool onItsWay = true;
  loop.postAfter(3600, [&] {
    order.push_back("an hour later");
    // The skipped time plus real elapsed time make up now, so taking away the skipped part leaves
    // about the wall clock.
    EXPECT_GE(loop.now() - clock->skipped(), RealClock().now() - 1) << "the real clock goes on";
  });
  loop.postAfter(1, [&] { order.push_back("a second later"); });
  const double start = loop.now();
  std::thread worker([&] {
    loop.post([&] {
      order.push_back("answer");
      onItsWay = false;
    });
  });
  // The predicate holds the clock back from skipping until the worker's post has arrived, which is
  // why "answer" comes first.
  loop.advance(3600, [&] { return !onItsWay; });
  worker.join();
  EXPECT_EQ(order, (std::vector<std::string>{"answer", "a second later", "an hour later"}));
  EXPECT_GE(loop.now() - start, 3600);
  EXPECT_GT(clock->skipped(), 3500) << "the hour was skipped, not waited for";
  // Clears the loop and puts the real clock back so that later tests do not inherit the skipping
  // one.
  loop.reset();
  loop.setClock(std::make_shared<RealClock>());
}

TEST(DateFormatterTest, FormatsLocalTimeWithThePlatformLetters) {
  const char* savedTz = std::getenv("TZ");
  // A copy is kept, since the string getenv points to may change once setenv runs.
  const std::string saved = savedTz ? savedTz : "";
  struct Case {
    const char* tz;
    const char* pattern;
    double epoch;
    const char* expected;
  };
  const Case cases[] = {
      {"UTC0", "yyyy-MM-dd HH:mm:ss", 1700000000, "2023-11-14 22:13:20"},
      {"CST-8", "yyyy-MM-dd HH:mm:ss", 1700000000, "2023-11-15 06:13:20"},
      // The last days of December stay in their calendar year.
      {"UTC0", "YYYY-MM-dd", 1735603200, "2024-12-31"},
      {"UTC0", "yyyy/M/d", 1709251200, "2024/3/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + c.pattern);
    setenv("TZ", c.tz, 1);
    tzset();
    EXPECT_EQ(DateFormatter(c.pattern).stringFromEpoch(c.epoch), c.expected);
  }
  // A fixed now makes stringForNow deterministic; clearing it afterwards hands the formatter back
  // the real time.
  DateFormatter::setNowForTesting([] { return 1735603200.0; });
  EXPECT_EQ(DateFormatter("YYYY-MM-dd").stringForNow(), "2024-12-31");
  DateFormatter::setNowForTesting(nullptr);
  // Restores TZ, or removes it if it was unset, and tzset makes the C library read it again.
  if (savedTz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace foundation
