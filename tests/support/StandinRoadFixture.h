#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "Service.h"
#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "centre/MainViewController.h"
#include "charging/QRViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/CaptureSession.h"
#include "platform/sdk/MetadataObject.h"
#include "platform/ui/UI.h"
#include "platform/ui/ViewFinder.h"
#include "support/AppHarness.h"

namespace velmorta {

// The app against the stand-in service on a free port, whose time is the app's manual clock from
// 10:00 in the service's city, so a charge grows as the test moves the clock. For test programs
// that link the app and the stand-in service and define STANDIN_SAMPLE_DIR.
class StandinRoadFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::Service::Options options;
    options.dataFolder = STANDIN_SAMPLE_DIR;
    options.clock = [this] {
      std::shared_ptr<const foundation::ManualClock> clock;
      {
        std::lock_guard lock(clockMutex_);
        clock = appClock_;
      }
      const double seconds = clock ? clock->now() : 0;
      return standin::TimePoint(std::chrono::seconds(1722477600)) +
             std::chrono::milliseconds(std::llround(seconds * 1000));
    };
    std::string error;
    service_ = standin::Service::create(std::move(options), error);
    ASSERT_TRUE(service_) << error;
    const int port = service_->start(0);
    ASSERT_GT(port, 0);
    h = std::make_unique<AppHarness>("http://127.0.0.1:" + std::to_string(port) + "/bapp");
    std::lock_guard lock(clockMutex_);
    appClock_ = h->clock();
  }

  void TearDown() override {
    h.reset();
    if (service_) service_->stop();
  }

  // Runs until every request sent so far has been answered and acted on.
  void settle() {
    h->settle();
    h->runPending();
  }
  void tapAndSettle(const std::string& text) {
    ASSERT_TRUE(h->tapText(text)) << text;
    settle();
  }
  // Types into the visible field with that placeholder, replacing what it holds.
  void typeInto(const std::string& placeholder, const std::string& text) {
    ASSERT_TRUE(h->typeInto(placeholder, text)) << placeholder;
  }
  // Types on the number pad that is up (the coin panel's hidden field has it).
  void typeOnKeyboard(const std::string& digits) {
    ASSERT_TRUE(h->type(
        std::dynamic_pointer_cast<ui::TextField>(ui::Responder::currentFirstResponder()), digits));
    settle();
  }

  // Starts the app past its first-launch guide and logs in from the user centre, which is then
  // on top.
  void launchAndLogIn(const std::string& phone, const std::string& password) {
    foundation::UserDefaults::standard().setBool("YESORNO", true);
    h->launch<AppDelegate>();
    // The map loads its stations under the window overlay first.
    settle();
    ASSERT_TRUE(h->tapTab(3));
    settle();
    // The header's invisible button over "未登录" takes the finger.
    auto notLoggedIn = h->findByText("未登录");
    ASSERT_TRUE(notLoggedIn);
    ASSERT_TRUE(h->tapAt(notLoggedIn->convertPointToView(notLoggedIn->bounds().center(), nullptr)));
    settle();
    ASSERT_NO_FATAL_FAILURE(logInAs(phone, password));
    ASSERT_TRUE(h->top<MainViewController>());
  }

  // On the login screen: logs in with the number and password and waits until the screen has
  // gone back.
  void logInAs(const std::string& phone, const std::string& password) {
    ASSERT_TRUE(h->top<LoginViewController>());
    ASSERT_NO_FATAL_FAILURE(typeInto("请输入手机号", phone));
    ASSERT_NO_FATAL_FAILURE(typeInto("请输入密码", password));
    ASSERT_NO_FATAL_FAILURE(tapAndSettle("登   录"));
    h->advance(1);
    settle();
  }

  // On the "充电" tab the camera reads the pile's code, which opens the pile's page.
  void scanPile(const std::string& pileSN) {
    ASSERT_TRUE(h->tapTab(1));
    settle();
    ASSERT_TRUE(h->top<QRViewController>());
    ASSERT_EQ(sdk::CaptureSession::deliverToRunning(
                  {sdk::MetadataObject{sdk::MetadataObjectType::QRCode, pileSN}}),
              1u);
    settle();
    h->advance(1);
  }

  // The row that shows the order on a page of the order screen (0 unpaid, 1 paid), or -1.
  int rowOf(int page, const std::string& orderId) {
    auto tables = h->findAllOf<ui::TableView>();
    if (page >= static_cast<int>(tables.size())) return -1;
    auto table = tables[static_cast<std::size_t>(page)];
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
      auto found = ui::findVisible(h->cell(table, 0, row),
                                   [&](const ui::View& v) { return ui::shownText(v) == orderId; });
      if (!found.empty()) return row;
    }
    return -1;
  }

  // Shared with the service's threads, which may still read it while the harness goes.
  std::mutex clockMutex_;
  std::shared_ptr<const foundation::ManualClock> appClock_;
  std::unique_ptr<standin::Service> service_;
  std::unique_ptr<AppHarness> h;
};

}  // namespace velmorta
