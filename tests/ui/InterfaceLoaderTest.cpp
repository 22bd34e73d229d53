/*
 * Tests the loader that builds views from JSON layout files. A screen loads the layout named after
 * its class, binding outlets to members by name and action names to handlers. A cell loads its
 * layout into itself and uses a custom kind that was registered first, while broken or missing
 * files give null and a log line. The fixture writes the layouts into a per-process temporary
 * directory, points the harness at it and captures log lines so tests can look for warnings.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/Log.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;
namespace fs = std::filesystem;

// Besides normal views, this layout has an unknown kind and an outlet no owner declares; both are
// expected to be logged without failing the load. Its 320x480 root frame is not kept.
const char* kScreenLayout = R"({
  "kind": "View", "frame": [0, 0, 320, 480], "backgroundColor": [239, 239, 239],
  "subviews": [
    { "kind": "Label", "outlet": "pileNum", "frame": [20, 80, 335, 30], "text": "桩编码",
      "font": "Arial-BoldMT 17", "textColor": "#717171", "textAlignment": "center" },
    { "kind": "View", "outlet": "diView", "frame": [0, 120, 375, 100], "borderWidth": 1,
      "borderColor": "lightGray", "cornerRadius": 5, "clipsToBounds": true,
      "subviews": [
        { "kind": "TextField", "outlet": "phoneTF", "frame": [10, 10, 200, 40],
          "placeholder": "请输入手机号", "keyboardType": "numberPad", "secureTextEntry": false,
          "actions": { "editingChanged": "phoneChanged" } } ] },
    { "kind": "Button", "outlet": "sureBtn", "frame": [100, 300, 175, 40], "title": "确定",
      "titleColor": "white", "font": "system 20", "tag": 3,
      "actions": { "touchUpInside": "clickSureBtnAction" } },
    { "kind": "Mystery", "frame": [0, 0, 1, 1] },
    { "kind": "ImageView", "outlet": "noSuchOutlet", "frame": [0, 0, 10, 10], "hidden": true }
  ] })";

// "Stars" is not a built-in kind, so this layout needs it registered before loading.
const char* kCellLayout = R"({
  "kind": "View", "frame": [0, 0, 375, 60],
  "subviews": [
    { "kind": "Label", "outlet": "nameLabel", "frame": [10, 5, 200, 20], "font": "bold 15" },
    { "kind": "Stars", "outlet": "stars", "frame": [10, 30, 100, 20], "count": 4 } ] })";

class SampleFormViewController : public ViewController {
 public:
  // Outlets and actions are declared in the constructor, before hosting loads the view, so the
  // loader can find them.
  SampleFormViewController() {
    outlet("pileNum", pileNum);
    outlet("diView", diView);
    outlet("phoneTF", phoneTF);
    outlet("sureBtn", sureBtn);
    action("clickSureBtnAction", [this](const Sender& sender) {
      log.push_back("sure " + std::to_string(sender->tag()));
    });
    // Reads phoneTF, so this handler relies on that outlet having been bound.
    action("phoneChanged", [this](const Sender&) { log.push_back("phone " + phoneTF->text()); });
  }
  std::shared_ptr<Label> pileNum;
  std::shared_ptr<View> diView;
  std::shared_ptr<TextField> phoneTF;
  std::shared_ptr<Button> sureBtn;
  std::vector<std::string> log;
};

class Stars : public View {
 public:
  std::string kind() const override { return "Stars"; }
  int count = 0;
};

class CommentCell : public View, public InterfaceOwner {
 public:
  CommentCell() {
    outlet("nameLabel", nameLabel);
    outlet("stars", stars);
  }
  // Gives the loader the cell itself, held weakly, as the target for any actions.
  std::weak_ptr<const void> actionTarget() const override { return weak_from_this(); }
  std::shared_ptr<Label> nameLabel;
  std::shared_ptr<Stars> stars;
};

class InterfaceLoaderTest : public ::testing::Test {
 protected:
  InterfaceLoaderTest()
      : resources_(fs::temp_directory_path() / ("velmorta-layouts-" + std::to_string(::getpid()))) {
    fs::create_directories(resources_ / "layouts");
    std::ofstream(resources_ / "layouts" / "SampleFormViewController.json") << kScreenLayout;
    std::ofstream(resources_ / "layouts" / "CommentCell.json") << kCellLayout;
    // Cut-off JSON, for the malformed case.
    std::ofstream(resources_ / "layouts" / "Broken.json") << "{ \"kind\": ";
    AppHarness::Options options;
    options.resourcesDir = resources_.string();
    h = std::make_unique<AppHarness>(options);
    // Log capture starts after the harness exists and is undone in the destructor before the
    // harness goes.
    previousSink_ = foundation::Log::setSink(
        [this](foundation::LogLevel, const std::string& line) { logLines_.push_back(line); });
  }
  ~InterfaceLoaderTest() override {
    foundation::Log::setSink(previousSink_);
    h.reset();
    fs::remove_all(resources_);
  }
  bool logged(const std::string& part) const {
    for (const auto& line : logLines_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  fs::path resources_;
  std::unique_ptr<AppHarness> h;
  foundation::Log::Sink previousSink_;
  std::vector<std::string> logLines_;
};

TEST_F(InterfaceLoaderTest, ScreenLoadsItsFileBindsOutletsAndActions) {
  auto screen = std::make_shared<SampleFormViewController>();
  h->host(screen);
  ASSERT_NE(screen->pileNum, nullptr);
  ASSERT_NE(screen->phoneTF, nullptr);
  ASSERT_NE(screen->sureBtn, nullptr);
  // The layout's own root frame is replaced so the view fills the screen.
  EXPECT_EQ(screen->view()->frame(), mainScreenBounds());  // the root fills the screen
  EXPECT_EQ(screen->view()->backgroundColor(), Color::rgb(239, 239, 239));
  EXPECT_EQ(screen->pileNum->font(), Font::named("Arial-BoldMT", 17));
  // "#717171" is read as three hex bytes: rgb(0x71, 0x71, 0x71).
  EXPECT_EQ(screen->pileNum->textColor(), Color::rgb(0x71, 0x71, 0x71));
  EXPECT_EQ(screen->pileNum->textAlignment(), TextAlignment::Center);
  EXPECT_EQ(screen->diView->layer().borderColor(), Color::lightGray());
  EXPECT_TRUE(screen->diView->clipsToBounds());
  EXPECT_EQ(screen->phoneTF->keyboardType(), KeyboardType::NumberPad);
  EXPECT_EQ(screen->sureBtn->titleLabel()->font(), Font::systemFont(20));
  EXPECT_EQ(screen->phoneTF->superview(), screen->diView);

  ASSERT_TRUE(h->type(h->findField("请输入手机号"), "13"));
  ASSERT_TRUE(h->tap(screen->sureBtn));
  // editingChanged fires once per typed character, giving "phone 1" then "phone 13", and the tap
  // sends the button's tag, 3.
  EXPECT_EQ(screen->log, (std::vector<std::string>{"phone 1", "phone 13", "sure 3"}));
  EXPECT_TRUE(logged("unknown kind \"Mystery\""));
  EXPECT_TRUE(logged("no outlet \"noSuchOutlet\""));
}

TEST_F(InterfaceLoaderTest, CellContentLoadsIntoAnExistingViewWithRegisteredKinds) {
  // The first function makes the view and the second applies the node's extra attributes, here
  // "count".
  InterfaceLoader::registerKind(
      "Stars", [](const foundation::Json&) { return std::make_shared<Stars>(); },
      [](View& view, const foundation::Json& node) {
        static_cast<Stars&>(view).count = static_cast<int>(foundation::integer(node["count"]));
      });
  auto cell = std::make_shared<CommentCell>();
  // The shared and the raw pointer name the same cell, so the layout's root and its outlets both
  // land on it.
  ASSERT_TRUE(InterfaceLoader::loadInto(cell, "CommentCell", cell.get()));
  ASSERT_NE(cell->nameLabel, nullptr);
  ASSERT_NE(cell->stars, nullptr);
  EXPECT_EQ(cell->stars->count, 4);
  EXPECT_EQ(cell->nameLabel->font(), Font::boldSystemFont(15));
  // Unlike a screen's root, a view loaded this way takes the layout's root frame.
  EXPECT_EQ(cell->frame(), (Rect{0, 0, 375, 60}));

  // With no owner; the broken file logs "malformed" and the absent one logs "missing", and both
  // give null.
  EXPECT_EQ(InterfaceLoader::load("Broken", nullptr), nullptr);
  EXPECT_EQ(InterfaceLoader::load("Absent", nullptr), nullptr);
  EXPECT_TRUE(logged("malformed"));
  EXPECT_TRUE(logged("missing"));
}

}  // namespace
