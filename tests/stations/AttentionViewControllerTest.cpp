/*
 * Tests the "关注" tab hosted as the only tab of a tab bar controller, against the fixture's
 * scripted server. Most tests build the screen with showTab, run pending work, then read the
 * banner, the table rows, the pushed pages and the server's request counts. The banner checks use
 * shownBannerPicture and bannerDot, which only give a real answer when exactly one banner and one
 * page control are found. The news tests answer and hold the news path, so the page can be
 * inspected while its request waits.
 */
#include <functional>
#include <memory>
#include <string>

#include "AttentionProbe.h"
#include "account/UseGuideViewController.h"
#include "stations/ActivityViewController.h"
#include "stations/AppointmentViewController.h"
#include "stations/AttentionViewController.h"
#include "stations/BuildFileViewController.h"
#include "stations/InfoSerViewController.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

// The only path any page here asks for; kNews is a successful answer with one title, which the
// "news" case later finds in the log.
constexpr const char* kNewsPath = "/getAllnewsForcarAPP.ajax";
constexpr const char* kNews = R"({"msg":"success","success":1,"data":[{"title":"新站上线"}]})";

// Turns a type into a plain function, so it can fill a Row's std::function field; it is true for T
// and any type derived from T.
template <class T>
bool isA(const std::shared_ptr<ui::ViewController>& screen) {
  return std::dynamic_pointer_cast<T>(screen) != nullptr;
}

// The tab where the app keeps it: the root of a navigation stack in the tab bar controller.
class AttentionViewControllerTest : public ScreenFixture {
 protected:
  // Builds a fresh tab and tab bar on every call; runPending lets the tab lay out its banner and
  // table before anything reads them.
  void showTab() {
    attention = std::make_shared<AttentionViewController>();
    tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({ui::NavigationController::create(attention)});
    h->host(tabs);
    h->runPending();
  }

  // Gives null unless exactly one table is found, so callers must check the result before using
  // it.
  std::shared_ptr<ui::TableView> table() const {
    auto tables = h->findAllOf<ui::TableView>();
    return tables.size() == 1 ? tables[0] : nullptr;
  }

  std::shared_ptr<AttentionViewController> attention;
  std::shared_ptr<ui::TabBarController> tabs;
};

TEST_F(AttentionViewControllerTest, TabShowsFourRowsUnderABannerOfThreePictures) {
  showTab();
  EXPECT_EQ(attention->title(), "关注");
  auto bar = attention->navigationController()->navigationBar();
  EXPECT_EQ(bar->barTintColor(), ui::Color::rgb(245, 245, 245));
  EXPECT_EQ(bar->titleTextAttributes(),
            (ui::TextAttributes{ui::Font::systemFont(19), ui::Color::black()}));
  EXPECT_EQ(shownBannerPicture(*h), "atten_toppic_picture1");
  EXPECT_EQ(bannerDot(*h), 0);
  auto banner = h->findAllOf<CycleScrollView>().at(0);
  // The banner sits at the view's origin, spans the screen's width and is 160 high.
  EXPECT_EQ(banner->frame(), (ui::Rect{0, 0, ui::mainScreenBounds().width, 160}));
  ASSERT_TRUE(banner->animationTimer());
  // Four seconds is the banner's step, which is why the other tests advance 4.0 to move it on by
  // one picture.
  EXPECT_EQ(banner->animationTimer()->interval(), 4.0);

  struct Row {
    const char* title;
    const char* icon;
  } rows[] = {
      {"资讯服务", "行业资讯图标"},
      {"合作建桩", "合作建桩图标"},
      {"优惠活动", "优惠活动图标"},
      {"使用指南", "关于我们图标"},
  };
  auto list = table();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->numberOfSections(), 4);
  for (int section = 0; section < 4; ++section) {
    SCOPED_TRACE(rows[section].title);
    EXPECT_EQ(list->numberOfRowsInSection(section), 1);
    auto cell = h->cell(list, section, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), rows[section].title);
    ASSERT_TRUE(cell->imageView()->image());
    EXPECT_EQ(cell->imageView()->image()->name(), rows[section].icon);
    EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
  }
}

TEST_F(AttentionViewControllerTest, EachRowOpensItsPageWithTheTabBarHidden) {
  server.answer(kNewsPath, kNews);
  showTab();
  const auto screen = ui::mainScreenBounds();
  struct Row {
    const char* title;
    std::function<bool(const std::shared_ptr<ui::ViewController>&)> opens;
    const char* picture;  // the one picture on the page, "" for none
  } rows[] = {
      {"资讯服务", isA<InfoSerViewController>, ""},
      {"合作建桩", isA<BuildFileViewController>, "合作建桩"},
      {"优惠活动", isA<ActivityViewController>, ""},
      {"使用指南", isA<UseGuideViewController>, "使用指引"},
  };
  for (int section = 0; section < 4; ++section) {
    const Row& row = rows[section];
    SCOPED_TRACE(row.title);
    // table() is read again on each pass, after the previous page was popped and only the tab's
    // table is left.
    ASSERT_TRUE(h->tapRow(table(), section, 0));
    h->runPending();
    auto page = h->topViewController();
    ASSERT_TRUE(row.opens(page));
    EXPECT_EQ(page->title(), row.title);
    EXPECT_FALSE(tabs->isTabBarVisible());
    auto pictures = h->findAllOf<ui::ImageView>();
    // The tab's banner and row icons are still in the window, so only image views inside the
    // pushed page are kept.
    std::erase_if(pictures,
                  [&](const auto& v) { return !v->isDescendantOfView(page->view().get()); });
    // An empty picture name means the page's view must have no subviews at all, not merely no
    // pictures.
    if (*row.picture) {
      ASSERT_EQ(pictures.size(), 1u);
      EXPECT_EQ(pictures[0]->image()->name(), row.picture);
    } else {
      EXPECT_TRUE(page->view()->subviews().empty());
    }
    if (auto news = std::dynamic_pointer_cast<InfoSerViewController>(page)) {
      EXPECT_TRUE(news->URL.has_value());
    }
    // pictures[0] exists here because this row names a picture, so its count was asserted to be 1.
    if (std::string(row.title) == "合作建桩") {
      EXPECT_EQ(pictures[0]->frame(), (ui::Rect{0, 64, screen.width, screen.height - 64}));
    }
    settle();
    ASSERT_TRUE(h->tapBack());
    h->runPending();
    EXPECT_EQ(h->topViewController(), attention);
    EXPECT_TRUE(tabs->isTabBarVisible());
  }
  // Across all four pages there is one request, and it is the news page's.
  EXPECT_EQ(server.requestCount(kNewsPath), 1u);
  EXPECT_EQ(server.requestCount(), 1u) << "only the news page asks the server";
}

TEST_F(AttentionViewControllerTest, BannerTapOnlyLogsItsPosition) {
  showTab();
  LogLines log;
  // Each tap logs the shown picture's 1-based position; advancing 4.0 seconds between taps moves
  // the banner on, so the taps log 第1个, 第2个 and 第3个 in turn.
  for (int position = 1; position <= 3; ++position) {
    SCOPED_TRACE(position);
    auto banner = h->findAllOf<CycleScrollView>().at(0);
    ASSERT_TRUE(h->tap(banner));
    h->runPending();
    EXPECT_TRUE(log.contains("你点的是第" + std::to_string(position) + "个"));
    EXPECT_EQ(h->topViewController(), attention);
    h->advance(4.0);
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(AttentionViewControllerTest, NewsPageStaysEmptyWhateverTheAnswer) {
  struct Case {
    const char* name;
    testsupport::Answer answer;
    const char* logged;  // a line the answer leaves in the log
  } cases[] = {
      {.name = "news", .answer = {.body = kNews}, .logged = "新站上线"},
      {.name = "refusal", .answer = {.body = R"({"msg":"false","success":0})"}, .logged = "false"},
      {.name = "server error", .answer = {.status = 500, .body = ""}, .logged = "请求数据失败"},
      {.name = "not JSON",
       .answer = {.body = "<html>", .contentType = "text/html"},
       .logged = "请求数据失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case clears the server, answers the news path with its own answer and holds it, so the
    // request waits until release.
    server.clear();
    server.answer(kNewsPath, c.answer);
    server.hold(kNewsPath);
    LogLines log;
    auto page = std::make_shared<InfoSerViewController>();
    showPushed(page);
    // Waits up to 5 seconds for the held request; while it waits, the overlay must be showing.
    h->runUntil([&] { return server.waitingCount(kNewsPath) == 1; }, 5.0, "the news request");
    EXPECT_FALSE(h->windowOverlays().empty()) << "the window overlay covers the request";
    auto request = server.lastRequest(kNewsPath);
    ASSERT_TRUE(request);
    // The page posts its request with no form fields.
    EXPECT_TRUE(request->fields.empty());

    // Whatever the answer, the page ends the same way: the overlay is gone, the view is empty and
    // there is no alert or toast; only the logged line differs.
    server.release(kNewsPath);
    settle();
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_TRUE(h->windowOverlays().empty());
    EXPECT_EQ(h->topViewController(), page);
    EXPECT_EQ(page->title(), "资讯服务");
    EXPECT_EQ(page->view()->backgroundColor(), ui::Color::rgb(239, 239, 244));
    EXPECT_TRUE(page->view()->subviews().empty());
    EXPECT_TRUE(h->alerts().empty());
    EXPECT_TRUE(h->toastTexts(page->view()).empty());
  }
}

TEST_F(AttentionViewControllerTest, AppointmentsPageSaysTheyAreNotSupported) {
  // A plain root with a page pushed without animation, so a hidden tab bar can only come from the
  // page itself.
  auto nav = ui::NavigationController::create(std::make_shared<ui::ViewController>());
  auto tabBar = std::make_shared<ui::TabBarController>();
  tabBar->setViewControllers({nav});
  h->host(tabBar);
  auto page = std::make_shared<AppointmentViewController>();
  nav->pushViewController(page, false);
  h->runPending();

  EXPECT_EQ(page->title(), "我的预约");
  EXPECT_FALSE(tabBar->isTabBarVisible()) << "the page hides the tab bar itself";
  auto label = h->findLabel("暂不支持预约");
  ASSERT_TRUE(label);
  const auto screen = ui::mainScreenBounds();
  // The label sits at the screen's vertical middle, is as wide as the screen and is 20 high.
  EXPECT_EQ(label->frame(), (ui::Rect{0, screen.height / 2, screen.width, 20}));
  EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace velmorta
