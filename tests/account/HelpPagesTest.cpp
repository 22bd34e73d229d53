/*
 * Tests of the help menu and its pages, run through the user-centre fixture. Each menu row opens
 * its page with the tab bar hidden and comes back to the menu. Document pages load their file into
 * a full-screen web view, and picture pages size their image. A missing document leaves its web
 * view with no load at all.
 */
#include <functional>

#include "account/AboutUsViewController.h"
#include "account/CJWTViewController.h"
#include "account/HelpViewController.h"
#include "account/LockViewController.h"
#include "account/ProtocolViewController.h"
#include "account/UseGuideViewController.h"
#include "centre/UserCentreFixture.h"

namespace velmorta {
namespace {

using HelpPagesTest = UserCentreFixture;

// The visible image view showing `name`, if any.
std::shared_ptr<ui::ImageView> imageViewShowing(const AppHarness& h, const std::string& name) {
  // Scans every image view the harness finds and returns the first whose image carries that name,
  // or null when none does.
  for (const auto& view : h.findAllOf<ui::ImageView>()) {
    if (view->image() && view->image()->name() == name) return view;
  }
  return nullptr;
}

TEST_F(HelpPagesTest, HelpMenuOpensItsThreePagesWithTheTabBarHidden) {
  const auto screen = ui::mainScreenBounds();
  showUserCentre();
  ASSERT_TRUE(tapCentreRow("帮助与反馈"));
  h->runPending();
  auto help = h->top<HelpViewController>();
  ASSERT_TRUE(help);
  EXPECT_EQ(help->title(), "帮助与反馈");
  EXPECT_FALSE(tabBarVisible());

  // The page must hold exactly one table, so this is the menu's own table.
  auto tables = h->findAllOf<ui::TableView>();
  ASSERT_EQ(tables.size(), 1u);
  auto table = tables[0];
  EXPECT_EQ(table->frame().height, 244);
  EXPECT_EQ(table->rowHeight(), 60);
  ASSERT_EQ(table->numberOfSections(), 1);
  ASSERT_EQ(table->numberOfRowsInSection(0), 3);

  // Each row pairs its text with a check on the pushed page's type and the document that page must
  // load. The about page loads none and shows a picture instead.
  struct Page {
    const char* row;
    std::function<bool(const std::shared_ptr<ui::ViewController>&)> opens;
    const char* document;  // "" for the about page
  } pages[] = {
      {.row = "常见问题",
       .opens = [](auto& vc) { return dynamic_cast<CJWTViewController*>(vc.get()); },
       .document = "app常见问题.doc"},
      {.row = "用户协议",
       .opens = [](auto& vc) { return dynamic_cast<ProtocolViewController*>(vc.get()); },
       .document = "沐电网用户使用协议.docx"},
      {.row = "关于我们",
       .opens = [](auto& vc) { return dynamic_cast<AboutUsViewController*>(vc.get()); },
       .document = ""},
  };
  for (int row = 0; row < 3; ++row) {
    const auto& p = pages[row];
    SCOPED_TRACE(p.row);
    auto cell = table->cellForRowAtIndexPath({0, row});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), p.row);
    EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
    EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);

    ASSERT_TRUE(h->tapRow(table, 0, row));
    h->runPending();
    auto page = h->topViewController();
    EXPECT_TRUE(p.opens(page));
    EXPECT_EQ(page->title(), p.row);
    EXPECT_FALSE(tabBarVisible());
    // A non-empty document name picks the web-view checks, and the about page falls to the picture
    // check.
    if (*p.document) {
      auto webViews = h->findAllOf<ui::WebView>();
      ASSERT_EQ(webViews.size(), 1u);
      auto web = webViews.front();
      EXPECT_EQ(web->frame(), screen);
      ASSERT_TRUE(web->currentLoad());
      EXPECT_TRUE(web->currentLoad()->loaded) << web->currentLoad()->error;
      // The load path must end in "/" followed by the name, so a file whose name merely ends the
      // same way does not pass.
      EXPECT_TRUE(web->currentLoad()->path.ends_with(std::string("/") + p.document));
      EXPECT_TRUE(web->scalesPageToFit());
      EXPECT_EQ(web->dataDetectorTypes() & ui::DataDetectorTypePhoneNumber,
                ui::DataDetectorTypePhoneNumber);
    } else {
      auto picture = imageViewShowing(*h, "沐橙介绍页");
      ASSERT_TRUE(picture);
      // The picture starts 64 points down and fills the rest of the screen. On a 667-high screen
      // it is 603 high.
      EXPECT_EQ(picture->frame(), (ui::Rect{0, 64, screen.width, screen.height - 64}));
    }
    h->tapBack();
    h->runPending();
    EXPECT_EQ(h->topViewController(), help);
    // After going back no row stays selected, so the next row is tapped on a clean menu.
    EXPECT_FALSE(table->indexPathForSelectedRow());
  }
}

TEST_F(HelpPagesTest, LockPageSaysItIsNotSupportedYet) {
  // The lock row is reached as a logged-in member: a stored phone and a level answer, settled
  // before the tap.
  storePhone("13800000000");
  server.answer(kLevelPath, levelAnswer(R"("黄金会员")", "1"));
  showUserCentre();
  settle();
  ASSERT_TRUE(tapCentreRow("地锁管理"));
  h->runPending();
  auto page = h->top<LockViewController>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "地锁管理");
  EXPECT_FALSE(tabBarVisible());
  auto label = h->findLabel("暂不支持地锁管理");
  ASSERT_TRUE(label);
  const auto screen = ui::mainScreenBounds();
  // The notice sits at half the screen height, full width and 20 high, with centred text.
  EXPECT_EQ(label->frame(), (ui::Rect{0, screen.height / 2, screen.width, 20}));
  EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
}

TEST_F(HelpPagesTest, GuideStretchesItsPictureOverFiveScreenHeights) {
  const auto screen = ui::mainScreenBounds();
  auto guide = std::make_shared<UseGuideViewController>();
  showPushed(guide);
  EXPECT_EQ(guide->title(), "使用指南");
  auto picture = imageViewShowing(*h, "使用指引");
  ASSERT_TRUE(picture);
  // The picture is five screen heights tall. On a 667-high screen both the picture and the scroll
  // content are 3335 high.
  EXPECT_EQ(picture->frame(), (ui::Rect{0, 0, screen.width, 5 * screen.height}));
  auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(picture->superview());
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->contentSize().height, 5 * screen.height);
  EXPECT_TRUE(scroll->isScrollEnabled());
  EXPECT_FALSE(scroll->showsVerticalScrollIndicator());
}

TEST_F(HelpPagesTest, MissingDocumentLeavesThePageEmpty) {
  auto page = std::make_shared<DocumentViewController>("常见问题", "没有这个文件.doc");
  showPushed(page);
  auto webViews = h->findAllOf<ui::WebView>();
  ASSERT_EQ(webViews.size(), 1u);
  // A file that does not exist produces no load, and the page stays on top.
  EXPECT_TRUE(webViews.front()->loads().empty());
  EXPECT_EQ(h->topViewController(), page);
}

}  // namespace
}  // namespace velmorta
