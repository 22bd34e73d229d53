/*
 * Launches an application through the harness with a delegate that logs each callback, then checks
 * the order of launch, appearance and activation calls. It also checks that an alert shown before
 * the window is visible is still kept by the harness, and that URL and background events reach the
 * delegate. The delegate's log is the one record that both halves of the test compare against.
 */
#include <gtest/gtest.h>

#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;
using Log = std::vector<std::string>;

// Screen that records its load and appearance calls into a log owned by the caller, each entry
// prefixed with its name.
class JournalScreen : public ViewController {
 public:
  JournalScreen(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  void viewDidLoad() override { log_.push_back(name_ + ":load"); }
  void viewWillAppear(bool) override { log_.push_back(name_ + ":willAppear"); }
  void viewDidAppear(bool) override { log_.push_back(name_ + ":didAppear"); }

 private:
  // A reference, so the log must outlive the screen; here it is the delegate's own member.
  Log& log_;
  std::string name_;
};

class TestDelegate : public ApplicationDelegate {
 public:
  bool didFinishLaunchingWithOptions(Application&, const foundation::Json&) override {
    // The window already holds a root controller when launching starts; the test expects its class
    // name to be "ViewController".
    log.push_back("launch, initial root " + window()->rootViewController()->className());
    window()->setRootViewController(std::make_shared<JournalScreen>(log, "first"));
    auto alert =
        std::make_shared<AlertView>("提示", "apiKey为空", std::weak_ptr<AlertViewDelegate>(), "",
                                    std::vector<std::string>{"OK"});
    alert->show();  // before the window is visible
    // Logged before makeKeyAndVisible, so the expected log shows the first screen loads and
    // appears only once the window is shown, not when it is set as root.
    log.push_back("make visible");
    window()->makeKeyAndVisible();
    return true;
  }
  bool handleOpenURL(Application&, const std::string& url) override {
    log.push_back("handle " + url);
    return true;
  }
  bool openURL(Application&, const std::string& url, const std::string& source,
               const foundation::Json&) override {
    log.push_back("open " + url + " from " + source);
    return true;
  }
  void applicationDidBecomeActive(Application&) override { log.push_back("active"); }
  void applicationDidEnterBackground(Application&) override { log.push_back("background"); }
  Log log;
};

TEST(Application, LaunchGivesTheDelegateAWindowAndScreensAppearWhenItIsShown) {
  AppHarness h;
  auto delegate = h.launch<TestDelegate>();
  // "active" comes last, after launching has returned and the first screen has appeared.
  EXPECT_EQ(delegate->log, (Log{"launch, initial root ViewController", "make visible", "first:load",
                                "first:willAppear", "first:didAppear", "active"}));
  EXPECT_EQ(Application::shared().delegateAs<TestDelegate>(), delegate);
  EXPECT_TRUE(h.window()->isKeyWindow());
  ASSERT_EQ(h.alerts().size(), 1u);
  EXPECT_EQ(h.topAlert()->buttonTitleAtIndex(0), "OK");

  // Cleared so the second comparison covers only the URL and background events.
  delegate->log.clear();
  EXPECT_TRUE(Application::shared().handleOpenURL("wx0123456789abcdef://pay/?ret=0"));
  EXPECT_TRUE(Application::shared().openURL("velmorta://safepay/?x=1", "com.alipay.iphoneclient"));
  Application::shared().enterBackground();
  EXPECT_EQ(delegate->log,
            (Log{"handle wx0123456789abcdef://pay/?ret=0",
                 "open velmorta://safepay/?x=1 from com.alipay.iphoneclient", "background"}));
  // enterBackground both notifies the delegate and moves the application state to Background.
  EXPECT_EQ(Application::shared().applicationState(), Application::State::Background);
}

}  // namespace
