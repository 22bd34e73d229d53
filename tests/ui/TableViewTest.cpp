/*
 * Tests that a table view asks its data source only for rows inside its bounds, and only once it
 * has been laid out. It also checks that cells are reused by identifier as rows scroll away, that
 * row deletion is checked against the data source's new count, the geometry of grouped sections,
 * and cells built from an interface file. ListScreen is both data source and delegate. It records
 * every index path it is asked for, every selection, and how many cells it had to create. Tests
 * drive the harness and then check those records. Row positions are worked out with the table's
 * 44-point row height.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/foundation/Log.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;
namespace fs = std::filesystem;

// Half-open range in section 0. For example, rows(0, 16) gives the 16 paths from row 0 to row 15.
std::vector<IndexPath> rows(int from, int to) {
  std::vector<IndexPath> out;
  for (int r = from; r < to; ++r) out.push_back({0, r});
  return out;
}

// A screen with one full-screen table that is its data source and delegate, as list screens are.
class ListScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
 public:
  // Item i is "row i". Tests erase items to simulate a data source that has dropped a row.
  explicit ListScreen(int count) {
    for (int i = 0; i < count; ++i) items.push_back("row " + std::to_string(i));
  }

  void viewDidLoad() override {
    table = std::make_shared<TableView>(Rect{0, 0, 375, 667});
    table->setDataSource(weakAs<TableViewDataSource>());
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
  }

  int tableViewNumberOfRowsInSection(TableView&, int) override {
    return static_cast<int>(items.size());
  }
  // A cell is created only when dequeue returns none, and only then is made counted. The label
  // text is reset for every row, but the detail is set only for row 0.
  std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& t,
                                                                const IndexPath& path) override {
    asked.push_back(path);
    auto cell = t.dequeueReusableCellWithIdentifier("cell");
    if (!cell) {
      cell = makeCell ? makeCell()
                      : std::make_shared<TableViewCell>(TableViewCellStyle::Default, "cell");
      ++made;
    }
    cell->textLabel()->setText(items[static_cast<std::size_t>(path.row)]);
    if (path.row == 0) cell->detailTextLabel()->setText("paid");
    return cell;
  }
  void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& path) override {
    selected.push_back(path);
  }

  // Returns the texts in the order visibleCells returns the cells.
  std::vector<std::string> shownTexts() const {
    std::vector<std::string> out;
    for (const auto& cell : table->visibleCells()) out.push_back(cell->textLabel()->text());
    return out;
  }

  std::shared_ptr<TableView> table;
  std::vector<std::string> items;
  std::function<std::shared_ptr<TableViewCell>()> makeCell;
  std::vector<IndexPath> asked;
  std::vector<IndexPath> selected;
  int made = 0;
};

TEST(TableView, AsksOnlyForTheRowsInViewAndOnlyAfterLayout) {
  AppHarness h;
  auto screen = std::make_shared<ListScreen>(50);
  // Loading the view without hosting it lays nothing out, so nothing is asked for yet.
  screen->view();
  EXPECT_TRUE(screen->asked.empty());

  h.host(screen);
  // 667 points of 44-point rows: rows 0 to 15.
  EXPECT_EQ(screen->asked, rows(0, 16));
  // Content height is 50 rows × 44 = 2200.
  EXPECT_EQ(screen->table->contentSize().height, 50 * 44);

  // A 440-point drag moves 10 rows. Rows 10 to 25 now fit, since (440 + 667) / 44 ≈ 25.2, so rows
  // 16 to 25 are asked for as well. Row 10 now starts at y 440.
  ASSERT_TRUE(h.drag(screen->table, {0, 440}));
  EXPECT_EQ(screen->asked, rows(0, 26));
  EXPECT_EQ(screen->table->cellForRowAtIndexPath({0, 9}), nullptr);
  auto tenth = screen->table->cellForRowAtIndexPath({0, 10});
  ASSERT_TRUE(tenth);
  EXPECT_EQ(tenth->frame(), (Rect{0, 440, 375, 44}));
  // Each row that came took the cell of the row that had just left.
  EXPECT_EQ(screen->made, 16);
}

TEST(TableView, AHundredThousandRowsCostNoMoreCellsThanFitOnScreen) {
  AppHarness h;
  auto screen = std::make_shared<ListScreen>(100000);
  h.host(screen);
  ASSERT_TRUE(h.drag(screen->table, {0, 44 * 50000}));
  // Asks the harness for the cell of the last row, 99999.
  auto last = h.cell(screen->table, 0, 99999);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->textLabel()->text(), "row 99999");
  // At most 17 rows (two of them cut) show at once.
  EXPECT_LE(screen->made, 17);
  EXPECT_LE(screen->table->subviews().size(), 17u);
  // A screenful per move of the finger, not one cell per row passed.
  EXPECT_LT(screen->asked.size(), 17u * 12);
}

TEST(TableView, AReusedCellKeepsWhatItsEarlierRowPutInIt) {
  AppHarness h;
  auto screen = std::make_shared<ListScreen>(40);
  h.host(screen);
  // Selecting row 0 puts its cell in the selected state. The checks below show that this state is
  // cleared when the cell is reused.
  ASSERT_TRUE(h.tapRow(screen->table, 0, 0));
  auto first = screen->table->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->isSelected());

  // Row 0 leaves before row 16 comes, so row 16 gets row 0's cell.
  ASSERT_TRUE(h.drag(screen->table, {0, 44 * 16}));
  EXPECT_EQ(screen->table->cellForRowAtIndexPath({0, 16}), first);
  EXPECT_EQ(first->textLabel()->text(), "row 16");
  // The data source sets the detail only for row 0 and never clears it, so the reused cell still
  // shows it.
  EXPECT_EQ(first->detailTextLabel()->text(), "paid");
  EXPECT_FALSE(first->isSelected());
  EXPECT_LE(screen->made, 17);
}

// A deletion is accepted only if the data source's new count equals the old count minus the
// deleted rows. For example, 5 − 2 = 3 does not match the 4 still counted. On refusal an error is
// logged, and the table still ends up showing exactly what the data source counts.
TEST(TableView, DeletingRowsRequiresTheDataSourceToCountThemGone) {
  struct Case {
    const char* what;
    int dropped;  // the item the data source removed first, -1 for none
    std::vector<IndexPath> deleted;
    bool accepted;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"the dropped row", 1, {{0, 1}}, true, {"row 0", "row 2", "row 3", "row 4"}},
      {"a row the data source still counts",
       -1,
       {{0, 1}},
       false,
       {"row 0", "row 1", "row 2", "row 3", "row 4"}},
      {"two rows where one was dropped",
       1,
       {{0, 1}, {0, 2}},
       false,
       {"row 0", "row 2", "row 3", "row 4"}},
      {"a row that is not there",
       -1,
       {{0, 9}},
       false,
       {"row 0", "row 1", "row 2", "row 3", "row 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppHarness h;
    auto screen = std::make_shared<ListScreen>(5);
    h.host(screen);
    std::vector<std::string> errors;
    auto previous =
        foundation::Log::setSink([&](foundation::LogLevel level, const std::string& line) {
          if (level == foundation::LogLevel::Error) errors.push_back(line);
        });
    // The item is dropped before the table is told, just as a data source must do.
    if (c.dropped >= 0) screen->items.erase(screen->items.begin() + c.dropped);
    // The cell on row 3 is taken before the deletion. If the deletion is accepted, the same cell
    // should be on row 2.
    const auto keptCell = screen->table->cellForRowAtIndexPath({0, 3});
    const std::size_t askedBefore = screen->asked.size();

    EXPECT_EQ(screen->table->deleteRowsAtIndexPaths(c.deleted, TableViewRowAnimation::Middle),
              c.accepted);
    // Lets deferred work from the animated deletion finish before the table is checked.
    h.runPending();
    // The previous sink is restored before the checks, so a failed assertion cannot leave the
    // capturing sink in place.
    foundation::Log::setSink(previous);

    EXPECT_EQ(screen->shownTexts(), c.shown);
    EXPECT_EQ(screen->table->numberOfRowsInSection(0), static_cast<int>(c.shown.size()));
    if (c.accepted) {
      // The rows below move up with their cells; nothing is asked again.
      EXPECT_EQ(screen->table->cellForRowAtIndexPath({0, 2}), keptCell);
      EXPECT_EQ(screen->asked.size(), askedBefore);
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
    }
  }
}

// Six rows in all (3 + 2 + 1). Each of the three sections adds a 5-point header and a 5-point
// footer, which is 30 points.
TEST(TableView, SectionsStackHeaderRowsAndFooter) {
  // Three sections of 3, 2 and 1 rows with 5-point headers and footers.
  class Sections : public TableViewDataSource, public TableViewDelegate {
   public:
    int numberOfSectionsInTableView(TableView&) override { return 3; }
    int tableViewNumberOfRowsInSection(TableView&, int section) override { return 3 - section; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&,
                                                                  const IndexPath&) override {
      return std::make_shared<TableViewCell>();
    }
    double tableViewHeightForHeaderInSection(TableView&, int) override { return 5; }
    double tableViewHeightForFooterInSection(TableView&, int) override { return 5; }
  };
  AppHarness h;
  auto source = std::make_shared<Sections>();
  auto table = std::make_shared<TableView>(Rect{0, 158, 375, 500}, TableViewStyle::Grouped);
  table->setDataSource(source);
  table->setDelegate(source);
  // Nothing is measured before the first layout.
  EXPECT_EQ(table->contentSize().height, 0);
  table->layoutIfNeeded();
  EXPECT_EQ(table->contentSize().height, 3 * 10 + 6 * 44);
  EXPECT_EQ(table->visibleCells().size(), 6u);
  // Row (1, 0) starts at 5 + 3 × 44 + 5 + 5 = 147, in the table's content coordinates; the frame's
  // y of 158 is not added.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), (Rect{0, 147, 375, 44}));

  struct Case {
    double y;
    std::optional<IndexPath> row;
  };
  // Row (0, 2) covers 93 to 137, so 136 is inside it and 137 falls in the footer. Section 1's rows
  // end at 235, then come a footer and a header, so row (2, 0) covers 245 to 289. Point 288 is in
  // that row and 289 is in the footer.
  const Case cases[] = {{4, std::nullopt},      {5, IndexPath{0, 0}}, {136, IndexPath{0, 2}},
                        {137, std::nullopt},    {146, std::nullopt},  {147, IndexPath{1, 0}},
                        {288, IndexPath{2, 0}}, {289, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(table->indexPathForRowAtPoint({100, c.y}), c.row);
  }
}

// A row cell laid out by an interface file, with a pay button whose action finds its own row.
const char* kOrderCellLayout = R"({
  "kind": "TableViewCell", "reuseIdentifier": "cell", "selectionStyle": "none",
  "frame": [0, 0, 375, 44],
  "subviews": [
    { "kind": "Label", "outlet": "orderNum", "frame": [10, 0, 80, 44] },
    { "kind": "Button", "outlet": "payButton", "frame": [100, 0, 175, 44], "title": "支付",
      "actions": { "touchUpInside": "payAction" } } ] })";

// Outlets and the action are bound by the names used in the layout's "outlet" and "actions" keys.
class OrderCell : public TableViewCell, public InterfaceOwner {
 public:
  OrderCell() {
    outlet("orderNum", orderNum);
    outlet("payButton", payButton);
    // The cell's own action does nothing; the list attaches its own.
    action("payAction", [](const Sender&) {});
  }
  // Actions bound from the layout target this cell through a weak reference.
  std::weak_ptr<const void> actionTarget() const override { return weak_from_this(); }
  std::shared_ptr<Label> orderNum;
  std::shared_ptr<Button> payButton;
};

TEST(TableView, CellsFromInterfaceFilesAreReusedAndTheirControlsFindTheirRow) {
  const fs::path resources =
      fs::temp_directory_path() / ("velmorta-table-" + std::to_string(::getpid()));
  fs::create_directories(resources / "layouts");
  // The harness looks for the interface file at layouts/OrderCell.json in its resources folder.
  std::ofstream(resources / "layouts" / "OrderCell.json") << kOrderCellLayout;
  AppHarness::Options options;
  options.resourcesDir = resources.string();

  {
    AppHarness h(options);
    auto screen = std::make_shared<ListScreen>(60);
    std::vector<std::string> presses;
    std::weak_ptr<ListScreen> weakScreen = screen;
    // The closure holds the screen only weakly, so the screen's own makeCell does not keep the
    // screen alive.
    screen->makeCell = [&presses, weakScreen] {
      auto cell = TableViewCell::fromInterfaceFile<OrderCell>("OrderCell");
      cell->payButton->addTarget(
          {}, "pay", EventAction([&presses, weakScreen](const Sender& sender, const Event& event) {
            auto screen = weakScreen.lock();
            // The row is looked up twice, once from the touch point and once from the cell holding
            // the button. Both must name the same row.
            auto byPoint =
                screen->table->indexPathForRowAtPoint(event.locationInView(screen->table));
            auto byCell = screen->table->indexPathForCell(*TableViewCell::cellContaining(*sender));
            presses.push_back(toString(*byPoint) + " " + toString(*byCell));
          }));
      return cell;
    };
    h.host(screen);

    auto cell = std::dynamic_pointer_cast<OrderCell>(h.cell(screen->table, 0, 45));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->orderNum);
    EXPECT_EQ(cell->reuseIdentifier(), "cell");
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::None);
    // Pressing the button runs its action and does not select the row.
    ASSERT_TRUE(h.tap(cell->payButton));
    EXPECT_EQ(presses, (std::vector<std::string>{"[0, 45] [0, 45]"}));
    EXPECT_TRUE(screen->selected.empty());

    // The button covers the middle of the row: the row is tapped beside it.
    ASSERT_TRUE(h.tapRow(screen->table, 0, 3));
    EXPECT_EQ(screen->selected, (std::vector<IndexPath>{{0, 3}}));
    EXPECT_EQ(screen->table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_EQ(presses.size(), 1u);
    screen->table->deselectRowAtIndexPath({0, 3}, true);
    EXPECT_FALSE(screen->table->cellForRowAtIndexPath({0, 3})->isSelected());
    // Scrolling from row 45 back to row 3 reused cells instead of loading the file again.
    EXPECT_LE(screen->made, 17);
  }
  // Removed after the inner scope, once the harness that used the folder is gone.
  fs::remove_all(resources);
}

}  // namespace
