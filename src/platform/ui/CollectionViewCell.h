#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {

// One item of a collection. Subclasses build their views in the constructor (from the frame the
// collection gives) and put them in contentView(). A cell the collection hands out again keeps
// everything the earlier item put in it: only selection and highlight are reset.
class CollectionViewCell : public View {
 public:
  CollectionViewCell() : CollectionViewCell(Rect{}) {}
  explicit CollectionViewCell(const Rect& frame);
  std::string kind() const override { return "CollectionViewCell"; }

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  std::shared_ptr<View> contentView();

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected) { selected_ = selected; }
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

  // The collection calls this when it hands the cell out again.
  virtual void prepareForReuse();

  // View
  void layoutSubviews() override;
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  void willMoveToSuperview(const std::shared_ptr<View>& newSuperview) override;
  std::string describeProperties() const override;

 private:
  friend class CollectionView;
  // The content view joins the cell's subviews as soon as the cell is owned by a shared pointer.
  void attachContentView();

  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  bool selected_ = false;
  bool highlighted_ = false;
};

using CollectionViewCellPtr = std::shared_ptr<CollectionViewCell>;

}  // namespace ui
