/*
 * Builds a collection item whose content view is made with the cell but inserted as its bottom
 * subview only lazily. Each entry point that could need it (the accessor, layout, hit-testing,
 * moving to a superview) attaches it first, so whichever runs first finds it in place. Reuse
 * resets only selection and highlight.
 */
#include "platform/ui/CollectionViewCell.h"

namespace ui {

CollectionViewCell::CollectionViewCell(const Rect& frame)
    : View(frame), contentView_(std::make_shared<View>(Rect{0, 0, frame.width, frame.height})) {}

void CollectionViewCell::attachContentView() {
  // Skips when already attached, and while no shared pointer owns the cell (as inside its
  // constructor), because weak_from_this is empty then.
  if (contentView_->superview().get() == this || weak_from_this().expired()) return;
  insertSubview(contentView_, 0);
}

std::shared_ptr<View> CollectionViewCell::contentView() {
  attachContentView();
  return contentView_;
}

void CollectionViewCell::prepareForReuse() {
  setSelected(false);
  setHighlighted(false);
}

void CollectionViewCell::layoutSubviews() {
  attachContentView();
  contentView_->setFrame({Point{}, bounds().size()});
}

std::shared_ptr<View> CollectionViewCell::hitTest(Point point, const Event* event) {
  attachContentView();
  return View::hitTest(point, event);
}

void CollectionViewCell::willMoveToSuperview(const std::shared_ptr<View>& newSuperview) {
  View::willMoveToSuperview(newSuperview);
  if (newSuperview) attachContentView();
}

std::string CollectionViewCell::describeProperties() const {
  std::string out;
  if (!reuseIdentifier_.empty()) out += " reuse=" + reuseIdentifier_;
  if (selected_) out += " selected";
  return out + View::describeProperties();
}

}  // namespace ui
