#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CellScrollView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"

namespace ui {

class CollectionView;

// What a collection asks for its content.
class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual int numberOfSectionsInCollectionView(CollectionView& /*collectionView*/) { return 1; }
  virtual int collectionViewNumberOfItemsInSection(CollectionView& collectionView, int section) = 0;
  // Asked only for items that come into view; take the cell from
  // collectionView.dequeueReusableCellWithReuseIdentifier(identifier, indexPath).
  virtual std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(
      CollectionView& collectionView, const IndexPath& indexPath) = 0;
};

// What a collection tells; also its scroll view's delegate. Every call has a default.
class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  virtual void collectionViewDidSelectItemAtIndexPath(CollectionView& /*collectionView*/,
                                                      const IndexPath& /*indexPath*/) {}
};

enum class CollectionViewScrollPosition { None, Top, CenteredVertically, Bottom };

// A grid of items laid out by a flow layout. Like a table it loads its counts on the first layout
// pass after reloadData, asks for cells only for the items in its visible area and reuses the
// cells of items that left it.
class CollectionView : public CellScrollView<CollectionViewCell> {
 public:
  using CellFactory = std::function<std::shared_ptr<CollectionViewCell>(const Rect& frame)>;

  CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout);
  std::string kind() const override { return "CollectionView"; }

  const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }
  void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);

  // Both held weakly. The delegate is also the scroll view's delegate.
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
  std::shared_ptr<CollectionViewDelegate> delegate() const { return collectionDelegate_.lock(); }
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

  // How to make a new cell for `reuseIdentifier` (with the item's frame).
  void registerClass(const std::string& reuseIdentifier, CellFactory factory);
  template <class C>
  void registerClass(const std::string& reuseIdentifier) {
    registerClass(reuseIdentifier, [](const Rect& frame) { return std::make_shared<C>(frame); });
  }
  // A cell of the pool for the identifier, else a new one from the registered factory; null (and
  // an error in the log) for an identifier never registered.
  std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
      const std::string& reuseIdentifier, const IndexPath& indexPath);

  void reloadData() override;
  int numberOfSections();
  int numberOfItemsInSection(int section);

  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath) const;
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleItems() const;
  // The item under a point in content coordinates.
  std::optional<IndexPath> indexPathForItemAtPoint(Point point);
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
  // The item's frame in content coordinates (the layout's attributes); empty for no such item.
  Rect frameForItemAtIndexPath(const IndexPath& indexPath);

  std::vector<IndexPath> indexPathsForSelectedItems() const;
  void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);
  void scrollToItemAtIndexPath(const IndexPath& indexPath, CollectionViewScrollPosition position,
                               bool animated);

  // View
  std::string describeProperties() const override;

 protected:
  // CellScrollView: a tap that begins and ends on an item selects it and tells the delegate.
  void loadGeometry() override;
  void updateGeometry() override { placeSections(); }
  std::vector<IndexPath> pathsInRect(const Rect& area) override;
  std::optional<std::shared_ptr<CollectionViewCell>> cellFromDataSource(
      const IndexPath& indexPath) override;
  std::optional<Rect> cellFrame(const IndexPath& indexPath) override;
  std::optional<IndexPath> pathForTap(Point point) override {
    return indexPathForItemAtPoint(point);
  }
  void didTapPath(const IndexPath& indexPath) override;

 private:
  struct Section {
    double top = 0;
    int items = 0;
    double height = 0;
  };

  void placeSections();
  bool itemExists(const IndexPath& indexPath) const;

  std::shared_ptr<CollectionViewFlowLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> dataSource_;
  std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
  std::map<std::string, CellFactory> factories_;

  std::vector<Section> sections_;
};

using CollectionViewPtr = std::shared_ptr<CollectionView>;

}  // namespace ui
