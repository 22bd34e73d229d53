/*
 * Tests a search bar used as a navigation title, lookup of resource files by name, and a web view
 * that records each load it attempts. SearchScreen adds one string to its log for each search
 * callback. Each step therefore clears the log, drives the harness, and compares the whole
 * sequence. BundleTest builds a resource tree in the temp directory for each run and gives it to
 * the harness. The harness is destroyed before the tree is removed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;
using Log = std::vector<std::string>;
namespace fs = std::filesystem;

// A map-like screen: a search bar as the navigation title, the screen its delegate and the
// results updater.
class SearchScreen : public ViewController, public SearchBarDelegate, public SearchResultsUpdating {
 public:
  // Both registrations go through weakAs, so the controller and the bar refer back to the screen
  // only through weak references. Hiding neither the dimming nor the navigation bar keeps the bar
  // in place while a search is active.
  void viewDidLoad() override {
    search = std::make_shared<SearchController>(nullptr);
    search->setSearchResultsUpdater(weakAs<SearchResultsUpdating>());
    search->setDimsBackgroundDuringPresentation(false);
    search->setHidesNavigationBarDuringPresentation(false);
    bar = search->searchBar();
    bar->setDelegate(weakAs<SearchBarDelegate>());
    bar->setPlaceholder("搜电桩");
    // Keeps the bar's current origin and sets only its size, to 300 by 44.
    bar->setFrame({bar->frame().x, bar->frame().y, 300, 44});
    // The bar only shows because it is the title view, which is why the test hosts this screen
    // inside a navigation controller.
    navigationItem().setTitleView(bar);
  }

  // The value returned here decides whether the bar starts editing. The last step of the test sets
  // it to false.
  bool searchBarShouldBeginEditing(SearchBar&) override {
    log.push_back("shouldBegin");
    return allowEditing;
  }
  void searchBarTextDidBeginEditing(SearchBar&) override { log.push_back("didBegin"); }
  void searchBarTextDidEndEditing(SearchBar&) override { log.push_back("didEnd"); }
  void searchBarTextDidChange(SearchBar&, const std::string& text) override {
    log.push_back("changed \"" + text + "\"");
  }
  void searchBarCancelButtonClicked(SearchBar&) override { log.push_back("cancel"); }
  // Runs on every update, so the cancel button is shown and titled as soon as a search starts. The
  // test later finds the button by that title. Each log entry records the active state and the
  // current text, so the first entry shows the controller active with empty text before didBegin.
  void updateSearchResultsForSearchController(SearchController& controller) override {
    controller.searchBar()->setShowsCancelButton(true);
    controller.searchBar()->cancelButton()->setTitle("取消");
    log.push_back(std::string("update ") + (controller.isActive() ? "active" : "inactive") + " \"" +
                  controller.searchBar()->text() + "\"");
  }

  std::shared_ptr<SearchController> search;
  std::shared_ptr<SearchBar> bar;
  bool allowEditing = true;
  Log log;
};

TEST(Search, CallbacksComeInThePlatformsOrder) {
  AppHarness h;
  auto screen = std::make_shared<SearchScreen>();
  h.hostInNavigation(screen);
  auto bar = screen->bar;
  EXPECT_FALSE(screen->search->isActive());
  EXPECT_FALSE(bar->showsCancelButton());

  // Typing "ab" logs shouldBegin, then an update with empty text, then didBegin. After that, each
  // character logs one changed entry followed by one update.
  ASSERT_TRUE(h.typeSearch(bar, "ab"));
  EXPECT_EQ(screen->log, (Log{"shouldBegin", "update active \"\"", "didBegin", "changed \"a\"",
                              "update active \"a\"", "changed \"ab\"", "update active \"ab\""}));
  EXPECT_TRUE(screen->search->isActive());
  EXPECT_TRUE(bar->isFirstResponder());
  ASSERT_TRUE(h.findButton("取消"));

  screen->log.clear();
  // Clearing logs a change to "" and its update. The bar is still first responder, so neither
  // shouldBegin nor didBegin fires again.
  ASSERT_TRUE(h.clearSearch(bar));
  ASSERT_TRUE(h.typeSearch(bar, "c"));
  EXPECT_EQ(screen->log,
            (Log{"changed \"\"", "update active \"\"", "changed \"c\"", "update active \"c\""}));

  screen->log.clear();
  // Cancel logs cancel and then didEnd, with no update. Afterwards the bar has hidden its cancel
  // button, emptied its text and given up first responder.
  ASSERT_TRUE(h.tapSearchCancel(bar));
  EXPECT_EQ(screen->log, (Log{"cancel", "didEnd"}));
  EXPECT_FALSE(bar->showsCancelButton());
  EXPECT_FALSE(screen->search->isActive());
  EXPECT_EQ(bar->text(), "");
  EXPECT_FALSE(bar->isFirstResponder());

  // A delegate that refuses keeps the bar from editing and the search from starting.
  screen->log.clear();
  screen->allowEditing = false;
  // With allowEditing false, tapping the field reaches shouldBegin and stops there.
  ASSERT_TRUE(h.tap(bar->searchField()));
  EXPECT_EQ(screen->log, (Log{"shouldBegin"}));
  EXPECT_FALSE(bar->isFirstResponder());
  EXPECT_FALSE(screen->search->isActive());
}

class BundleTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes that run at the same time from sharing
  // a tree. outside.txt sits next to resources and not inside it, so the cases can try to reach
  // it.
  BundleTest()
      : root_(fs::temp_directory_path() / ("velmorta-bundle-" + std::to_string(::getpid()))),
        resources_(root_ / "resources") {
    fs::create_directories(resources_ / "documents");
    fs::create_directories(resources_ / "images");
    std::ofstream(resources_ / "documents" / "沐电网用户使用协议.docx") << "协议 电话 400-800-1234";
    std::ofstream(resources_ / "1.png") << "png";
    std::ofstream(root_ / "outside.txt") << "not in the bundle";
    AppHarness::Options options;
    options.resourcesDir = resources_.string();
    h = std::make_unique<AppHarness>(options);
  }
  // The harness is reset before the folder is removed, while the files it was given still exist.
  ~BundleTest() override {
    h.reset();
    fs::remove_all(root_);
  }

  fs::path root_;
  fs::path resources_;
  std::unique_ptr<AppHarness> h;
};

TEST_F(BundleTest, FindsResourcesByNameAndNothingOutsideTheBundle) {
  struct Case {
    const char* what;
    std::string name;
    std::string type;
    std::optional<fs::path> expected;
  };
  // Lookups should succeed only for files under resources, whether the type is given in the name
  // or separately. A folder, a missing file, "..", an absolute path and an empty name each give
  // nothing.
  const Case cases[] = {
      {"a document in a subfolder", "沐电网用户使用协议.docx", "",
       resources_ / "documents" / "沐电网用户使用协议.docx"},
      {"a name and a separate type", "沐电网用户使用协议", "docx",
       resources_ / "documents" / "沐电网用户使用协议.docx"},
      {"a file at the top", "1", "png", resources_ / "1.png"},
      {"a missing document", "app常见问题.doc", "", std::nullopt},
      {"a folder", "documents", "", std::nullopt},
      {"a name leading out of the bundle", "../outside.txt", "", std::nullopt},
      {"an absolute path", (root_ / "outside.txt").string(), "", std::nullopt},
      {"no name", "", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto path = Bundle::mainBundle().pathForResource(c.name, c.type);
    EXPECT_EQ(path.has_value(), c.expected.has_value());
    // A mismatch in whether a path was found is already reported above, so the paths are compared
    // only when both exist.
    if (path && c.expected) {
      EXPECT_EQ(fs::path(*path), *c.expected);
    }
  }
}

TEST_F(BundleTest, AWebViewRecordsWhatItLoadedAndAMissingFileWithoutCrashing) {
  auto web = std::make_shared<WebView>(mainScreenBounds());
  web->setDataDetectorTypes(DataDetectorTypeAll);
  web->setScalesPageToFit(true);
  // Swaps in a sink that discards log lines so the failing loads stay quiet. The sink it returns
  // is put back once the loads are done.
  auto previous = foundation::Log::setSink([](foundation::LogLevel, const std::string&) {});

  auto agreement = Bundle::mainBundle().pathForResource("沐电网用户使用协议.docx");
  ASSERT_TRUE(agreement);
  // Only this first request points at a file that exists. The missing document, the empty file URL
  // and the loopback request on port 1 are each expected to fail.
  web->loadRequest(foundation::Url::fileUrl(*agreement));
  web->loadRequest(
      foundation::Url::fileUrl((resources_ / "documents" / "app常见问题.doc").string()));
  web->loadRequest(foundation::Url::fileUrl(""));
  web->loadRequest(*foundation::Url::parse("http://127.0.0.1:1/help"));
  foundation::Log::setSink(previous);

  const auto& loads = web->loads();
  ASSERT_EQ(loads.size(), 4u);
  EXPECT_TRUE(loads[0].loaded);
  EXPECT_EQ(loads[0].path, *agreement);
  // A successful load records the file's size in bytes.
  EXPECT_EQ(loads[0].bytes, fs::file_size(*agreement));
  for (std::size_t i = 1; i < loads.size(); ++i) {
    SCOPED_TRACE(loads[i].url);
    EXPECT_FALSE(loads[i].loaded);
    EXPECT_FALSE(loads[i].error.empty());
  }
  // The current load is the last record even when that load failed.
  EXPECT_EQ(web->currentLoad(), &loads.back());
  EXPECT_EQ(web->dataDetectorTypes(), DataDetectorTypeAll);
  EXPECT_TRUE(web->scalesPageToFit());
}

}  // namespace
