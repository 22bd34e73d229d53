/*
 * Tests NotificationCenter's delivery rules through its public calls: addObserver ties a callback
 * to a notification name and an owning shared_ptr, optionally with a sender, and post calls the
 * matching callbacks in order. Once an owner is destroyed, its callback stops counting and is
 * never called. Callbacks that remove, destroy or add observers during a post affect that post
 * only by removal; additions wait for the next post.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

namespace foundation {
namespace {

struct Observer {
  std::string name;
};

TEST(NotificationCenterTest, DestroyedObserversAreSkippedAndDropped) {
  NotificationCenter center;
  std::vector<std::string> heard;
  auto first = std::make_shared<Observer>(Observer{"first"});
  auto second = std::make_shared<Observer>(Observer{"second"});
  auto third = std::make_shared<Observer>(Observer{"third"});
  for (const auto& o : {first, second, third}) {
    // The raw pointer is only safe to use because a destroyed owner's callback is never called;
    // that skipping is what keeps it from dangling.
    center.addObserver(
        "Login", o, [&heard, raw = o.get()](const Notification&) { heard.push_back(raw->name); });
  }
  second.reset();
  // The count is already 2 before any post, so an expired owner stops counting as soon as it dies,
  // not when the next post runs.
  EXPECT_EQ(center.observerCount("Login"), 2u);

  center.post("Login");
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
  // A name that was never registered counts zero rather than failing.
  EXPECT_EQ(center.observerCount("backOut"), 0u);
}

TEST(NotificationCenterTest, SenderFilterDeliversOnlyThatSendersPosts) {
  NotificationCenter center;
  int defaultsObject = 0;
  int otherObject = 0;
  auto observer = std::make_shared<Observer>();
  std::vector<std::string> heard;
  center.addObserver("Login", observer, [&](const Notification&) { heard.push_back("any"); });
  // The fourth argument is a sender filter, so this callback runs only for posts that pass that
  // same sender.
  center.addObserver(
      "Login", observer, [&](const Notification&) { heard.push_back("filtered"); },
      &defaultsObject);

  center.post("Login", &otherObject);
  center.post("Login");
  center.post("backOut", &defaultsObject);
  // Trace: the post with another sender, the post with no sender and the post under another name
  // give "any", "any", nothing; a filtered observer does not hear a post with no sender.
  EXPECT_EQ(heard, (std::vector<std::string>{"any", "any"}));
  center.post("Login", &defaultsObject);
  EXPECT_EQ(heard, (std::vector<std::string>{"any", "any", "any", "filtered"}));
}

TEST(NotificationCenterTest, CallbacksMayChangeTheObserversDuringAPost) {
  NotificationCenter center;
  std::vector<std::string> heard;
  auto first = std::make_shared<Observer>();
  auto second = std::make_shared<Observer>();
  auto third = std::make_shared<Observer>();
  auto late = std::make_shared<Observer>();
  center.addObserver("Name", first, [&](const Notification& n) {
    heard.push_back("first:" + n.name);
    // The size check makes the changes happen only on the first post; on the second post the size
    // is 2 here.
    if (heard.size() == 1) {
      center.removeObserver(second.get());
      third.reset();  // dies while the post is under way
      center.addObserver("Name", late, [&](const Notification&) { heard.push_back("late"); });
    }
  });
  center.addObserver("Name", second, [&](const Notification&) { heard.push_back("second"); });
  center.addObserver("Name", third, [&](const Notification&) { heard.push_back("third"); });

  center.post("Name");
  // Second was removed and third died mid-post, so neither ran; late was added during the post and
  // is not called until the next one.
  EXPECT_EQ(heard, std::vector<std::string>{"first:Name"});
  center.post("Name");
  // The second post calls first, then late, in order of registration.
  EXPECT_EQ(heard, (std::vector<std::string>{"first:Name", "first:Name", "late"}));
}

}  // namespace
}  // namespace foundation
