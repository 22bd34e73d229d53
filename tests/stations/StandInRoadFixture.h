#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Service.h"
#include "account/LoginViewController.h"
#include "net/MHAsiNetworkHandler.h"
#include "platform/sdk/StandIns.h"
#include "support/AppHarness.h"

// A road test's set-up: the stand-in service with its sample data on a free port, and a harness
// pointed at it; the SDK stand-ins start and end clean.
class StandInRoadFixture : public ::testing::Test {
 protected:
  StandInRoadFixture() {
    velmorta::standin::Service::Options options;
    options.dataFolder = STANDIN_SAMPLE_DIR;
    std::string error;
    service_ = velmorta::standin::Service::create(std::move(options), error);
    EXPECT_TRUE(service_) << error;
    const int port = service_ ? service_->start(0) : -1;
    h_ = std::make_unique<AppHarness>("http://127.0.0.1:" + std::to_string(port) + "/bapp");
    sdk::resetStandIns();
  }
  ~StandInRoadFixture() override {
    h_.reset();
    velmorta::MHAsiNetworkHandler::sharedInstance()->reset();
    sdk::resetStandIns();
  }

  // Runs until every request sent so far has been answered and acted on.
  void settle() {
    h_->settle();
    h_->runPending();
  }

  // On the login screen: logs in with the number and password and waits until the screen has
  // gone back.
  void logInAs(const std::string& phone, const std::string& password) {
    ASSERT_TRUE(h_->top<velmorta::LoginViewController>());
    ASSERT_TRUE(h_->type(h_->findField("请输入手机号"), phone));
    ASSERT_TRUE(h_->type(h_->findField("请输入密码"), password));
    ASSERT_TRUE(h_->tapText("登   录"));
    settle();
    h_->advance(1);
    settle();
  }

  std::unique_ptr<velmorta::standin::Service> service_;
  std::unique_ptr<AppHarness> h_;
};
