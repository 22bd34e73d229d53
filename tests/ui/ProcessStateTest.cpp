/*
 * Tests ProcessState, which holds reset actions grouped by stage, and a single reset of its shared
 * instance that puts every platform singleton back. The first test adds actions out of stage order
 * and checks that reset runs them stage by stage, in the order added within a stage, and that
 * reset with a stage runs only that stage. The second test leaves one piece of state behind in
 * each singleton and asserts it took hold. It then resets once and asserts every piece is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/MHAsiNetworkHandler.h"
#include "platform/foundation/DeviceIdentifier.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MapsApp.h"
#include "platform/sdk/WXApi.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "support/ScriptedServer.h"

namespace {

using foundation::ProcessState;
using Stage = ProcessState::Stage;

// A function-local static lets the capture-free lambdas below write to one shared log.
std::vector<std::string>& ran() {
  static std::vector<std::string> names;
  return names;
}

TEST(ProcessStateTest, ResetsRunStageByStageWhateverOrderTheyJoinedIn) {
  ProcessState state;
  state.add(Stage::Values, [] { ran().push_back("values"); });
  state.add(Stage::MainQueue, [] { ran().push_back("main queue"); });
  state.add(Stage::Application, [] { ran().push_back("application"); });
  state.add(Stage::StandIns, [] { ran().push_back("stand-in"); });
  state.add(Stage::Requests, [] { ran().push_back("requests"); });
  state.add(Stage::Threads, [] { ran().push_back("threads"); });
  state.add(Stage::StandIns, [] { ran().push_back("another stand-in"); });

  // Cleared before each reset so that only that reset's actions are compared.
  ran().clear();
  state.reset();
  // The run order is Threads, Requests, StandIns, Application, MainQueue, Values, whatever the
  // order of add; the two StandIns actions keep the order they were added in.
  EXPECT_EQ(ran(), (std::vector<std::string>{"threads", "requests", "stand-in", "another stand-in",
                                             "application", "main queue", "values"}));

  ran().clear();
  // Actions stay registered after a full reset, so the StandIns actions run again here.
  state.reset(Stage::StandIns);
  EXPECT_EQ(ran(), (std::vector<std::string>{"stand-in", "another stand-in"}));
}

// Something a test leaves behind in one singleton, and whether it is gone.
struct Leftover {
  // Used by SCOPED_TRACE to name the entry in any failure message.
  const char* what;
  // Must leave state behind, so that isGone returns false right after it.
  std::function<void()> leave;
  std::function<bool()> isGone;
};

TEST(ProcessStateTest, OneResetPutsBackEverySingletonOfThePlatform) {
  testsupport::ScriptedServer server;
  server.start();
  // Requests to this path get no answer, so the post below stays in flight until the reset.
  server.hold("/held.ajax");
  AppHarness h(server.baseUrl());

  auto field = std::make_shared<ui::TextField>(ui::Rect{20, 100, 200, 30});
  auto root = std::make_shared<ui::ViewController>();
  auto observer = std::make_shared<int>(0);
  std::shared_ptr<const ui::Image> image;
  const std::string deviceId = "0D5C3A3E-8C1B-4E55-9F44-2B7A1C0E9D11";

  const std::vector<Leftover> leftovers = {
      {"a request waiting for its answer",
       [&] {
         // Both callbacks do nothing; only whether the request is still tracked is checked.
         velmorta::MHAsiNetworkHandler::sharedInstance()->startPost(
             server.url("/held.ajax"), {}, [](const foundation::Json&, long long, const auto&) {},
             [](const velmorta::NetworkError&) {}, false);
         // Waits until the server is holding the request, so the in-flight counts are nonzero when
         // checked.
         h.runUntil([&] { return server.waitingCount("/held.ajax") == 1; });
       },
       [] {
         // Counted as gone only when the handler tracks no items and the HTTP client has no
         // request in flight.
         return velmorta::MHAsiNetworkHandler::sharedInstance()->items().empty() &&
                foundation::HttpClient::shared().inFlight() == 0;
       }},
      {"stand-ins",
       [] {
         sdk::WXApi::registerApp("wx0123456789", "velmorta");
         sdk::MapsApp::openMapsWithItems({sdk::MapItem::mapItemForCurrentLocation()}, {});
         sdk::LocationManager::setLastKnownLocation(sdk::Coordinate{30.27, 120.15});
       },
       [] {
         return sdk::WXApi::registrations().empty() && sdk::MapsApp::openings().empty() &&
                !sdk::LocationManager::lastKnownLocation();
       }},
      {"the application and its window",
       [&] {
         // Hosting the screen sets a key window, and adding the field puts it in that window,
         // where the animation and first-responder entries later use it.
         h.host(root);
         root->view()->addSubview(field);
       },
       [] { return ui::Application::shared().keyWindow() == nullptr; }},
      {"work on the main queue", [] { foundation::RunLoop::main().postAfter(1, [] {}); },
       [] { return foundation::RunLoop::main().pendingCount() == 0; }},
      {"an animation and what it shows moving",
       [&] { ui::View::animateWithDuration(1, [&] { field->setAlpha(0.5); }); },
       [] {
         // Every layer must be clear: no running animation, an empty history, and nothing
         // presented as moving at the main run loop's current time.
         return ui::Animation::runningCount() == 0 && ui::Animation::history().empty() &&
                !ui::Presentation::isAnimating(foundation::RunLoop::main().now());
       }},
      {"the first responder", [&] { field->becomeFirstResponder(); },
       [] { return ui::Responder::currentFirstResponder() == nullptr; }},
      {"the tab bar's look",
       [] { ui::TabBar::appearance().setTintColor(ui::Color::rgb(255, 0, 0)); },
       [] { return !ui::TabBar::appearance().tintColor(); }},
      {"a loaded image", [&] { image = ui::Image::named("返回图标"); },
       [&] { return image && ui::Image::named("返回图标") != image; }},
      {"a notification observer",
       [&] {
         // The test holds its own reference to observer, so the observer is alive for the whole
         // test.
         foundation::NotificationCenter::defaultCenter().addObserver(
             "ProcessStateTest", observer, [](const foundation::Notification&) {});
       },
       [] {
         // Only observers registered under the name ProcessStateTest are counted.
         return foundation::NotificationCenter::defaultCenter().observerCount("ProcessStateTest") ==
                0;
       }},
      {"the device id of a test", [&] { foundation::DeviceIdentifier::setForTesting(deviceId); },
       [&] { return foundation::DeviceIdentifier::identifierForVendor() != deviceId; }},
  };

  // Entries are left in list order, so later entries can rely on earlier ones, such as the hosted
  // field; ASSERT stops at the first entry whose state did not take hold.
  for (const auto& leftover : leftovers) {
    SCOPED_TRACE(leftover.what);
    leftover.leave();
    ASSERT_FALSE(leftover.isGone());
  }
  // This single reset of the shared instance has to clear every entry.
  ProcessState::shared().reset();
  for (const auto& leftover : leftovers) {
    SCOPED_TRACE(leftover.what);
    EXPECT_TRUE(leftover.isGone());
  }
}

}  // namespace
