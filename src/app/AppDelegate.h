#pragma once

#include <memory>
#include <string>

#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/TabBarController.h"

namespace velmorta {

// Starts the app: the first-launch guide or the four tabs, the vendor keys, and the URLs that the
// payment apps hand back.
class AppDelegate : public ui::ApplicationDelegate {
 public:
  AppDelegate();

  // The first screen: the tab frame once the guide was passed, else the guide.
  void creatItem();
  void creatGuide();
  // The four tab stacks, made the window's root (the guide's button calls this too).
  void creatTabbar();
  // Hands the map key to the navigation and map services (an empty one is said in an alert).
  void configureAPIKey();

  std::shared_ptr<ui::TabBarController> tabBars;  // the tab frame, once made

  // ui::ApplicationDelegate
  bool didFinishLaunchingWithOptions(ui::Application& application,
                                     const foundation::Json& launchOptions) override;
  bool handleOpenURL(ui::Application& application, const std::string& url) override;
  bool openURL(ui::Application& application, const std::string& url,
               const std::string& sourceApplication, const foundation::Json& annotation) override;
  void applicationWillResignActive(ui::Application&) override {}
  void applicationDidEnterBackground(ui::Application&) override {}
  void applicationWillEnterForeground(ui::Application&) override {}
  void applicationDidBecomeActive(ui::Application&) override {}
  void applicationWillTerminate(ui::Application&) override {}

  static constexpr const char* kGuidePassedKey = "YESORNO";

 private:
  void handToWeChat(const std::string& url);
};

}  // namespace velmorta
