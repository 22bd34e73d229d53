/*
 * Paints what each kind of view shows on top of its background. drawContent picks one routine by
 * the view's dynamic type, and drawAbove adds what lies over the subviews: table separators and a
 * focused field's caret. TreePainter calls these with the context already at the view's top left.
 * backgroundRadius and drawsBackground shape how TreePainter paints the background itself. Texts
 * go through the shared TextLayout cache and images through ImageCache. Animated content, such as
 * image frames and the spinner, tells FrameTime when its picture next changes.
 */
#include "platform/render/ViewPainter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include "platform/foundation/Text.h"
#include "platform/render/Drawing.h"
#include "platform/render/FrameTime.h"
#include "platform/render/ImageCache.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TreePainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"

namespace render {
namespace {

const ui::Color kPlaceholderGrey = ui::Color::rgb(199, 199, 205);
constexpr double kRoundedFieldRadius = 5;
const ui::Color kHairline = ui::Color::white(0, 0.3);

// The length of one device pixel in user units, so hairlines stay one pixel thin at any scale: at
// scale 2 it is 0.5.
double hairlineWidth(cairo_t* cr) {
  double dx = 1, dy = 0;
  cairo_device_to_user_distance(cr, &dx, &dy);
  return std::hypot(dx, dy);
}

// How a single line longer than its room is cut.
enum class Overflow {
  // Cut with "…" inside the room.
  Truncate,
  // Cut only when plainly too long: the room was sized from an estimate of the text's width
  // (a label sized to fit, a button's title), which is a little off the real one, and a text
  // must not lose its last digit to that.
  Tolerate,
};

// A line of text placed in `rect` as a label places it: vertically centred, aligned, and cut with
// "…" where it does not fit (see Overflow).
void drawTextInRect(cairo_t* cr, const std::string& text, ui::Font font,
                    ui::TextAlignment alignment, int lines, bool shrink, const ui::Rect& rect,
                    const ui::Color& color, const ui::AttributedString* attributed = nullptr,
                    Overflow overflow = Overflow::Tolerate) {
  // For one line, the first layout has no width and sets at its natural width. A width is given
  // only when the line must be cut.
  if (text.empty() || rect.width <= 0) return;
  auto& texts = TextLayout::shared();
  TextStyle style;
  style.font = font;
  style.alignment = alignment;
  style.lines = lines;
  PangoLayout* layout = nullptr;
  if (lines == 1) {
    layout = texts.layout(text, style, attributed);
    ui::Size size = TextLayout::size(layout);
    // Shrinking scales the font by the room over the text's width, but never below half. A
    // 150-point text in a 100-point room is set at two thirds of its size; in a 40-point room it
    // is set at half.
    if (size.width > rect.width && shrink) {
      style.font =
          ui::Font::named(font.name(), font.pointSize() * std::max(0.5, rect.width / size.width));
      layout = texts.layout(text, style, attributed);
    } else if (size.width >
               (overflow == Overflow::Truncate ? rect.width + 0.5 : rect.width * 1.25 + 2)) {
      // Tolerate lets a line run up to a quarter over the room plus two points: in 100 points, a
      // 126-point text stays whole and a 128-point one is cut. Truncate cuts anything past 100.5.
      style.width = rect.width;
      style.ellipsize = true;
      layout = texts.layout(text, style, attributed);
    }
  } else {
    // Several lines wrap at the room's width and end with an ellipsis once they run out of lines.
    style.width = rect.width;
    style.ellipsize = true;
    layout = texts.layout(text, style, attributed);
    const ui::Size size = TextLayout::size(layout);
    const int shown = pango_layout_get_line_count(layout);
    if (size.height > rect.height + 1 && shown > 1) {
      // As many lines as the height holds.
      style.lines = std::max(1, static_cast<int>(rect.height / (size.height / shown)));
      layout = texts.layout(text, style, attributed);
    }
  }
  const ui::Size size = TextLayout::size(layout);
  double x = rect.x;
  // Only an unbounded layout needs placing by hand; a layout with a width aligns itself inside it.
  if (style.width < 0) {
    if (alignment == ui::TextAlignment::Center) x = rect.midX() - size.width / 2;
    if (alignment == ui::TextAlignment::Right) x = rect.maxX() - size.width;
  }
  // The block is centred vertically on the room, so a taller one sticks out above and below.
  TextLayout::draw(cr, layout, {x, rect.midY() - size.height / 2}, color);
}

void drawLabel(cairo_t* cr, const ui::Label& label) {
  const ui::Rect bounds{0, 0, label.frame().width, label.frame().height};
  const auto& attributed = label.attributedText();
  // A label sized to its text keeps the whole text; one given its frame keeps its text inside.
  const bool sizedToFit = std::abs(label.sizeThatFits({}).width - bounds.width) < 0.5;
  drawTextInRect(cr, label.text(), label.font(), label.textAlignment(), label.numberOfLines(),
                 label.adjustsFontSizeToFitWidth(), bounds, label.textColor(),
                 attributed ? &*attributed : nullptr,
                 sizedToFit ? Overflow::Tolerate : Overflow::Truncate);
}

void drawImageView(cairo_t* cr, const ui::ImageView& view) {
  ui::ImagePtr image = view.image();
  const auto& frames = view.animationImages();
  // A duration of 0 plays 30 frames a second, so 15 frames take half a second.
  if (view.isAnimating() && !frames.empty()) {
    // The frame the animation shows at this moment of the clock.
    const double duration =
        view.animationDuration() > 0 ? view.animationDuration() : frames.size() / 30.0;
    const double step = duration / static_cast<double>(frames.size());
    const double now = FrameTime::now();
    // At now 1.23 with a step of 0.1, the animation is at step 12 and shows frame 12 modulo the
    // count. FrameTime is told the picture next changes at 1.3.
    const double steps = std::floor(now / step);
    FrameTime::noteChangeAt((steps + 1) * step);
    const auto index = static_cast<std::size_t>(steps) % frames.size();
    image = frames[index];
  }
  if (!image) return;
  ImageCache::shared().draw(cr, *image, {0, 0, view.frame().width, view.frame().height},
                            view.contentMode());
}

void drawButton(cairo_t* cr, const ui::Button& button) {
  const ui::Rect bounds{0, 0, button.frame().width, button.frame().height};
  // A pressed button shows dimmed, as the phone shows it under the finger.
  const bool pressed = button.isHighlighted();
  // The whole button goes into one group, so the dimming applies once to everything it shows
  // rather than to each part.
  if (pressed) cairo_push_group(cr);
  if (auto background = button.currentBackgroundImage()) {
    ImageCache::shared().draw(cr, *background, bounds, ui::ContentMode::ScaleToFill);
  }
  auto imageView = button.imageView();
  // The image view is drawn here through TreePainter, and only when it has an image.
  if (imageView && imageView->image()) TreePainter::draw(cr, *imageView);
  auto title = button.titleLabel();
  if (title && !title->text().empty()) {
    // The title label's frame comes from an estimate of the text's width; the text is centred on
    // it and may use the whole button.
    const ui::Rect frame = title->frame();
    // The room is the larger of the label's width and the button's width less twice the label's
    // left inset, centred on the label. A 60-point title at x 20 in a 200-point button gets 160
    // points.
    const double room = std::max(frame.width, bounds.width - 2 * std::max(0.0, frame.x));
    drawTextInRect(cr, title->text(), title->font(), ui::TextAlignment::Center, 1, false,
                   {frame.midX() - room / 2, frame.y, room, frame.height}, title->textColor());
  }
  if (pressed) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.45);
  }
}

// The room a field leaves for its text, after its left view and padding.
ui::Rect textRect(const ui::TextField& field) {
  const ui::Rect bounds{0, 0, field.frame().width, field.frame().height};
  // A bordered field pads its text by 7 points on each side. A visible left view replaces the left
  // padding with its own width.
  double left = field.borderStyle() == ui::TextBorderStyle::None ? 0 : 7;
  if (const auto& leftView = field.leftView(); leftView && !leftView->isHidden()) {
    left = leftView->frame().width;
  }
  const double right = field.borderStyle() == ui::TextBorderStyle::None ? 0 : 7;
  return {left, 0, std::max(0.0, bounds.width - left - right), bounds.height};
}

// A secure field shows a round dot a character, as the phone does: large enough to count at a
// glance, where the font's own bullet is a speck.
struct SecureDots {
  std::size_t count = 0;
  double diameter = 0;
  double advance = 0;
  double width() const { return static_cast<double>(count) * advance; }
};

SecureDots secureDots(const ui::TextField& field) {
  const double size = field.font().pointSize();
  // One dot per UTF-16 unit of the text. At 17 points, a dot is 7.14 wide and dots sit 11.9 apart.
  return {foundation::utf16Length(field.text()), size * 0.42, size * 0.7};
}

// Where a text `width` points wide starts in `room` by the field's alignment.
double textStart(const ui::TextField& field, const ui::Rect& room, double width) {
  if (field.textAlignment() == ui::TextAlignment::Center) return room.midX() - width / 2;
  if (field.textAlignment() == ui::TextAlignment::Right) return room.maxX() - width;
  // Natural, Left and Justified all start at the room's left edge.
  return room.x;
}

void drawSecureDots(cairo_t* cr, const ui::TextField& field, const ui::Rect& room) {
  const SecureDots dots = secureDots(field);
  const double start = textStart(field, room, dots.width());
  for (std::size_t i = 0; i < dots.count; ++i) {
    // Each dot is centred in its advance, so the first one sits half an advance after the start.
    fillCircle(cr, {start + dots.advance * (static_cast<double>(i) + 0.5), room.midY()},
               dots.diameter / 2, field.textColor());
  }
}

void drawTextField(cairo_t* cr, const ui::TextField& field) {
  const ui::Rect bounds{0, 0, field.frame().width, field.frame().height};
  switch (field.borderStyle()) {
    case ui::TextBorderStyle::RoundedRect:
      setColor(cr, ui::Color::white());
      // The 0.25 inset keeps the 0.5-wide stroke inside the bounds. fill_preserve keeps the path,
      // so the grey outline strokes the same shape as the white fill.
      addRoundedRect(cr, bounds.insetBy(0.25, 0.25), kRoundedFieldRadius);
      cairo_fill_preserve(cr);
      setColor(cr, ui::Color::white(0.8));
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
      break;
    case ui::TextBorderStyle::Line:
    case ui::TextBorderStyle::Bezel:
      setColor(cr, field.borderStyle() == ui::TextBorderStyle::Line ? ui::Color::black()
                                                                    : ui::Color::white(0.6));
      cairo_set_line_width(cr, 1);
      // The half-point offset centres the 1-point line on the bounds' inner edge, so it stays
      // inside them.
      cairo_rectangle(cr, 0.5, 0.5, bounds.width - 1, bounds.height - 1);
      cairo_stroke(cr);
      break;
    case ui::TextBorderStyle::None:
      break;
  }
  if (const auto& leftView = field.leftView()) {
    // The left view is drawn at the field's left edge and centred vertically, whatever its own
    // frame's origin.
    TreePainter::drawAt(cr, *leftView, 0, (bounds.height - leftView->frame().height) / 2);
  }
  const ui::Rect room = textRect(field);
  // Text is clipped to the room, so a long entry cannot run under the left view or past the
  // padding.
  cairo_save(cr);
  cairo_rectangle(cr, room.x, room.y, room.width, room.height);
  cairo_clip(cr);
  const std::string shown = field.displayedText();
  // An empty field shows its placeholder in grey; a secure field shows dots instead of its text.
  if (shown.empty()) {
    drawTextInRect(cr, field.placeholder(), field.font(), field.textAlignment(), 1, false, room,
                   kPlaceholderGrey);
  } else if (field.isSecureTextEntry()) {
    drawSecureDots(cr, field, room);
  } else {
    drawTextInRect(cr, shown, field.font(), field.textAlignment(), 1, false, room,
                   field.textColor());
  }
  cairo_restore(cr);
}

// The caret of the focused field, after its text.
void drawCaret(cairo_t* cr, const ui::TextField& field) {
  // Only the focused field gets a caret. Its x is the end of the text for the field's alignment,
  // held at the room's right edge.
  if (!field.isFirstResponder()) return;
  const ui::Rect room = textRect(field);
  TextStyle style;
  style.font = field.font();
  const std::string shown = field.displayedText();
  double width = 0;
  if (field.isSecureTextEntry()) {
    width = secureDots(field).width();
  } else if (!shown.empty()) {
    // Uses the same unbounded style as the first pass in drawTextInRect, so the measured width
    // matches the text as drawn when it was not cut.
    width = TextLayout::size(TextLayout::shared().layout(shown, style)).width;
  }
  const double x = std::min(textStart(field, room, width) + width, room.maxX());
  // The caret is a quarter taller than the point size, centred on the room, and stands one point
  // right of the text's end.
  const double height = field.font().pointSize() * 1.25;
  const double top = room.midY() - height / 2;
  strokeLine(cr, {x + 1, top}, {x + 1, top + height}, kSystemBlue, 2);
}

void drawTextView(cairo_t* cr, const ui::TextView& view) {
  if (view.text().empty()) return;
  const ui::Rect b = view.bounds();
  TextStyle style;
  style.font = view.font();
  style.alignment = view.textAlignment();
  style.lines = 0;
  // The text is inset 5 points at the sides and 8 at the top. Subtracting the bounds origin makes
  // the text scroll with the view's bounds.
  style.width = std::max(0.0, b.width - 10);
  TextLayout::draw(cr, TextLayout::shared().layout(view.text(), style), {5 - b.x, 8 - b.y},
                   view.textColor());
}

void drawCell(cairo_t* cr, const ui::TableViewCell& cell) {
  const ui::Rect bounds{0, 0, cell.frame().width, cell.frame().height};
  // Selected or highlighted cells are shaded unless their selection style is None.
  if ((cell.isSelected() || cell.isHighlighted()) &&
      cell.selectionStyle() != ui::TableViewCellSelectionStyle::None) {
    fillRect(cr, bounds, ui::Color::white(0.85));
  }
  // Accessories are centred half an accessory width in from the right edge, plus 4 points further
  // in.
  const double x = bounds.maxX() - ui::TableViewCell::kAccessoryWidth / 2 - 4;
  const double y = bounds.midY();
  switch (cell.accessoryType()) {
    case ui::TableViewCellAccessoryType::DisclosureIndicator:
    case ui::TableViewCellAccessoryType::DetailDisclosureButton:
      setColor(cr, ui::Color::rgb(199, 199, 204));
      cairo_set_line_width(cr, 2);
      cairo_move_to(cr, x - 3, y - 6.5);
      cairo_line_to(cr, x + 3.5, y);
      cairo_line_to(cr, x - 3, y + 6.5);
      cairo_stroke(cr);
      break;
    case ui::TableViewCellAccessoryType::Checkmark:
      setColor(cr, kSystemBlue);
      cairo_set_line_width(cr, 2);
      cairo_move_to(cr, x - 6, y);
      cairo_line_to(cr, x - 2, y + 5);
      cairo_line_to(cr, x + 6, y - 6);
      cairo_stroke(cr);
      break;
    case ui::TableViewCellAccessoryType::None:
      break;
  }
}

void drawNavigationBar(cairo_t* cr, const ui::NavigationBar& bar) {
  const ui::Rect bounds{0, 0, bar.frame().width, bar.frame().height};
  // The bar's colour runs up behind the status bar when it sits right under it.
  const double top = bar.convertPointToView({0, 0}, nullptr).y;
  // When the bar's top, as the conversion gives it, lies above zero and within the status bar
  // height, the fill reaches that far up. A top at 20 fills 20 points above the bar.
  const double reach = top > 0 && top <= ui::NavigationBar::kStatusBarHeight ? top : 0;
  const ui::Rect area{0, -reach, bounds.width, bounds.height + reach};
  if (const auto& image = bar.backgroundImage()) {
    ImageCache::shared().draw(cr, *image, area, ui::ContentMode::ScaleToFill);
  } else {
    fillRect(cr, area, bar.barTintColor().isClear() ? ui::Color::white(0.97) : bar.barTintColor());
  }
  // The bottom hairline is one device pixel thick at any scale.
  strokeLine(cr, {0, bounds.height}, {bounds.width, bounds.height}, kHairline, hairlineWidth(cr));
}

void drawTabBar(cairo_t* cr, const ui::TabBar& bar) {
  const ui::Rect bounds{0, 0, bar.frame().width, bar.frame().height};
  fillRect(cr, bounds, bar.effectiveBarTintColor());
  strokeLine(cr, {0, 0}, {bounds.width, 0}, kHairline, hairlineWidth(cr));
  const int selected = bar.selectedIndex();
  auto& images = ImageCache::shared();
  for (std::size_t i = 0; i < bar.items().size(); ++i) {
    const auto& item = bar.items()[i];
    const ui::Rect slot = bar.frameForItem(i);
    const bool isSelected = static_cast<int>(i) == selected;
    // The selected item shows its selected image if it has one, and its normal image otherwise.
    ui::ImagePtr image =
        isSelected && item->selectedImage() ? item->selectedImage() : item->image();
    const bool titled = !item->title().empty();
    ui::Rect imageRect;
    if (image) {
      const ui::Size size = images.pointSize(*image);
      const ui::EdgeInsets& insets = item->imageInsets();
      // With a title, the image sits 4 points from the top; without one, it is centred vertically.
      // The left inset moves it right and the right inset moves it left; the top inset moves it
      // down and the bottom inset up.
      const double top = titled ? 4 : (slot.height - size.height) / 2;
      imageRect = {slot.midX() - size.width / 2 + insets.left - insets.right,
                   top + insets.top - insets.bottom, size.width, size.height};
      images.draw(cr, *image, imageRect, ui::ContentMode::ScaleToFill);
    }
    if (titled) {
      // Titles sit in a 14-point band ending 3 points above the slot's bottom. They are tinted
      // when selected and grey otherwise.
      drawTextInRect(cr, item->title(), ui::Font::systemFont(10), ui::TextAlignment::Center, 1,
                     false, {slot.x, slot.maxY() - 17, slot.width, 14},
                     isSelected ? bar.effectiveTintColor() : ui::Color::rgb(146, 146, 146));
    }
    if (!item->badgeValue().empty()) {
      // The badge is a red circle of radius 9, 14 points right of the slot's centre and 10 points
      // from the top. Its text is centred in the 18-point square around it.
      const ui::Point centre{slot.midX() + 14, 10};
      fillCircle(cr, centre, 9, kSystemRed);
      drawTextInRect(cr, item->badgeValue(), ui::Font::systemFont(12), ui::TextAlignment::Center, 1,
                     false, {centre.x - 9, centre.y - 9, 18, 18}, ui::Color::white());
    }
  }
}

void drawPageControl(cairo_t* cr, const ui::PageControl& control) {
  const int pages = control.numberOfPages();
  if (pages <= 0) return;
  const double spacing = 16, diameter = 7;
  const double width = control.frame().width, height = control.frame().height;
  // The dots are centred as a row: 5 pages in a 200-point control start at 68 and sit 16 apart.
  const double start = width / 2 - spacing * (pages - 1) / 2.0;
  for (int i = 0; i < pages; ++i) {
    fillCircle(cr, {start + spacing * i, height / 2}, diameter / 2,
               i == control.currentPage() ? control.currentPageIndicatorTintColor()
                                          : control.pageIndicatorTintColor());
  }
}

void drawActivityIndicator(cairo_t* cr, ui::Point centre) {
  // Twelve spokes; the bright one goes round once a second.
  const double spokes = std::floor(FrameTime::now() * 12);
  const int lit = static_cast<int>(spokes) % 12;
  FrameTime::noteChangeAt((spokes + 1) / 12);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 12; ++i) {
    const double angle = i * std::numbers::pi / 6 - std::numbers::pi / 2;
    // Spokes fade behind the lit one. The lit spoke gets fade 1 and the one before it 11/12; the
    // one after it gets 1/12, which is alpha 0.3125.
    const double fade = 1 - ((lit - i + 12) % 12) / 12.0;
    const ui::Color color = ui::Color::white(1, 0.25 + 0.75 * fade);
    strokeLine(cr, {centre.x + 8 * std::cos(angle), centre.y + 8 * std::sin(angle)},
               {centre.x + 17 * std::cos(angle), centre.y + 17 * std::sin(angle)}, color, 3.5);
  }
  // Restores the default butt cap so later strokes are not affected.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void drawProgressHUD(cairo_t* cr, const ui::ProgressHUD& hud) {
  const ui::Rect bounds{0, 0, hud.frame().width, hud.frame().height};
  if (hud.dimBackground()) fillRect(cr, bounds, ui::Color::white(0, 0.5));
  auto& texts = TextLayout::shared();
  TextStyle labelStyle;
  labelStyle.font = hud.labelFont();
  labelStyle.alignment = ui::TextAlignment::Center;
  labelStyle.lines = 0;
  // Texts wrap at the overlay width less four margins, so the box can hold them with a margin on
  // each side.
  labelStyle.width = bounds.width - 4 * hud.margin();
  TextStyle detailStyle = labelStyle;
  detailStyle.font = ui::Font::boldSystemFont(12);
  PangoLayout* label =
      hud.labelText().empty() ? nullptr : texts.layout(hud.labelText(), labelStyle);
  const ui::Size labelSize = label ? TextLayout::size(label) : ui::Size{};
  // Sized to the texts as Pango sets them, where the overlay's own box uses an estimate.
  PangoLayout* details =
      hud.detailsLabelText().empty() ? nullptr : texts.layout(hud.detailsLabelText(), detailStyle);
  const ui::Size detailSize = details ? TextLayout::size(details) : ui::Size{};
  const bool spinner = hud.mode() == ui::ProgressHUDMode::Indeterminate;
  const double indicator = spinner ? 37 : 0;
  double contentWidth = std::max({indicator, labelSize.width, detailSize.width});
  // The content stacks the 37-point spinner, the label and the details. There are 4 points between
  // spinner and label, and 4 before any details.
  double contentHeight = indicator + labelSize.height + detailSize.height +
                         (spinner && label ? 4 : 0) + (details ? 4 : 0);
  const double margin = hud.margin();
  ui::Rect box{bounds.midX() - contentWidth / 2 - margin + hud.xOffset(),
               bounds.midY() - contentHeight / 2 - margin + hud.yOffset(),
               contentWidth + 2 * margin, contentHeight + 2 * margin};
  // With a spinner, the box is at least square: 100 x 120 becomes 120 x 120 about the same centre.
  if (spinner && box.width < box.height) {
    box = {box.midX() - box.height / 2, box.y, box.height, box.height};
  }
  setColor(cr, hud.color());
  addRoundedRect(cr, box, 10);
  cairo_fill(cr);
  // Content starts half its height above the box's middle, inside the margins.
  double y = box.midY() - contentHeight / 2;
  if (spinner) {
    drawActivityIndicator(cr, {box.midX(), y + indicator / 2});
    y += indicator + 4;
  }
  // Texts wrap within the width they were measured at, aligned to the middle of the box.
  const double textLeft = box.midX() - labelStyle.width / 2;
  if (label) {
    TextLayout::draw(cr, label, {textLeft, y}, hud.labelColor());
    y += labelSize.height + 4;
  }
  if (details) TextLayout::draw(cr, details, {textLeft, y}, hud.labelColor());
}

// The readable text of a loaded document: tags dropped, blank runs folded (read once per file).
const std::string& documentText(const std::string& path) {
  static std::map<std::string, std::string> texts;
  auto it = texts.find(path);
  if (it != texts.end()) return it->second;
  std::ifstream in(path, std::ios::binary);
  std::stringstream raw;
  raw << in.rdbuf();
  const std::string source = raw.str();
  const bool markup = path.size() > 4 && (path.rfind(".htm") != std::string::npos);
  std::string out;
  bool inTag = false;
  bool blank = false;
  // Output stops growing at 20000 bytes, which bounds the text that gets laid out.
  for (std::size_t i = 0; i < source.size() && out.size() < 20000; ++i) {
    char c = source[i];
    if (markup && c == '<') {
      inTag = true;
      // Block ends start a new line.
      const std::string tag = source.substr(i + 1, 3);
      if (tag.rfind("p", 0) == 0 || tag.rfind("/p", 0) == 0 || tag.rfind("br", 0) == 0 ||
          tag.rfind("h", 0) == 0 || tag.rfind("/h", 0) == 0 || tag.rfind("li", 0) == 0 ||
          tag.rfind("div", 0) == 0) {
        if (!out.empty() && out.back() != '\n') out += '\n';
      }
      continue;
    }
    if (inTag) {
      // A tag ends at the next '>', which is dropped along with it.
      inTag = c != '>';
      continue;
    }
    if (c == '\r') continue;
    // In markup, newlines and tabs from the source become spaces, so only tags make lines. Runs of
    // spaces fold into one, and a space after a newline is dropped, while repeated newlines are
    // kept.
    if (markup && (c == '\n' || c == '\t')) c = ' ';
    if (c == ' ' || c == '\n') {
      if (blank && c == ' ') continue;
      blank = true;
    } else {
      blank = false;
    }
    out += c;
  }
  // std::map keeps its elements in place, so references returned earlier stay valid as more
  // documents are added.
  return texts.emplace(path, out).first->second;
}

void drawWebView(cairo_t* cr, const ui::WebView& view) {
  const ui::WebView::Load* load = view.currentLoad();
  // Nothing is drawn until the load has finished and names a file.
  if (!load || !load->loaded || load->path.empty()) return;
  const std::string& text = documentText(load->path);
  if (text.empty()) return;
  TextStyle style;
  style.font = ui::Font::systemFont(14);
  style.lines = 0;
  // The text is set 12 points in from the left and top, wraps 12 points short of the right edge,
  // is drawn in dark grey, and is clipped to the frame's size.
  style.width = std::max(0.0, view.frame().width - 24);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, view.frame().width, view.frame().height);
  cairo_clip(cr);
  TextLayout::draw(cr, TextLayout::shared().layout(text, style), {12, 12}, ui::Color::white(0.2));
  cairo_restore(cr);
}

void drawSeparators(cairo_t* cr, const ui::TableView& table) {
  if (table.separatorStyle() == ui::TableViewCellSeparatorStyle::None) return;
  const double width = hairlineWidth(cr);
  for (const auto& cell : table.visibleCells()) {
    if (cell->isHidden()) continue;
    const ui::Rect f = cell->frame();
    // Each visible cell gets a separator along its bottom edge, from 15 points in, one device
    // pixel thick. It is raised half its width so it stays inside the cell.
    const double y = f.maxY() - width / 2;
    strokeLine(cr, {f.x + 15, y}, {f.maxX(), y}, table.separatorColor(), width);
  }
}

}  // namespace

double ViewPainter::backgroundRadius(const ui::View& view) {
  const double radius = view.layer().cornerRadius();
  // A rounded field's colour stays inside its rounded border.
  if (auto* field = dynamic_cast<const ui::TextField*>(&view);
      field && radius <= 0 && field->borderStyle() == ui::TextBorderStyle::RoundedRect) {
    return kRoundedFieldRadius;
  }
  return radius;
}

bool ViewPainter::drawsBackground(const ui::View& view) {
  // A search bar in a navigation bar shows the bar's own colour around its field.
  if (dynamic_cast<const ui::SearchBar*>(&view)) {
    // A search bar skips its background only when its superview is a navigation bar.
    return !std::dynamic_pointer_cast<ui::NavigationBar>(view.superview());
  }
  return true;
}

void ViewPainter::drawContent(cairo_t* cr, const ui::View& view) {
  // The first type that matches wins, so a view of more than one of these kinds is painted as the
  // earliest one.
  if (auto* label = dynamic_cast<const ui::Label*>(&view)) {
    drawLabel(cr, *label);
  } else if (auto* imageView = dynamic_cast<const ui::ImageView*>(&view)) {
    drawImageView(cr, *imageView);
  } else if (auto* button = dynamic_cast<const ui::Button*>(&view)) {
    drawButton(cr, *button);
  } else if (auto* field = dynamic_cast<const ui::TextField*>(&view)) {
    drawTextField(cr, *field);
  } else if (auto* textView = dynamic_cast<const ui::TextView*>(&view)) {
    drawTextView(cr, *textView);
  } else if (auto* cell = dynamic_cast<const ui::TableViewCell*>(&view)) {
    drawCell(cr, *cell);
  } else if (auto* navigationBar = dynamic_cast<const ui::NavigationBar*>(&view)) {
    drawNavigationBar(cr, *navigationBar);
  } else if (auto* tabBar = dynamic_cast<const ui::TabBar*>(&view)) {
    drawTabBar(cr, *tabBar);
  } else if (auto* pageControl = dynamic_cast<const ui::PageControl*>(&view)) {
    drawPageControl(cr, *pageControl);
  } else if (auto* hud = dynamic_cast<const ui::ProgressHUD*>(&view)) {
    drawProgressHUD(cr, *hud);
  } else if (auto* webView = dynamic_cast<const ui::WebView*>(&view)) {
    drawWebView(cr, *webView);
  }
}

void ViewPainter::drawAbove(cairo_t* cr, const ui::View& view) {
  if (auto* table = dynamic_cast<const ui::TableView*>(&view)) {
    drawSeparators(cr, *table);
  } else if (auto* field = dynamic_cast<const ui::TextField*>(&view)) {
    const ui::Rect b = field->bounds();
    // TreePainter translates by minus the bounds origin before drawAbove. Translating back here
    // draws the caret in the same coordinates as the field's text.
    cairo_save(cr);
    cairo_translate(cr, b.x, b.y);
    drawCaret(cr, *field);
    cairo_restore(cr);
  }
}

}  // namespace render
