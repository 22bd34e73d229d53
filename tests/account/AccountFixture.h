#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/MHAsiNetworkHandler.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "support/ScriptedServer.h"

// A scripted server, a harness on a manual clock pointed at it, and the usual way into an
// account screen: pushed over a plain root screen.
class AccountFixture : public ::testing::Test {
 protected:
  static constexpr const char* kDeviceId = "5B0B7A8C-2E4F-4A61-9D3C-7F1E2D3C4B5A";

  AccountFixture() {
    // Requests of an earlier test that never completed must not hold up settle().
    velmorta::MHAsiNetworkHandler::sharedInstance()->reset();
    server.start();
    AppHarness::Options options;
    options.baseUrl = server.baseUrl();
    options.deviceId = kDeviceId;
    h = std::make_unique<AppHarness>(options);
  }

  // Shows `screen` pushed over a plain root, as the app's pages push it.
  std::shared_ptr<ui::NavigationController> showPushed(std::shared_ptr<ui::ViewController> screen) {
    root = std::make_shared<ui::ViewController>();
    auto nav = h->hostInNavigation(root);
    nav->pushViewController(std::move(screen), false);
    h->runPending();
    return nav;
  }

  // Runs until every request sent so far has been answered and its completion has run.
  void settle() {
    h->runUntil(
        [] {
          for (const auto& item : velmorta::MHAsiNetworkHandler::sharedInstance()->items()) {
            if (!item->isFinished()) return false;
          }
          return true;
        },
        5.0, "every request answered");
  }

  // Counts the posts of a notification from now on.
  std::shared_ptr<int> countPosts(const std::string& name) {
    auto count = std::make_shared<int>(0);
    foundation::NotificationCenter::defaultCenter().addObserver(
        name, count, [count](const foundation::Notification&) { ++*count; });
    return count;
  }

  std::string topAlertText() const {
    auto alert = h->topAlert();
    return alert ? alert->description() : "";
  }

  testsupport::ScriptedServer server;
  std::unique_ptr<AppHarness> h;
  std::shared_ptr<ui::ViewController> root;
};
