// The user's road from a logged-in user centre through the map's list to a station, a comment
// written there and found first among all its comments, and the station kept as a favourite and
// removed again from "我的收藏", against the stand-in service and its sample stations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "centre/MainViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/LocationManager.h"
#include "platform/ui/UI.h"
#include "stations/CommentsViewController.h"
#include "stations/EleDetailViewController.h"
#include "stations/EvaluateViewController.h"
#include "stations/ListViewController.h"
#include "stations/MyCollectViewController.h"
#include "support/AppHarness.h"
#include "support/StandinRoadFixture.h"

namespace velmorta {
namespace {

using Texts = std::vector<std::string>;

constexpr const char* kComment = "充电很快 & 车位多 😀";
constexpr const char* kEmptyFavourites = "您还没有收藏充电站";

class CommentsAndFavouritesRoadTest : public StandinRoadFixture {
 protected:
  // The visible table whose rows are `rowHeight` high.
  std::shared_ptr<ui::TableView> table(double rowHeight) const {
    for (const auto& found : h->findAllOf<ui::TableView>()) {
      if (found->rowHeight() == rowHeight) return found;
    }
    ADD_FAILURE() << "no table with rows " << rowHeight << " high";
    return nullptr;
  }
  // The visible buttons whose touch calls `action`, left to right.
  std::vector<std::shared_ptr<ui::View>> buttonsCalling(const std::string& action) const {
    auto found = h->findAll([&](const ui::View& view) {
      auto button = dynamic_cast<const ui::Button*>(&view);
      if (!button) return false;
      const auto actions = button->actionsForControlEvent(ui::ControlEventTouchUpInside);
      return std::find(actions.begin(), actions.end(), action) != actions.end();
    });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return a->convertRectToView(a->bounds(), nullptr).x <
             b->convertRectToView(b->bounds(), nullptr).x;
    });
    return found;
  }
  bool tapButtonCalling(const std::string& action, std::size_t index = 0) {
    auto buttons = buttonsCalling(action);
    if (buttons.size() <= index) {
      ADD_FAILURE() << "no button for " << action;
      return false;
    }
    return h->tap(buttons[index]);
  }
  // The texts of a row's labels and the names of its pictures.
  static Texts shownIn(const std::shared_ptr<ui::View>& view) {
    Texts out;
    std::function<void(const ui::View&)> walk = [&](const ui::View& v) {
      if (auto label = dynamic_cast<const ui::Label*>(&v)) out.push_back(label->text());
      if (auto image = dynamic_cast<const ui::ImageView*>(&v); image && image->image()) {
        out.push_back(image->image()->name());
      }
      for (const auto& sub : v.subviews()) walk(*sub);
    };
    if (view) walk(*view);
    return out;
  }
  static bool holds(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  void openFavourites() {
    ASSERT_TRUE(h->tapRow(table(44), 0, 1));  // "我的收藏"
    settle();
    ASSERT_TRUE(h->top<MyCollectViewController>());
  }
};

TEST_F(CommentsAndFavouritesRoadTest, CommentLeadsAllCommentsAndAFavouriteComesAndGoes) {
  sdk::LocationManager::setLastKnownLocation(sdk::Coordinate{30.2803, 120.1301});
  foundation::UserDefaults::standard().setBool("YESORNO", true);
  h->launch<AppDelegate>();
  settle();

  // Logged in from the user centre's header.
  ASSERT_TRUE(h->tapTab(3));
  settle();
  ASSERT_TRUE(tapButtonCalling("clickBtnAction"));
  settle();
  ASSERT_NO_FATAL_FAILURE(logInAs("13900000001", "demo456"));
  ASSERT_TRUE(h->top<MainViewController>());
  ASSERT_TRUE(h->isShowing("13900000001"));

  // The nearest station from the map's list.
  ASSERT_TRUE(h->tapTab(0));
  settle();
  ASSERT_TRUE(h->tapText("列表"));
  settle();
  ASSERT_TRUE(h->tapRow(table(128), 0, 0));
  settle();
  auto detail = h->top<EleDetailViewController>();
  ASSERT_TRUE(detail);
  const std::string station = detail->nameStr;
  ASSERT_TRUE(h->isShowing(station));

  // Four stars and a text.
  ASSERT_TRUE(h->tapText("评论"));
  settle();
  ASSERT_TRUE(h->top<CommentsViewController>());
  ASSERT_EQ(buttonsCalling("clickStar").size(), 5u);
  ASSERT_TRUE(tapButtonCalling("clickStar", 3));
  auto texts = h->findAllOf<ui::TextView>();
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_TRUE(h->type(texts[0], kComment));
  h->dismissKeyboard();
  h->advance(1);
  ASSERT_TRUE(h->tapText("提交评论"));
  settle();
  ASSERT_TRUE(h->topAlert());
  EXPECT_EQ(h->topAlert()->description(), "提示 | 评论成功 | [确认] tag=2");
  ASSERT_TRUE(h->pressAlertButton("确认"));
  h->advance(1);
  settle();
  ASSERT_EQ(h->topViewController(), detail);

  // All comments, as many as the detail counted before: the new one leads them.
  auto content = h->findAllOf<ui::ScrollView>();
  auto scroll = std::find_if(content.begin(), content.end(),
                             [](const auto& s) { return s->contentSize().height == 849; });
  ASSERT_NE(scroll, content.end());
  ASSERT_TRUE(h->drag(*scroll, {0, 182}));
  ASSERT_TRUE(tapButtonCalling("clickAllEvaBtnAction"));
  settle();
  ASSERT_TRUE(h->top<EvaluateViewController>());
  auto comments = table(130);
  ASSERT_TRUE(comments);
  ASSERT_GT(comments->numberOfRowsInSection(0), 1);
  const Texts first = shownIn(h->cell(comments, 0, 0));
  EXPECT_TRUE(holds(first, kComment));
  EXPECT_TRUE(holds(first, "139****0001")) << "the service shows the author's number masked";
  EXPECT_TRUE(holds(first, "四颗星"));
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  settle();

  // The heart keeps the station.
  ASSERT_TRUE(tapButtonCalling("clickCollectAction"));
  settle();
  EXPECT_EQ(h->toastTexts(detail->view()), Texts{"收藏成功"});
  h->advance(2.5);
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  settle();
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  settle();

  // In "我的收藏", removed with its button: gone there and at the service.
  ASSERT_TRUE(h->tapTab(3));
  settle();
  ASSERT_NO_FATAL_FAILURE(openFavourites());
  auto favourites = table(170);
  ASSERT_TRUE(favourites);
  ASSERT_EQ(favourites->numberOfRowsInSection(0), 1);
  EXPECT_TRUE(holds(shownIn(h->cell(favourites, 0, 0)), station));
  ASSERT_TRUE(h->tapText("取消收藏"));
  settle();
  EXPECT_TRUE(h->isShowing(kEmptyFavourites));
  h->advance(1);
  ASSERT_TRUE(h->tapBack());
  h->advance(1);
  settle();
  ASSERT_NO_FATAL_FAILURE(openFavourites());
  EXPECT_TRUE(h->isShowing(kEmptyFavourites));
}

}  // namespace
}  // namespace velmorta
