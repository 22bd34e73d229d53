/*
 * Builds the pieces the pile-grid pages share. addGrid lays a 30-high header strip at y 64 and a
 * vertically scrolling grid under it, with the page as its data source and delegate. dequeueCell
 * hands out the cells registered here, framed in light grey. addEmptyText places a centred grey
 * notice. pileItems filters a server list down to its objects.
 */
#include "charging/PileGrid.h"

#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace velmorta {

std::shared_ptr<ui::CollectionView> PileGrid::addGrid(ui::ViewController& page) {
  const ui::Rect screen = ui::mainScreenBounds();
  const double W = screen.width;
  const double H = screen.height;

  auto header = std::make_shared<ui::ImageView>(ui::Rect{0, 64, W, 30});
  header->setImage(ui::Image::named("cdxx"));
  page.view()->addSubview(header);

  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
  // Items are W/4 wide with no insets or spacing, so exactly four fill each row. On a 320-wide
  // screen each item is 80 by 120.
  layout->setItemSize({W / 4, 120});
  layout->setSectionInset({0, 0, 0, 0});
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);

  // The grid starts at y 94, right under the header (64 + 30). Its height H - 94 reaches the
  // screen's bottom.
  auto collection = std::make_shared<ui::CollectionView>(ui::Rect{0, 94, W, H - 94}, layout);
  collection->setBackgroundColor(ui::Color::clear());
  collection->registerClass<MyCollectionViewCell>(kReuseIdentifier);
  collection->setDataSource(page.weakAs<ui::CollectionViewDataSource>());
  collection->setDelegate(page.weakAs<ui::CollectionViewDelegate>());
  page.view()->addSubview(collection);
  return collection;
}

std::shared_ptr<ui::Label> PileGrid::addEmptyText(ui::View& view, const std::string& text) {
  const ui::Rect screen = ui::mainScreenBounds();
  // A 40-high strip centred vertically, with 30 points of margin on each side.
  auto label =
      std::make_shared<ui::Label>(ui::Rect{30, screen.height / 2 - 20, screen.width - 60, 40});
  label->setText(text);
  label->setTextColor(ui::Color::gray());
  label->setTextAlignment(ui::TextAlignment::Center);
  view.addSubview(label);
  return label;
}

std::shared_ptr<MyCollectionViewCell> PileGrid::dequeueCell(ui::CollectionView& collection,
                                                            const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<MyCollectionViewCell>(
      collection.dequeueReusableCellWithReuseIdentifier(kReuseIdentifier, indexPath));
  // A dequeued cell that is not a MyCollectionViewCell gives null, and no border is set.
  if (!cell) return nullptr;
  cell->layer().setBorderWidth(1);
  cell->layer().setBorderColor(ui::Color::rgb(230, 230, 230));
  cell->setClipsToBounds(true);
  return cell;
}

foundation::Json PileGrid::pileItems(const foundation::Json& list) {
  std::vector<foundation::Json> items;
  // Non-object entries are dropped. For example, [{…}, 3, "x", {…}] gives the two objects.
  for (const foundation::Json& item : foundation::array(list).items()) {
    if (item.isObject()) items.push_back(item);
  }
  return foundation::Json::array(std::move(items));
}

}  // namespace velmorta
