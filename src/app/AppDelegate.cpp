// Launch: opens the guide (AdvertizingViewController) or the four tab roots (MapViewController,
// QRViewController, AttentionViewController, MainViewController); sends nothing.
#include "app/AppDelegate.h"

#include "app/AdvertizingViewController.h"
#include "centre/MainViewController.h"
#include "charging/QRViewController.h"
#include "payment/WXApiManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/AlipaySDK.h"
#include "platform/sdk/MapServices.h"
#include "platform/sdk/NaviServices.h"
#include "platform/sdk/WXApi.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "stations/AttentionViewController.h"
#include "stations/MapViewController.h"
#include "widgets/TipAlert.h"

namespace velmorta {
namespace {

// One tint for the tab bar's appearance, set on both the guide path and the tab path.
const ui::Color kTabTint = ui::Color::rgb(143, 188, 39);

// What one tab item shows: its title and its grey and lit images, looked up by name.
struct TabSpec {
  const char* title;
  const char* image;
  const char* selectedImage;
};

// The dashes in the image names are full-width, as the bundle names them.
constexpr TabSpec kTabs[] = {
    {"找桩", "找桩－灰色@2x", "找桩图标－点亮@2x"},
    {"充电", "充电图标－灰色@2x", "充电图标－点亮@2x"},
    {"关注", "发现56", "发现35"},
    {"我的", "我的图标－灰色@2x", "我的图标－点亮@2x"},
};

}  // namespace

AppDelegate::AppDelegate() = default;

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application&, const foundation::Json&) {
  // The root screen is chosen before the keys are set and the window is shown, so an empty-key
  // alert has a window to appear over.
  creatItem();
  configureAPIKey();
  sdk::WXApi::registerApp(foundation::Settings::current().weChatAppId, "velmorta");
  // The launch pause goes through the clock, so tests run it on the manual clock.
  foundation::RunLoop::main().sleep(foundation::Settings::current().launchDelay);
  window()->makeKeyAndVisible();
  return true;
}

void AppDelegate::creatItem() {
  // The guide's button stores this flag, so only a launch before the first tap on it opens the
  // guide.
  if (foundation::UserDefaults::standard().boolForKey(kGuidePassedKey)) {
    creatTabbar();
    window()->setBackgroundColor(ui::Color::white());
  } else {
    creatGuide();
  }
}

void AppDelegate::creatGuide() {
  // The tint is set here too, so the tab bar the guide's button later builds looks the same as one
  // built at launch.
  ui::TabBar::appearance().setTintColor(kTabTint);
  window()->setRootViewController(std::make_shared<AdvertizingViewController>());
}

void AppDelegate::creatTabbar() {
  std::vector<std::shared_ptr<ui::ViewController>> roots = {
      std::make_shared<MapViewController>(), std::make_shared<QRViewController>(),
      std::make_shared<AttentionViewController>(), std::make_shared<MainViewController>()};
  std::vector<std::shared_ptr<ui::ViewController>> stacks;
  // roots[i] is paired with kTabs[i], so each root needs an entry at the same index in kTabs. Both
  // hold four, in the order map, charging, attention, mine.
  for (std::size_t i = 0; i < roots.size(); ++i) {
    auto nav = ui::NavigationController::create(roots[i]);
    auto item = std::make_shared<ui::TabBarItem>(kTabs[i].title, ui::Image::named(kTabs[i].image),
                                                 ui::Image::named(kTabs[i].selectedImage));
    item->setImageInsets({0, 0, 0, 0});
    nav->setTabBarItem(item);
    stacks.push_back(nav);
  }
  // Each call makes a new tab frame and replaces both the stored one and the window's root.
  tabBars = std::make_shared<ui::TabBarController>();
  tabBars->setViewControllers(stacks);
  window()->setBackgroundColor(ui::Color::white());
  window()->setRootViewController(tabBars);
  ui::TabBar::appearance().setTintColor(kTabTint);
}

void AppDelegate::configureAPIKey() {
  const std::string key = foundation::Settings::current().mapApiKey;
  // An empty key only raises the alert. The same empty key is still handed to both services below.
  if (key.empty()) {
    showTipAlert({}, "apiKey为空，请检查key是否正确设置", "OK");
  }
  sdk::NaviServices::shared().setApiKey(key);
  sdk::MapServices::shared().setApiKey(key);
}

bool AppDelegate::handleOpenURL(ui::Application&, const std::string& url) {
  // Any URL goes through handToWeChat, which drops those not addressed to the WeChat app id.
  handToWeChat(url);
  return true;
}

bool AppDelegate::openURL(ui::Application&, const std::string& url,
                          const std::string& sourceApplication, const foundation::Json&) {
  // What another app hands back may carry anything: these lines show only harmless values.
  foundation::Log::info("跳转到URL schema中配置的地址-->" + foundation::Log::allowListedUrl(url));
  const auto parsed = foundation::Url::parse(url);
  const auto& settings = foundation::Settings::current();
  // Only our own scheme carries Alipay results; anything else is not Alipay's to read.
  if (parsed && parsed->hasScheme(settings.appScheme)) {
    if (parsed->host() == "safepay") {
      sdk::AlipaySDK::defaultService().processOrderWithPaymentResult(
          url, [](const foundation::Json& result) {
            foundation::Log::info("result = " + foundation::Log::allowListedResult(result));
          });
    }
    if (parsed->host() == "platformapi") {
      sdk::AlipaySDK::defaultService().processAuthResult(url, [](const foundation::Json& result) {
        foundation::Log::info("result = " + foundation::Log::allowListedResult(result));
      });
    }
  }
  foundation::Log::info(foundation::Log::allowListedUrl(url) + "--" + sourceApplication);
  // Every URL ends here, even one already handed to Alipay. handToWeChat keeps only those whose
  // scheme is the WeChat app id.
  handToWeChat(url);
  return true;
}

void AppDelegate::handToWeChat(const std::string& url) {
  const auto parsed = foundation::Url::parse(url);
  // The scheme is compared with the configured WeChat app id. A URL that does not parse is logged
  // only in its allow-listed form and goes no further.
  if (!parsed || !parsed->hasScheme(foundation::Settings::current().weChatAppId)) {
    foundation::Log::info("ignored URL not addressed to WeChat: " +
                          foundation::Log::allowListedUrl(url));
    return;
  }
  // The shared WXApiManager receives whatever the WeChat SDK reads from the URL.
  sdk::WXApi::handleOpenURL(url, &WXApiManager::sharedManager());
}

}  // namespace velmorta
