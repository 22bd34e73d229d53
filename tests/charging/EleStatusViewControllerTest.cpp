/*
 * Drives the pile-status page for station 7 against a scripted server answer and checks what its
 * grid shows. A station answer is built by joining `pileItem` strings with `stationAnswer`. The
 * fixture's `open` scripts the server with that answer, pushes the page, waits, and captures the
 * grid. Each test then reads cells through `pileCell`, which scrolls the item into view before
 * fetching its cell. The tests cover the state-and-type table of pictures, colours and texts, the
 * four-column layout, answers that yield no piles, the tap lookup, and what reused cells keep.
 */
#include <memory>
#include <string>
#include <vector>

#include "account/LoginState.h"
#include "charging/BeginChargingViewController.h"
#include "charging/EleStatusViewController.h"
#include "charging/PileGridTestSupport.h"
#include "charging/PileLookup.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ScreenFixture.h"

namespace velmorta {
namespace {

// One pile item of the station answer.
std::string pileItem(const std::string& serial, const std::string& type, const std::string& state,
                     const std::string& soc = "0") {
  // Serial, type and state are pasted in raw, so they must not contain quotes, while `soc` goes in
  // unquoted and becomes a JSON number. The station fields are the same for every pile; the tap
  // test reads `东站` and `750V` back on the pushed page.
  return R"({"pileSN":")" + serial + R"(","pileType":")" + type + R"(","pileStatusCN":")" + state +
         R"(","currentSoc":)" + soc + R"(,"pileName":"桩","pileTypeCN":"类型","stationId":7,)" +
         R"("stationName":"东站","voltageMax":"750V","electricCurrentMax":"125A"})";
}

// Wraps the items in a success answer whose data is a list; with no items the data is `[]`.
std::string stationAnswer(const std::vector<std::string>& items) {
  std::string data;
  // A comma goes before every item except the first, so {a, b} becomes "a,b".
  for (const auto& item : items) data += (data.empty() ? "" : ",") + item;
  return R"({"msg":"success","success":1,"data":[)" + data + "]}";
}

class EleStatusViewControllerTest : public ScreenFixture {
 protected:
  // Opens the page for station 7 with the answer given and waits for it.
  void open(const std::string& answer, int status = 200) {
    // The answer is registered before the page exists, so the page's first request already finds
    // it.
    server.answer(EleStatusViewController::kPath, answer, status);
    page = std::make_shared<EleStatusViewController>();
    // Set before the page is shown; the layout test checks that the request carried stationId "7".
    page->stationId = 7;
    showPushed(page);
    // Lets the request finish and the grid fill before the grid is looked up.
    settle();
    grid = gridOf(*page);
    // A fatal assertion here returns only from `open`, which is why callers wrap `open` in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(grid);
  }

  std::shared_ptr<EleStatusViewController> page;
  std::shared_ptr<ui::CollectionView> grid;
};

// One pile per row of the table, all in one answer, so each cell is checked against the row it
// came from.
TEST_F(EleStatusViewControllerTest, EachStateAndTypeShowsItsPictureColourTextAndMark) {
  // Rows with `unset` expect the label to keep plain black. The offline rows expect black as well,
  // so on colour alone those rows cannot be told apart.
  const ui::Color unset = ui::Color::black();  // a label's own colour
  struct Case {
    std::string state;
    std::string type;
    std::string soc;
    std::string icon;
    std::string picture;
    ui::Color colour;
    std::string text;
  };
  const ui::Color idle = ui::Color::rgb(136, 193, 89);
  const ui::Color orange = ui::Color::fromComponents(1, 0.5, 0);
  const ui::Color red = ui::Color::rgb(255, 0, 0);
  // Types other than AC and DC take the `kuai` icon. They take the AC picture when idle or
  // charging, and never show a charge level; only DC charging shows one, as in "充电中 80%". `维护中`
  // and the empty state get no picture, while every fault and offline row gets its picture
  // whatever the type.
  const Case cases[] = {
      {.state = "空闲中",
       .type = "AC",
       .soc = "0",
       .icon = "man",
       .picture = "绿色交流",
       .colour = idle,
       .text = "空闲中"},
      {.state = "空闲中",
       .type = "DC",
       .soc = "0",
       .icon = "kuai",
       .picture = "绿色直",
       .colour = idle,
       .text = "空闲中"},
      {.state = "空闲中",
       .type = "XC",
       .soc = "0",
       .icon = "kuai",
       .picture = "绿色交流",
       .colour = idle,
       .text = "空闲中"},
      {.state = "充电中",
       .type = "AC",
       .soc = "0",
       .icon = "man",
       .picture = "蓝色交",
       .colour = orange,
       .text = "充电中"},
      {.state = "充电中",
       .type = "DC",
       .soc = "80",
       .icon = "kuai",
       .picture = "直流蓝色",
       .colour = orange,
       .text = "充电中 80%"},
      {.state = "充电中",
       .type = "XC",
       .soc = "80",
       .icon = "kuai",
       .picture = "蓝色交",
       .colour = orange,
       .text = "充电中"},
      {.state = "故障中",
       .type = "AC",
       .soc = "0",
       .icon = "man",
       .picture = "维修图标",
       .colour = red,
       .text = "故障中"},
      {.state = "故障中",
       .type = "DC",
       .soc = "0",
       .icon = "kuai",
       .picture = "维修图标",
       .colour = red,
       .text = "故障中"},
      {.state = "故障中",
       .type = "",
       .soc = "0",
       .icon = "kuai",
       .picture = "维修图标",
       .colour = red,
       .text = "故障中"},
      {.state = "离网状态",
       .type = "AC",
       .soc = "0",
       .icon = "man",
       .picture = "掉线",
       .colour = ui::Color::black(),
       .text = "离网状态"},
      {.state = "离网状态",
       .type = "DC",
       .soc = "0",
       .icon = "kuai",
       .picture = "掉线",
       .colour = ui::Color::black(),
       .text = "离网状态"},
      {.state = "离网状态",
       .type = "XC",
       .soc = "0",
       .icon = "kuai",
       .picture = "掉线",
       .colour = ui::Color::black(),
       .text = "离网状态"},
      {.state = "维护中",
       .type = "AC",
       .soc = "0",
       .icon = "man",
       .picture = "",
       .colour = unset,
       .text = "维护中"},
      {.state = "维护中",
       .type = "DC",
       .soc = "50",
       .icon = "kuai",
       .picture = "",
       .colour = unset,
       .text = "维护中"},
      {.state = "",
       .type = "XC",
       .soc = "0",
       .icon = "kuai",
       .picture = "",
       .colour = unset,
       .text = ""},
  };
  std::vector<std::string> items;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The serial is "VELM_" + type + "0000" + one digit. For row 12 (AC, 维护中) that is
    // VELM_AC00002; for the empty-type row 8 it is VELM_00008.
    items.push_back(pileItem("VELM_" + cases[i].type + "0000" + std::to_string(i % 10),
                             cases[i].type, cases[i].state, cases[i].soc));
  }
  ASSERT_NO_FATAL_FAILURE(open(stationAnswer(items)));

  // One grid item per case, 15 in all, in answer order.
  ASSERT_EQ(grid->numberOfItemsInSection(0), static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.state + " " + c.type);
    // `pileCell` scrolls first, so rows below the fold get a live cell.
    auto cell = pileCell(*h, *grid, static_cast<int>(i));
    ASSERT_TRUE(cell);
    EXPECT_EQ(imageName(cell->ACDCImg), c.icon);
    EXPECT_EQ(imageName(cell->image), c.picture);
    EXPECT_EQ(cell->staLabel->textColor(), c.colour);
    EXPECT_EQ(cell->staLabel->text(), c.text);
    // The label is the serial minus its first five characters, e.g. VELM_AC00002 shows AC00002.
    EXPECT_EQ(cell->SNLabel->text(), c.type + "0000" + std::to_string(i % 10));
    // Every cell, whatever its state, gets a one-point border.
    EXPECT_EQ(cell->layer().borderWidth(), 1);
    EXPECT_EQ(cell->layer().borderColor(), ui::Color::rgb(230, 230, 230));
  }
}

// Six idle AC piles are enough to fill one row of four and start a second.
TEST_F(EleStatusViewControllerTest, GridOfFourColumnsUnderTheHeaderForTheStation) {
  std::vector<std::string> items;
  for (int i = 0; i < 6; ++i)
    items.push_back(pileItem("VELM_AC0000" + std::to_string(i), "AC", "空闲中"));
  ASSERT_NO_FATAL_FAILURE(open(stationAnswer(items)));

  EXPECT_EQ(page->title(), "电桩状态");
  EXPECT_EQ(lastField(EleStatusViewController::kPath, "stationId"), "7");
  // The grid starts right under the 30-point header at y 64, so 64 + 30 = 94, and runs to 94 + 573
  // = 667.
  EXPECT_EQ(grid->frame(), (ui::Rect{0, 94, 375, 573}));
  EXPECT_EQ(grid->backgroundColor(), ui::Color::clear());
  // The header must be the view's first subview for this cast to find it.
  auto header = std::dynamic_pointer_cast<ui::ImageView>(page->view()->subviews().front());
  ASSERT_TRUE(header);
  EXPECT_EQ(imageName(header), "cdxx");
  EXPECT_EQ(header->frame(), (ui::Rect{0, 64, 375, 30}));
  // Four to a row without gaps: the fifth pile starts the second row.
  EXPECT_EQ(grid->frameForItemAtIndexPath({0, 3}), (ui::Rect{281.25, 0, 93.75, 120}));
  // Each item is 375 / 4 = 93.75 wide, so the fourth sits at 3 × 93.75 = 281.25. The fifth wraps
  // to y 120, one item height down.
  EXPECT_EQ(grid->frameForItemAtIndexPath({0, 4}), (ui::Rect{0, 120, 93.75, 120}));
  auto fifth = pileCell(*h, *grid, 4);
  ASSERT_TRUE(fifth);
  // The type mark sits 25 points in from the right edge: 93.75 − 25 = 68.75.
  EXPECT_EQ(fifth->ACDCImg->frame(), (ui::Rect{68.75, 5, 20, 20}));
  // The picture is centred: (93.75 − 40) / 2 = 26.875.
  EXPECT_EQ(fifth->image->frame(), (ui::Rect{26.875, 28, 40, 40}));
  // The two labels span the full cell width at y 76 and y 99.
  EXPECT_EQ(fifth->staLabel->frame(), (ui::Rect{0, 76, 93.75, 15}));
  EXPECT_EQ(fifth->SNLabel->frame(), (ui::Rect{0, 99, 93.75, 15}));
  EXPECT_EQ(fifth->SNLabel->textColor(), ui::Color::gray());
}

// Only an accepted answer with no usable piles shows the empty text; a refused or failed answer
// shows neither piles nor that text.
TEST_F(EleStatusViewControllerTest, AnswersWithoutPiles) {
  struct Case {
    const char* name;
    std::string answer;
    int status;
    int items;
    bool emptyText;
  };
  // Entries that are not objects are skipped, so the list [1, string, pile, null] gives one item.
  // A data value that is an object rather than a list gives none.
  const Case cases[] = {
      {"no piles", R"({"msg":"success","data":[]})", 200, 0, true},
      {"no data", R"({"msg":"success"})", 200, 0, true},
      {"data not a list", R"({"msg":"success","data":{"pileSN":"VELM_AC00001"}})", 200, 0, true},
      {"only objects count",
       R"({"msg":"success","data":[1,"VELM_AC00001",)" + pileItem("VELM_AC00001", "AC", "空闲中") +
           ",null]}",
       200, 1, false},
      {"refused", R"({"msg":"busy","data":[)" + pileItem("VELM_AC00001", "AC", "空闲中") + "]}",
       200, 0, false},
      {"failed", R"({"msg":"success"})", 500, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a cleared server and a new harness, so the previous case's page and text
    // cannot be counted again.
    server.clear();
    h.reset();
    h = std::make_unique<AppHarness>(server.baseUrl());
    ASSERT_NO_FATAL_FAILURE(open(c.answer, c.status));
    EXPECT_EQ(grid->numberOfItemsInSection(0), c.items);
    EXPECT_EQ(h->isShowing("该电站没有充电桩"), c.emptyText);
  }
}

// The lookup answers "false" for every pile, so only the tapped pile's own state decides whether
// the pile page opens.
TEST_F(EleStatusViewControllerTest, EveryTapAsksTheServerAndOnlyAnIdlePileOpens) {
  // No login needed here, and the server's word on the pile does not matter.
  ASSERT_NO_FATAL_FAILURE(open(stationAnswer(
      {pileItem("VELM_DC00004", "DC", "充电中", "80"), pileItem("VELM_AC00005", "AC", "故障中"),
       pileItem("VELM_DC00006", "DC", "离网状态"), pileItem("VELM_DC00002", "DC", "空闲中")})));
  server.answer(PileLookup::kPath, R"({"msg":"false"})");
  // Items 0–2 are charging, faulty and offline: each one still sends a lookup, and none leaves the
  // grid page.
  for (int item = 0; item < 3; ++item) {
    SCOPED_TRACE(item);
    // Holding the answer keeps the request in flight, so the overlay can be seen while the request
    // waits.
    server.hold(PileLookup::kPath);
    ASSERT_TRUE(h->tapItem(grid, item));
    h->runUntil([&] { return server.waitingCount(PileLookup::kPath) == 1; }, 5.0, "the lookup");
    EXPECT_FALSE(h->windowOverlays().empty());
    // Once the answer arrives and settles, the grid page must still be on top.
    server.release(PileLookup::kPath);
    settle();
    EXPECT_EQ(h->topViewController(), page);
  }
  // One request per tap, with none skipped for piles that are not idle.
  EXPECT_EQ(server.requestCount(PileLookup::kPath), 3u);

  // Item 3 is the idle DC pile; it opens despite the server's "false".
  ASSERT_TRUE(h->tapItem(grid, 3));
  settle();
  EXPECT_EQ(lastField(PileLookup::kPath, "pileSN"), "VELM_DC00002");
  auto pilePage = h->top<BeginChargingViewController>();
  ASSERT_TRUE(pilePage);
  EXPECT_EQ(pilePage->pileSN, "VELM_DC00002");
  // Station name and voltage come from the tapped grid item, i.e. the fixed fields of `pileItem`.
  EXPECT_EQ(pilePage->stationName, "东站");
  EXPECT_EQ(pilePage->pileDY, "750V");
  EXPECT_FALSE(pilePage->hidesBottomBarWhenPushed());
}

TEST_F(EleStatusViewControllerTest, ReusedCellsShowNothingOfTheirEarlierPile) {
  // Charging DC piles first, then piles in a state outside the table with short serials: the
  // cells that scroll in again must not keep a picture, colour or charge from above.
  std::vector<std::string> items;
  // 24 charging DC piles with a charge level, serials VELM_DC00010 to VELM_DC00033, fill the top
  // so later cells come from reuse.
  for (int i = 0; i < 24; ++i)
    items.push_back(pileItem("VELM_DC000" + std::to_string(10 + i), "DC", "充电中", "80"));
  // Twenty piles with an empty type and state 待检修, which is not in the table, four per short
  // serial. Items 24–27 have "", 28–31 "V", 32–35 "VELM_", 36–39 "VELM_D", 40–43 "VELM_DC0".
  for (const char* serial : {"", "V", "VELM_", "VELM_D", "VELM_DC0"})
    for (int i = 0; i < 4; ++i) items.push_back(pileItem(serial, "", "待检修"));
  ASSERT_NO_FATAL_FAILURE(open(stationAnswer(items)));

  for (int item = 24; item < static_cast<int>(items.size()); ++item) {
    SCOPED_TRACE(item);
    auto cell = pileCell(*h, *grid, item);
    ASSERT_TRUE(cell);
    // An unknown state clears the picture, resets the colour to black and shows the state text as
    // given, with no charge level left over from a charging cell.
    EXPECT_EQ(imageName(cell->image), "");
    EXPECT_EQ(cell->staLabel->textColor(), ui::Color::black());
    EXPECT_EQ(cell->staLabel->text(), "待检修");
    EXPECT_EQ(imageName(cell->ACDCImg), "kuai");
  }
  // Serials of five characters or fewer lose everything: "VELM_DC0" gives "DC0", "VELM_D" gives
  // "D", and "" gives "".
  EXPECT_EQ(pileCell(*h, *grid, 43)->SNLabel->text(), "DC0");
  EXPECT_EQ(pileCell(*h, *grid, 39)->SNLabel->text(), "D");
  EXPECT_EQ(pileCell(*h, *grid, 24)->SNLabel->text(), "");
}

}  // namespace
}  // namespace velmorta
