/*
 * Lays out the items of a flow layout in vertically stacked sections, building on the shared cell
 * scroll view for tiling, selection and taps. loadGeometry asks the data source for section and
 * item counts. placeSections turns those counts into section tops and heights, which tiling, hit
 * testing and item frames then read together with the layout. Cells come from the data source,
 * which gets them back from the reuse pool or from factories registered by reuse identifier. The
 * loader kinds are registered during static initialization.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/ui/InterfaceLoader.h"

namespace ui {
namespace {

// {"kind": "CollectionView", "itemSize": [93.75, 120], "minimumLineSpacing": 0,
//  "minimumInteritemSpacing": 0, "sectionInset": [top, left, bottom, right], ...}
[[maybe_unused]] const bool kRegistered = [] {
  // Keys that are missing or of the wrong shape leave the flow layout's defaults in place.
  // itemSize needs exactly two numbers and sectionInset exactly four.
  InterfaceLoader::registerKind("CollectionView", [](const foundation::Json& node) {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    const auto& size = node["itemSize"];
    if (size.isArray() && size.size() == 2) {
      layout->setItemSize({foundation::number(size[0]), foundation::number(size[1])});
    }
    if (node["minimumLineSpacing"].isNumber()) {
      layout->setMinimumLineSpacing(foundation::number(node["minimumLineSpacing"]));
    }
    if (node["minimumInteritemSpacing"].isNumber()) {
      layout->setMinimumInteritemSpacing(foundation::number(node["minimumInteritemSpacing"]));
    }
    const auto& inset = node["sectionInset"];
    if (inset.isArray() && inset.size() == 4) {
      layout->setSectionInset({foundation::number(inset[0]), foundation::number(inset[1]),
                               foundation::number(inset[2]), foundation::number(inset[3])});
    }
    return std::make_shared<CollectionView>(Rect{}, layout);
  });
  InterfaceLoader::registerKind("CollectionViewCell", [](const foundation::Json&) {
    return std::make_shared<CollectionViewCell>();
  });
  return true;
}();

ScrollViewScrollPosition scrollViewPosition(CollectionViewScrollPosition position) {
  switch (position) {
    case CollectionViewScrollPosition::None:
      return ScrollViewScrollPosition::None;
    case CollectionViewScrollPosition::Top:
      return ScrollViewScrollPosition::Top;
    case CollectionViewScrollPosition::CenteredVertically:
      return ScrollViewScrollPosition::Middle;
    case CollectionViewScrollPosition::Bottom:
      return ScrollViewScrollPosition::Bottom;
  }
  // Reached only for a value outside the enumerators, which falls back to None.
  return ScrollViewScrollPosition::None;
}

}  // namespace

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : CellScrollView(frame, "CollectionView", "item"),
      layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {
  setBackgroundColor(Color::black());
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
  if (!layout) return;
  layout_ = std::move(layout);
  setNeedsLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  collectionDelegate_ = delegate;
  // The same object also serves as the scroll view's delegate. If it has already expired, the
  // scroll view gets an empty one.
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
}

// Cells -----------------------------------------------------------------------------------------

void CollectionView::registerClass(const std::string& reuseIdentifier, CellFactory factory) {
  factories_[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& reuseIdentifier, const IndexPath& indexPath) {
  // A pooled cell comes back as it was left, with its old contents. Only a freshly made cell gets
  // the frame for indexPath and the reuse identifier. An unknown identifier or an empty factory
  // logs an error and yields null.
  if (auto cell = cells_.pool().dequeue(reuseIdentifier)) return cell;
  auto factory = factories_.find(reuseIdentifier);
  if (factory == factories_.end() || !factory->second) {
    foundation::Log::error("CollectionView: no cell class registered for \"" + reuseIdentifier +
                           "\"");
    return nullptr;
  }
  auto cell = factory->second(frameForItemAtIndexPath(indexPath));
  if (cell) cell->reuseIdentifier_ = reuseIdentifier;
  return cell;
}

// Loading ---------------------------------------------------------------------------------------

void CollectionView::reloadData() {
  // The result is ignored: when a tiling pass is running, the base calls this method again once
  // the pass ends.
  beginReload();
}

void CollectionView::loadGeometry() {
  // Set before asking the data source, so calls it makes back (numberOfSections, say) don't start
  // a second load. Negative counts count as zero, and with no data source there are no sections.
  loaded_ = true;
  auto source = dataSource();
  const int count = source ? std::max(0, source->numberOfSectionsInCollectionView(*this)) : 0;
  std::vector<Section> sections(static_cast<std::size_t>(count));
  for (int s = 0; s < count; ++s) {
    sections[static_cast<std::size_t>(s)].items =
        std::max(0, source->collectionViewNumberOfItemsInSection(*this, s));
  }
  sections_ = std::move(sections);
  placeSections();
}

void CollectionView::placeSections() {
  const double width = bounds().width;
  double y = 0;
  // Sections stack from the top with no gap. Heights 240 and 120 give tops 0 and 240 and a content
  // height of 360. The content width is the view's width.
  for (auto& section : sections_) {
    section.top = y;
    section.height = layout_->sectionHeight(section.items, width);
    y += section.height;
  }
  setContentSizeKeepingOffsetInRange({width, y});
}

int CollectionView::numberOfSections() {
  ensureLoaded();
  return static_cast<int>(sections_.size());
}

int CollectionView::numberOfItemsInSection(int section) {
  ensureLoaded();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
  return sections_[static_cast<std::size_t>(section)].items;
}

bool CollectionView::itemExists(const IndexPath& path) const {
  // Doesn't load, so before loading every path counts as missing.
  return loaded_ && path.section >= 0 && path.section < static_cast<int>(sections_.size()) &&
         path.row >= 0 && path.row < sections_[static_cast<std::size_t>(path.section)].items;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(
    const IndexPath& path) const {
  return cells_.cellAt(path);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
  return cells_.cells();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
  return cells_.paths();
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
  return cells_.pathOf(cell);
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& path) {
  ensureLoaded();
  if (!itemExists(path)) return {};
  return layout_->frameForItem(path.item(), sections_[static_cast<std::size_t>(path.section)].top,
                               bounds().width);
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
  ensureLoaded();
  const double width = bounds().width;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const Section& section = sections_[s];
    // Only the section whose vertical span holds the point is searched, and its answer is final.
    if (point.y < section.top || point.y >= section.top + section.height) continue;
    const int columns = layout_->itemsPerRow(width);
    const double pitch = layout_->rowPitch();
    const double inRows = point.y - section.top - layout_->sectionInset().top;
    if (inRows < 0 || pitch <= 0) return std::nullopt;
    // The row is the offset below the top inset divided by the row pitch, so 250 points into the
    // rows with a pitch of 120 gives row 2. Each item of that row is then checked against its own
    // frame, so a point in the spacing or past the last item finds nothing.
    const int row = static_cast<int>(std::floor(inRows / pitch));
    for (int column = 0; column < columns; ++column) {
      const int item = row * columns + column;
      if (item >= section.items) break;
      const IndexPath path{static_cast<int>(s), item};
      if (layout_->frameForItem(item, section.top, width).contains(point)) return path;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// Selection and scrolling -------------------------------------------------------------------------

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
  if (!selected_) return {};
  return {*selected_};
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& path, bool animated) {
  deselectPath(path, animated);
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& path,
                                             CollectionViewScrollPosition position, bool animated) {
  // The frame is computed first because that loads the geometry, which itemExists depends on and
  // does not load itself.
  const Rect item = frameForItemAtIndexPath(path);
  if (!itemExists(path)) {
    foundation::Log::error("CollectionView: no item " + toString(path) + " to scroll to");
    return;
  }
  scrollRectToVisible(item, scrollViewPosition(position), animated);
}

// Tiling ----------------------------------------------------------------------------------------

std::vector<IndexPath> CollectionView::pathsInRect(const Rect& area) {
  const double width = bounds().width;
  const double pitch = layout_->rowPitch();
  const int columns = layout_->itemsPerRow(width);
  std::vector<IndexPath> paths;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const Section& section = sections_[s];
    // Sections ending above the area are skipped, and the loop stops at the first section starting
    // below it, which relies on sections being in vertical order.
    if (section.top + section.height <= area.y) continue;
    if (section.top >= area.maxY()) break;
    const double rowsTop = section.top + layout_->sectionInset().top;
    // The first row is estimated from the pitch so scanning starts near the area's top. With
    // area.y 300, rows starting at 0 and a pitch of 120, scanning starts at row 2. With no pitch
    // it starts at row 0.
    int row = pitch > 0 ? std::max(0, static_cast<int>(std::floor((area.y - rowsTop) / pitch))) : 0;
    for (;; ++row) {
      const int first = row * columns;
      if (first >= section.items) break;
      // Only the row's first item is measured, and its frame stands for the whole row. A row
      // entirely above the area is passed over, and the first row below it ends the section.
      const Rect probe = layout_->frameForItem(first, section.top, width);
      if (probe.y >= area.maxY()) break;
      if (probe.maxY() <= area.y) continue;
      for (int item = first; item < std::min(first + columns, section.items); ++item) {
        paths.push_back({static_cast<int>(s), item});
      }
    }
  }
  return paths;
}

std::optional<std::shared_ptr<CollectionViewCell>> CollectionView::cellFromDataSource(
    const IndexPath& path) {
  auto source = dataSource();
  if (!source) return std::nullopt;
  // A null cell from the data source is passed on as present but null, unlike the empty result for
  // a missing data source.
  return source->collectionViewCellForItemAtIndexPath(*this, path);
}

std::optional<Rect> CollectionView::cellFrame(const IndexPath& path) {
  // Gives nothing once the path no longer fits the loaded counts, for example after a reload
  // shrank a section.
  if (!itemExists(path)) return std::nullopt;
  return layout_->frameForItem(path.item(), sections_[static_cast<std::size_t>(path.section)].top,
                               bounds().width);
}

// Input -----------------------------------------------------------------------------------------

void CollectionView::didTapPath(const IndexPath& path) {
  // The selection changes first, without animation, so the delegate already sees the new path as
  // selected.
  selectPath(path, false);
  if (auto d = delegate()) d->collectionViewDidSelectItemAtIndexPath(*this, path);
}

std::string CollectionView::describeProperties() const {
  const Size item = layout_->itemSize();
  return " item=" + toString(item) + ScrollView::describeProperties();
}

}  // namespace ui
