/*
 * Tests a flow-layout collection view on three levels: the layout's frame arithmetic on its own, a
 * hosted grid whose cells sit four to a row at several screen widths, and the view's traffic with
 * its data source. That traffic covers asking only for items in view, reusing cells, reporting
 * selection and handling an unregistered identifier. GridScreen is both the data source and the
 * delegate of the grid it builds. It records every item asked for, every selection and how many
 * cells its factory has made, and the tests read those records.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/ui/UI.h"
#include "support/AppHarness.h"

namespace {

using namespace ui;

// A grid cell built in code: its views exist from the constructor on.
class PileCell : public CollectionViewCell {
 public:
  // The label sits 76 points down, spans the full cell width and is 15 high.
  explicit PileCell(const Rect& frame)
      : CollectionViewCell(frame),
        stateLabel(std::make_shared<Label>(Rect{0, 76, frame.width, 15})) {
    contentView()->addSubview(stateLabel);
  }
  std::shared_ptr<Label> stateLabel;
};

// The pile grid: four W/4-wide, 120-high items a row, no gaps, below a 30-point header.
class GridScreen : public ViewController,
                   public CollectionViewDataSource,
                   public CollectionViewDelegate {
 public:
  explicit GridScreen(int count) : count(count) {}

  void viewDidLoad() override {
    const Rect screen = mainScreenBounds();
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->setItemSize({screen.width / 4, 120});
    layout->setSectionInset({});
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    // The grid starts 94 points down and takes the rest of the height; on the default 667-high
    // screen that leaves 573 points.
    grid = std::make_shared<CollectionView>(Rect{0, 94, screen.width, screen.height - 94}, layout);
    grid->setBackgroundColor(Color::clear());
    // The factory runs only when no reusable cell is available, so counting here lets the tests
    // bound how many cells were ever built.
    grid->registerClass("cell", [this](const Rect& frame) {
      ++made;
      return std::make_shared<PileCell>(frame);
    });
    // Handed over through weakAs, so the grid does not keep its screen alive.
    grid->setDataSource(weakAs<CollectionViewDataSource>());
    grid->setDelegate(weakAs<CollectionViewDelegate>());
    view()->addSubview(grid);
  }

  int collectionViewNumberOfItemsInSection(CollectionView&, int) override { return count; }
  std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(
      CollectionView& c, const IndexPath& path) override {
    asked.push_back(path.item());
    // The cast holds only because "cell" is registered with a factory that builds PileCell.
    auto cell =
        std::static_pointer_cast<PileCell>(c.dequeueReusableCellWithReuseIdentifier("cell", path));
    // Like a pile that only says it is idle when it is: the label is left alone otherwise.
    if (path.item() % 2 == 0) cell->stateLabel->setText("空闲中");
    return cell;
  }
  void collectionViewDidSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override {
    selected.push_back(path);
  }

  int count;
  std::shared_ptr<CollectionView> grid;
  std::vector<int> asked;
  std::vector<IndexPath> selected;
  int made = 0;
};

TEST(CollectionView, FlowLayoutPlacesItemsInRowsThatFillTheWidth) {
  struct Case {
    const char* what;
    double width;
    Size item;
    EdgeInsets inset;
    double spacing;
    int index;
    Rect expected;
  };
  // Worked case "three items spread between insets": 375 minus 10+10 of insets leaves 355; three
  // 100-wide items need 300 plus two 10-point gaps, and a fourth would not fit. The 55 points left
  // over split into two 27.5 gaps, so item 1 sits at 10+100+27.5 = 137.5, and the next row starts
  // at 10+100+10 = 120.
  const Case cases[] = {
      {"quarter-width items, first row", 375, {93.75, 120}, {}, 0, 3, {281.25, 0, 93.75, 120}},
      {"quarter-width items, fifth item", 375, {93.75, 120}, {}, 0, 4, {0, 120, 93.75, 120}},
      {"quarter-width items on a narrow screen", 320, {80, 120}, {}, 0, 6, {160, 120, 80, 120}},
      {"quarter-width items on a wide screen",
       414,
       {103.5, 120},
       {},
       0,
       7,
       {310.5, 120, 103.5, 120}},
      {"three items spread between insets",
       375,
       {100, 100},
       {10, 10, 10, 10},
       10,
       1,
       {137.5, 10, 100, 100}},
      {"then the next row", 375, {100, 100}, {10, 10, 10, 10}, 10, 3, {10, 120, 100, 100}},
      {"an item wider than the view", 375, {400, 50}, {}, 10, 1, {0, 60, 400, 50}},
  };
  // A fresh layout per case keeps one case's settings from leaking into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CollectionViewFlowLayout layout;
    layout.setItemSize(c.item);
    layout.setSectionInset(c.inset);
    layout.setMinimumLineSpacing(c.spacing);
    layout.setMinimumInteritemSpacing(c.spacing);
    EXPECT_EQ(layout.frameForItem(c.index, 0, c.width), c.expected);
  }
}

TEST(CollectionView, TheGridShowsFourItemsARowOnEveryScreenWidth) {
  for (double width : {320.0, 375.0, 414.0}) {
    SCOPED_TRACE(width);
    AppHarness::Options options;
    options.screenWidth = width;
    AppHarness h(options);
    auto screen = std::make_shared<GridScreen>(9);
    h.host(screen);
    ASSERT_EQ(screen->grid->visibleCells().size(), 9u);
    for (int i = 0; i < 9; ++i) {
      SCOPED_TRACE(i);
      auto cell = screen->grid->cellForItemAtIndexPath({0, i});
      ASSERT_TRUE(cell);
      // Column i%4 times a quarter width, row i/4 times 120; at width 320, item 6 is at (160,
      // 120).
      EXPECT_EQ(cell->frame(), (Rect{(i % 4) * width / 4, (i / 4) * 120.0, width / 4, 120}));
    }
    // Nine items make three rows of 120, so the content is 360 high and exactly as wide as the
    // view.
    EXPECT_EQ(screen->grid->contentSize(), (Size{width, 360}));
  }
}

TEST(CollectionView, AsksOnlyForItemsInViewAndHandsCellsOnWithTheirContents) {
  AppHarness h;
  auto screen = std::make_shared<GridScreen>(1000);
  h.host(screen);
  // 573 points of 120-point rows: five rows of four.
  std::vector<int> firstRows;
  // 573/120 is about 4.8, so five rows (items 0 to 19) are at least partly in view and asked for.
  for (int i = 0; i < 20; ++i) firstRows.push_back(i);
  EXPECT_EQ(screen->asked, firstRows);

  // Dragging to the maximum offset brings the last row in; item 999 is in row 249, so its y is
  // 29880.
  ASSERT_TRUE(h.drag(screen->grid, screen->grid->maximumContentOffset()));
  EXPECT_EQ(screen->grid->cellForItemAtIndexPath({0, 999})->frame().y, 249 * 120);
  // Six rows can show at once, two of them cut.
  EXPECT_LE(screen->made, 24);
  // The data source sets the label only for even items, so an odd item showing the idle text
  // proves a reused cell keeps its previous contents.
  bool stale = false;
  for (const auto& path : screen->grid->indexPathsForVisibleItems()) {
    auto cell = std::static_pointer_cast<PileCell>(screen->grid->cellForItemAtIndexPath(path));
    if (path.item() % 2 == 1 && cell->stateLabel->text() == "空闲中") stale = true;
  }
  EXPECT_TRUE(stale) << "an odd item's reused cell still shows an even item's text";

  ASSERT_TRUE(h.tapItem(screen->grid, 4));
  EXPECT_EQ(screen->selected, (std::vector<IndexPath>{{0, 4}}));
  EXPECT_TRUE(screen->grid->cellForItemAtIndexPath({0, 4})->isSelected());
  // Item 4 is the first item of the second row: x 0, y 120, width 375/4 = 93.75.
  EXPECT_EQ(screen->grid->cellForItemAtIndexPath({0, 4})->frame(), (Rect{0, 120, 93.75, 120}));
  // The bound still holds after the tap, so selecting built no extra cells.
  EXPECT_LE(screen->made, 24);

  // The log is silenced while an unknown identifier is dequeued, which gives null; the previous
  // sink is put back afterwards.
  auto previous = foundation::Log::setSink([](foundation::LogLevel, const std::string&) {});
  EXPECT_EQ(screen->grid->dequeueReusableCellWithReuseIdentifier("unknown", {0, 0}), nullptr);
  foundation::Log::setSink(previous);
}

}  // namespace
