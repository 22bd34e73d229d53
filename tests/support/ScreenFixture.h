#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/MHAsiNetworkHandler.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"
#include "support/ScriptedServer.h"

// The usual set-up of a screen test: a scripted server, a harness on a manual clock pointed at
// it, and the ways a test puts a screen up, waits for its requests and reads what it shows.
class ScreenFixture : public ::testing::Test {
 protected:
  static constexpr const char* kDeviceId = "5B0B7A8C-2E4F-4A61-9D3C-7F1E2D3C4B5A";

  ScreenFixture() {
    server.start();
    restartApp();
  }

  // A fresh app (defaults, window, clock, request layer) against the same server, for the next
  // case of a table that must not see what the last one left.
  void restartApp() {
    h.reset();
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

  // Runs until every request sent so far has been answered and its completion has run, with or
  // without the window overlay.
  void settle() { h->settle(5.0); }

  // Types into the visible field with that placeholder, replacing what it holds.
  void typeInto(const std::string& placeholder, const std::string& text) {
    ASSERT_TRUE(h->typeInto(placeholder, text)) << placeholder;
  }

  // "title | message | [buttons] tag=N" of the front alert, "" without one.
  std::string topAlertText() const {
    auto alert = h->topAlert();
    return alert ? alert->description() : "";
  }

  // Counts the posts of a notification from now on.
  std::shared_ptr<int> countPosts(const std::string& name) {
    auto count = std::make_shared<int>(0);
    foundation::NotificationCenter::defaultCenter().addObserver(
        name, count, [count](const foundation::Notification&) { ++*count; });
    return count;
  }

  // The form the server received in the last request to `endpoint` ("" for a missing field).
  std::string lastField(const std::string& endpoint, const std::string& name) const {
    auto request = server.lastRequest(endpoint);
    return request ? request->field(name) : "";
  }

  testsupport::ScriptedServer server;
  std::unique_ptr<AppHarness> h;
  std::shared_ptr<ui::ViewController> root;
};
