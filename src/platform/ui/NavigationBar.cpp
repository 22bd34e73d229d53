/*
 * Bar that shows one navigation item at a time. showItem swaps in the item's title, left and right
 * views, building a back button when asked, and layoutSubviews places them. Title text attributes
 * are applied to the label the bar owns, with bold 17-point black as the fallback.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

namespace ui {
namespace {
constexpr double kSideMargin = 16;
}

NavigationBar::NavigationBar()
    : View(Rect{0, kStatusBarHeight, mainScreenBounds().width, kHeight}) {
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setTextAlignment(TextAlignment::Center);
  applyTitleAttributes();
}

void NavigationBar::setTitleTextAttributes(const TextAttributes& attributes) {
  titleTextAttributes_ = attributes;
  applyTitleAttributes();
  setNeedsLayout();
}

void NavigationBar::applyTitleAttributes() {
  titleLabel_->setFont(titleTextAttributes_.font.value_or(Font::boldSystemFont(17)));
  titleLabel_->setTextColor(titleTextAttributes_.color.value_or(Color::black()));
}

void NavigationBar::showItem(NavigationItem* item, std::optional<std::string> backTitle,
                             Action back) {
  for (const auto& part :
       {titleView_, leftView_, rightView_, std::static_pointer_cast<View>(backButton_)}) {
    // A part is detached only while this bar is still its parent, so a view already moved
    // elsewhere stays there.
    if (part && part->superview().get() == this) part->removeFromSuperview();
  }
  titleView_.reset();
  leftView_.reset();
  rightView_.reset();
  backButton_.reset();
  if (!item) {
    titleLabel_->setText("");
    setNeedsLayout();
    return;
  }

  if (item->titleView()) {
    titleView_ = item->titleView();
    // A custom title view takes the title label's place.
    titleLabel_->removeFromSuperview();
    addSubview(titleView_);
  } else {
    titleLabel_->setText(item->title());
    if (!titleLabel_->superview()) addSubview(titleLabel_);
  }

  if (item->leftBarButtonItem()) {
    leftView_ = item->leftBarButtonItem()->view();
  } else if (backTitle && !item->hidesBackButton()) {
    backButton_ = std::make_shared<Button>(ButtonType::System);
    // An empty back title becomes "<Back", and the button is at least 44 wide and 30 tall.
    backButton_->setTitle("<" + (backTitle->empty() ? std::string("Back") : *backTitle));
    backButton_->setFrame({0, 0, std::max(44.0, backButton_->sizeThatFits({}).width), 30});
    if (back) backButton_->addTarget({}, "back", back);
    leftView_ = backButton_;
  }
  if (leftView_) addSubview(leftView_);
  if (item->rightBarButtonItem()) {
    rightView_ = item->rightBarButtonItem()->view();
    addSubview(rightView_);
  }
  setNeedsLayout();
  layoutSubviews();
}

void NavigationBar::layoutSubviews() {
  const Rect b = bounds();
  if (leftView_) {
    Size s = leftView_->frame().size();
    leftView_->setFrame({kSideMargin, (b.height - s.height) / 2, s.width, s.height});
  }
  if (rightView_) {
    Size s = rightView_->frame().size();
    rightView_->setFrame(
        {b.width - kSideMargin - s.width, (b.height - s.height) / 2, s.width, s.height});
  }
  if (titleView_) {
    // A title view is centred where it fits, and narrowed to the room between the bar's buttons
    // (a search bar as the title never runs under the button beside it).
    const double minX = leftView_ ? leftView_->frame().maxX() + kSideMargin / 2 : 0;
    const double maxX = rightView_ ? rightView_->frame().minX() - kSideMargin / 2 : b.width;
    Size s = titleView_->frame().size();
    // Example: on a bar 375 wide, a left view ending at 60 and a right view starting at 320 leave
    // room from 68 to 312. A 300-wide title shrinks to 244, and its centred x of 65.5 is clamped
    // up to 68.
    s.width = std::max(0.0, std::min(s.width, maxX - minX));
    const double x = std::clamp((b.width - s.width) / 2, minX, maxX - s.width);
    titleView_->setFrame({x, (b.height - s.height) / 2, s.width, s.height});
  } else {
    Size s = titleLabel_->sizeThatFits({});
    // The label keeps 100 points clear on each side, so on a 375-wide bar it is at most 175 wide.
    s.width = std::min(s.width, b.width - 2 * 100);
    titleLabel_->setFrame({(b.width - s.width) / 2, (b.height - s.height) / 2, s.width, s.height});
  }
}

std::string NavigationBar::describeProperties() const {
  std::string out;
  // A clear bar tint counts as unset and is left out.
  if (!barTintColor_.isClear()) out += " barTint=" + barTintColor_.description();
  if (titleTextAttributes_.font) out += " titleFont=" + titleTextAttributes_.font->description();
  if (titleTextAttributes_.color) out += " titleColor=" + titleTextAttributes_.color->description();
  return out + View::describeProperties();
}

}  // namespace ui
