/*
 * Builds table rows: a cell owns a content view that holds lazily made text, detail and image
 * views, and lays them out by style, leaving room at the right for an accessory. The content view
 * is not inserted in the constructor, because a cell not yet held by a shared pointer cannot be a
 * superview. So attachContentView is called at every entry point (part accessors, layout,
 * hit-testing, moving to a superview) and does nothing once attached. The file also registers the
 * "TableViewCell" kind with the interface loader, which builds a cell from the node's style and
 * then applies its reuse identifier, selection style and accessory type by matching them against
 * the toString names defined here.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <map>

#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceLoader.h"

namespace ui {
namespace {

// Interface files describe cells as {"kind": "TableViewCell", "style": "subtitle",
// "reuseIdentifier": "cell", "selectionStyle": "none", "accessoryType": "disclosure", ...}.
[[maybe_unused]] const bool kRegistered = [] {
  // The loader gets two callbacks: the first makes a cell from the node, the second fills in
  // properties of a view it is handed.
  InterfaceLoader::registerKind(
      "TableViewCell",
      [](const foundation::Json& node) {
        // Static, so the table is built once for all loads; a style string not in it gives a
        // Default cell, e.g. "value3".
        static const std::map<std::string, TableViewCellStyle> styles = {
            {"default", TableViewCellStyle::Default},
            {"value1", TableViewCellStyle::Value1},
            {"value2", TableViewCellStyle::Value2},
            {"subtitle", TableViewCellStyle::Subtitle}};
        auto style = styles.find(node["style"].asString());
        return std::make_shared<TableViewCell>(style == styles.end() ? TableViewCellStyle::Default
                                                                     : style->second);
      },
      [](View& view, const foundation::Json& node) {
        // Subclasses of TableViewCell pass the cast too; any other view is left untouched.
        auto* cell = dynamic_cast<TableViewCell*>(&view);
        if (!cell) return;
        // Only a string value replaces the identifier; a missing or non-string entry keeps the one
        // the cell already has.
        if (node["reuseIdentifier"].isString()) {
          cell->setReuseIdentifier(node["reuseIdentifier"].asString());
        }
        // Matched against each style's toString name, so interface files must use "none", "blue",
        // "gray" or "default"; an unmatched string leaves the style unchanged.
        for (auto selection :
             {TableViewCellSelectionStyle::None, TableViewCellSelectionStyle::Blue,
              TableViewCellSelectionStyle::Gray, TableViewCellSelectionStyle::Default}) {
          if (node["selectionStyle"].asString() == toString(selection)) {
            cell->setSelectionStyle(selection);
          }
        }
        // Same matching for accessories: "disclosure" selects DisclosureIndicator and
        // "detail-disclosure" selects DetailDisclosureButton, as spelled by toString below.
        for (auto accessory :
             {TableViewCellAccessoryType::None, TableViewCellAccessoryType::DisclosureIndicator,
              TableViewCellAccessoryType::DetailDisclosureButton,
              TableViewCellAccessoryType::Checkmark}) {
          if (node["accessoryType"].asString() == toString(accessory)) {
            cell->setAccessoryType(accessory);
          }
        }
      });
  // The value exists only so the registration runs during static initialisation of this file.
  return true;
}();

}  // namespace

// These names are the vocabulary of interface files and of describeProperties; the final return
// covers values outside the enumerators.
std::string toString(TableViewCellAccessoryType type) {
  switch (type) {
    case TableViewCellAccessoryType::None:
      return "none";
    case TableViewCellAccessoryType::DisclosureIndicator:
      return "disclosure";
    case TableViewCellAccessoryType::DetailDisclosureButton:
      return "detail-disclosure";
    case TableViewCellAccessoryType::Checkmark:
      return "checkmark";
  }
  return "none";
}

std::string toString(TableViewCellSelectionStyle style) {
  switch (style) {
    case TableViewCellSelectionStyle::None:
      return "none";
    case TableViewCellSelectionStyle::Blue:
      return "blue";
    case TableViewCellSelectionStyle::Gray:
      return "gray";
    case TableViewCellSelectionStyle::Default:
      return "default";
  }
  return "default";
}

// Cell and content view both start screen-wide and kDefaultHeight high; the content view is not a
// subview yet.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, mainScreenBounds().width, kDefaultHeight}),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(Rect{0, 0, mainScreenBounds().width, kDefaultHeight})) {
  setBackgroundColor(Color::white());
}

void TableViewCell::attachContentView() {
  // Returns early once attached, and while no shared pointer owns the cell (as during
  // construction). Index 0 puts the content view behind any views later added to the cell itself.
  if (contentView_->superview().get() == this || weak_from_this().expired()) return;
  insertSubview(contentView_, 0);
}

std::shared_ptr<View> TableViewCell::contentView() {
  attachContentView();
  return contentView_;
}

// Made on first call with a 17-point system font and added to the content view; setNeedsLayout
// lets the next pass give it a frame for the cell's style.
std::shared_ptr<Label> TableViewCell::textLabel() {
  attachContentView();
  if (!textLabel_) {
    textLabel_ = std::make_shared<Label>();
    textLabel_->setFont(Font::systemFont(17));
    contentView_->addSubview(textLabel_);
    setNeedsLayout();
  }
  return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
  attachContentView();
  if (!detailTextLabel_) {
    detailTextLabel_ = std::make_shared<Label>();
    // Subtitle details use 12 points in the default colour; every other style uses 17 points in
    // grey, and Value1 right-aligns the text within its right half.
    const bool small = style_ == TableViewCellStyle::Subtitle;
    detailTextLabel_->setFont(Font::systemFont(small ? 12 : 17));
    if (!small) detailTextLabel_->setTextColor(Color::gray());
    if (style_ == TableViewCellStyle::Value1)
      detailTextLabel_->setTextAlignment(TextAlignment::Right);
    contentView_->addSubview(detailTextLabel_);
    setNeedsLayout();
  }
  return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
  attachContentView();
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    // Index 0 of the content view keeps the image behind the labels.
    contentView_->insertSubview(imageView_, 0);
    setNeedsLayout();
  }
  return imageView_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  // An unchanged value skips the relayout; a change needs one because the content view's width
  // depends on whether an accessory is shown.
  if (type == accessoryType_) return;
  accessoryType_ = type;
  setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool /*animated*/) {
  selected_ = selected;
}

void TableViewCell::setHighlighted(bool highlighted, bool /*animated*/) {
  highlighted_ = highlighted;
}

// Subclasses that override prepareForReuse get this reset only by calling the base version.
void TableViewCell::prepareForReuse() {
  setSelected(false);
  setHighlighted(false);
}

std::shared_ptr<TableViewCell> TableViewCell::cellContaining(const View& view) {
  // The reference is turned back into a shared pointer through weak_from_this; a view not owned by
  // one yields null and the result is nullptr.
  auto v = std::const_pointer_cast<View>(
      std::static_pointer_cast<const View>(view.weak_from_this().lock()));
  // Starts at the view itself, so passing a cell returns that cell; with nested cells the nearest
  // one wins.
  for (; v; v = v->superview()) {
    if (auto cell = std::dynamic_pointer_cast<TableViewCell>(v)) return cell;
  }
  return nullptr;
}

void TableViewCell::layoutSubviews() {
  attachContentView();
  const Rect b = bounds();
  // Example: a 375-wide cell with a checkmark gets a content view 375 - 33 = 342 wide; the max
  // keeps it at 0 for cells narrower than the accessory.
  const double accessory = accessoryType_ == TableViewCellAccessoryType::None ? 0 : kAccessoryWidth;
  contentView_->setFrame({0, 0, std::max(0.0, b.width - accessory), b.height});

  const double width = contentView_->frame().width;
  const double height = b.height;
  double x = 15;
  // The image only takes room when it holds an image. One without a positive size becomes a square
  // of the cell's height, and taller ones are clamped and centred. A 30x30 image in a 44-high cell
  // gets {15, 7, 30, 30}, and text starts at x = 60.
  if (imageView_ && imageView_->image()) {
    Size size = imageView_->image()->size();
    if (size.width <= 0 || size.height <= 0) size = {height, height};
    size.height = std::min(size.height, height);
    imageView_->setFrame({15, (height - size.height) / 2, size.width, size.height});
    x = imageView_->frame().maxX() + 15;
  }
  // Text gets what lies between x and a 15-point right margin: 342 - 60 - 15 = 267 in the example
  // above.
  const double room = std::max(0.0, width - x - 15);
  switch (style_) {
    case TableViewCellStyle::Default:
      if (textLabel_) textLabel_->setFrame({x, 0, room, height});
      // Default cells have no place for the detail label, so it is collapsed to zero size.
      if (detailTextLabel_) detailTextLabel_->setFrame({x, 0, 0, 0});
      break;
    case TableViewCellStyle::Subtitle:
      // Height split 55/45: in a 44-high cell the title gets 24.2 points and the detail starts at
      // 24.2 with 19.8.
      if (textLabel_) textLabel_->setFrame({x, 0, room, height * 0.55});
      if (detailTextLabel_) detailTextLabel_->setFrame({x, height * 0.55, room, height * 0.45});
      break;
    case TableViewCellStyle::Value1:
    case TableViewCellStyle::Value2:
      // Value1 and Value2 split the room into equal halves side by side; 267 gives 133.5 each.
      if (textLabel_) textLabel_->setFrame({x, 0, room / 2, height});
      if (detailTextLabel_) detailTextLabel_->setFrame({x + room / 2, 0, room / 2, height});
      break;
  }
}

std::shared_ptr<View> TableViewCell::hitTest(Point point, const Event* event) {
  // Attaching first lets touches reach the content view's subviews even before any layout pass has
  // run.
  attachContentView();
  return View::hitTest(point, event);
}

void TableViewCell::willMoveToSuperview(const std::shared_ptr<View>& newSuperview) {
  View::willMoveToSuperview(newSuperview);
  // A cell whose parts were never asked for still brings its content view into the hierarchy.
  if (newSuperview) attachContentView();
}

std::string TableViewCell::describeProperties() const {
  std::string out;
  // Only non-default values are listed, each with a leading space, ahead of the View properties.
  if (!reuseIdentifier_.empty()) out += " reuse=" + reuseIdentifier_;
  if (accessoryType_ != TableViewCellAccessoryType::None) {
    out += " accessory=" + toString(accessoryType_);
  }
  if (selectionStyle_ != TableViewCellSelectionStyle::Default) {
    out += " selection=" + toString(selectionStyle_);
  }
  if (selected_) out += " selected";
  return out + View::describeProperties();
}

}  // namespace ui
