/*
 * Computes where an alert's or an action sheet's box, texts and buttons go for a given screen, and
 * draws that layout. The same layout is also used to hit-test clicks. The `forAlert` and
 * `forSheet` constructors fill in every frame once, and then `draw` and `buttonAt` only read them.
 * Each button keeps its source index, so a hit maps back to the alert's or sheet's own button even
 * though an alert's column puts cancel last.
 */
#include "platform/render/ModalLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/render/Drawing.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"

namespace render {
namespace {

constexpr double kAlertWidth = 270;
constexpr double kAlertPadding = 16;
constexpr double kAlertButtonHeight = 44;
constexpr double kSheetMargin = 8;
constexpr double kSheetButtonHeight = 57;
constexpr double kCornerRadius = 13;

const ui::Color kHairline = ui::Color::white(0.0, 0.2);

TextStyle style(const ui::Font& font, double width) {
  TextStyle s;
  s.font = font;
  s.alignment = ui::TextAlignment::Center;
  s.lines = 0;
  s.width = width;
  return s;
}

double textHeight(const std::string& text, const TextStyle& s) {
  if (text.empty()) return 0;
  return TextLayout::size(TextLayout::shared().layout(text, s)).height;
}

void drawCentred(cairo_t* cr, const std::string& text, const TextStyle& s, const ui::Rect& frame,
                 const ui::Color& color) {
  if (text.empty()) return;
  PangoLayout* layout = TextLayout::shared().layout(text, s);
  const ui::Size size = TextLayout::size(layout);
  // A text with a set width is laid out centred within that width by `style`, so it starts at the
  // frame's left edge. A text without one is centred here by its measured width.
  const double x = s.width >= 0 ? frame.x : frame.midX() - size.width / 2;
  TextLayout::draw(cr, layout, {x, frame.midY() - size.height / 2}, color);
}

// This only adds to the path. The caller strokes all hairlines at once.
void hairline(cairo_t* cr, double x1, double y1, double x2, double y2) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
}

}  // namespace

ModalLayout ModalLayout::forAlert(const ui::AlertView& alert, const ui::Rect& screen) {
  ModalLayout out;
  out.kind_ = Kind::Alert;
  out.screen_ = screen;
  out.title_ = alert.title();
  out.message_ = alert.message();
  const double textWidth = kAlertWidth - 2 * kAlertPadding;
  const double titleHeight = textHeight(out.title_, style(ui::Font::boldSystemFont(17), textWidth));
  // A long message is cut to what leaves the buttons on the screen.
  const int count = alert.numberOfButtons();
  // Two buttons share one row. Any other count stacks them, so 3 buttons take 132 points.
  const double buttonsHeight = count == 2 ? kAlertButtonHeight : count * kAlertButtonHeight;
  // Example: a 480-point screen, two buttons and a 21-point title give 480 − 80 − 44 − 21 − 48 =
  // 287 points at most for the message.
  const double room =
      std::max(0.0, screen.height - 80 - buttonsHeight - titleHeight - 3 * kAlertPadding);
  const double messageHeight =
      std::min(room, textHeight(out.message_, style(ui::Font::systemFont(13), textWidth)));
  // The 4-point gap is used only when there is both a title and a message.
  double textBlock = kAlertPadding + titleHeight + (titleHeight > 0 && messageHeight > 0 ? 4 : 0) +
                     messageHeight + kAlertPadding + 4;
  const double height = textBlock + buttonsHeight;
  out.box_ = {screen.midX() - kAlertWidth / 2, screen.midY() - height / 2, kAlertWidth, height};
  const double left = out.box_.x + kAlertPadding;
  out.titleFrame_ = {left, out.box_.y + kAlertPadding + 2, textWidth, titleHeight};
  out.messageFrame_ = {left, out.titleFrame_.maxY() + (titleHeight > 0 ? 4 : 0), textWidth,
                       messageHeight};

  const double top = out.box_.y + textBlock;
  const int cancel = alert.cancelButtonIndex();
  if (count == 2) {
    for (int i = 0; i < 2; ++i) {
      out.buttons_.push_back(
          {i,
           {out.box_.x + i * kAlertWidth / 2, top, kAlertWidth / 2, kAlertButtonHeight},
           alert.buttonTitleAtIndex(i),
           i == cancel});
    }
  } else {
    // In a column the cancel button comes last.
    std::vector<int> order;
    for (int i = 0; i < count; ++i) {
      if (i != cancel) order.push_back(i);
    }
    // A negative cancel index means there is no cancel button, so none is appended.
    if (cancel >= 0) order.push_back(cancel);
    double y = top;
    for (int i : order) {
      out.buttons_.push_back({i,
                              {out.box_.x, y, kAlertWidth, kAlertButtonHeight},
                              alert.buttonTitleAtIndex(i),
                              i == cancel});
      y += kAlertButtonHeight;
    }
  }
  return out;
}

ModalLayout ModalLayout::forSheet(const ui::ActionSheet& sheet, const ui::Rect& screen) {
  ModalLayout out;
  out.kind_ = Kind::Sheet;
  out.screen_ = screen;
  out.title_ = sheet.title();
  const double width = screen.width - 2 * kSheetMargin;
  const int count = sheet.numberOfButtons();
  const int cancel = sheet.cancelButtonIndex();
  // This counts the buttons in the upper group. The cancel button, if there is one, goes in its
  // own box.
  const int grouped = count - (cancel >= 0 ? 1 : 0);
  const double titleHeight =
      out.title_.empty() ? 0
                         : textHeight(out.title_, style(ui::Font::systemFont(13), width - 32)) + 28;
  // The layout is built from the bottom up: first the cancel box, then the group ending one margin
  // above it.
  double bottom = screen.maxY() - kSheetMargin;
  if (cancel >= 0) {
    out.cancelBox_ = {screen.x + kSheetMargin, bottom - kSheetButtonHeight, width,
                      kSheetButtonHeight};
    bottom = out.cancelBox_.y - kSheetMargin;
  }
  const double groupHeight = titleHeight + grouped * kSheetButtonHeight;
  out.box_ = {screen.x + kSheetMargin, bottom - groupHeight, width, groupHeight};
  out.titleFrame_ = {out.box_.x + 16, out.box_.y, width - 32, titleHeight};
  double y = out.box_.y + titleHeight;
  for (int i = 0; i < count; ++i) {
    Button button{
        i, {}, sheet.buttonTitleAtIndex(i), i == cancel, i == sheet.destructiveButtonIndex()};
    if (i == cancel) {
      button.frame = out.cancelBox_;
    } else {
      button.frame = {out.box_.x, y, width, kSheetButtonHeight};
      y += kSheetButtonHeight;
    }
    out.buttons_.push_back(std::move(button));
  }
  return out;
}

int ModalLayout::buttonAt(ui::Point point) const {
  for (const auto& button : buttons_) {
    // The button's own index is returned, not its position in the list.
    if (button.frame.contains(point)) return button.index;
  }
  return -1;
}

void ModalLayout::draw(cairo_t* cr, double shown) const {
  shown = std::clamp(shown, 0.0, 1.0);
  // Nothing is drawn at all when hidden, not even the dimming.
  if (shown <= 0) return;
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.4 * shown);
  cairo_rectangle(cr, screen_.x, screen_.y, screen_.width, screen_.height);
  cairo_fill(cr);
  // An alert fades in from a little larger; a sheet rises from below the screen.
  const bool fading = shown < 1 && kind_ == Kind::Alert;
  if (fading) {
    // Scale runs from 1.1 at shown = 0 down to 1 at shown = 1, about the box centre.
    const double scale = 1.1 - 0.1 * shown;
    cairo_translate(cr, box_.midX(), box_.midY());
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -box_.midX(), -box_.midY());
    // The alert's parts go into a group so they can be painted with one alpha below. This stops
    // overlapping fills and text from blending twice.
    cairo_push_group(cr);
  } else if (shown < 1) {
    // At shown = 0 the group's top sits at the screen's bottom. The cancel box, below it, moves by
    // the same amount.
    cairo_translate(cr, 0, (1 - shown) * (screen_.maxY() - box_.y));
  }

  cairo_set_source_rgba(cr, 0.97, 0.97, 0.97, 1);
  addRoundedRect(cr, box_, kCornerRadius);
  if (!cancelBox_.isEmpty()) addRoundedRect(cr, cancelBox_, kCornerRadius);
  cairo_fill(cr);

  if (kind_ == Kind::Alert) {
    drawCentred(cr, title_, style(ui::Font::boldSystemFont(17), titleFrame_.width), titleFrame_,
                ui::Color::black());
    cairo_save(cr);
    // The message frame may have been cut shorter than the text, so the text is clipped to it.
    cairo_rectangle(cr, messageFrame_.x, messageFrame_.y, messageFrame_.width,
                    messageFrame_.height);
    cairo_clip(cr);
    PangoLayout* message =
        TextLayout::shared().layout(message_, style(ui::Font::systemFont(13), messageFrame_.width));
    if (!message_.empty()) {
      TextLayout::draw(cr, message, messageFrame_.origin(), ui::Color::black());
    }
    cairo_restore(cr);
  } else {
    drawCentred(cr, title_, style(ui::Font::systemFont(13), titleFrame_.width), titleFrame_,
                ui::Color::white(0.55));
  }

  cairo_set_source_rgba(cr, kHairline.redComponent(), kHairline.greenComponent(),
                        kHairline.blueComponent(), kHairline.alpha());
  cairo_set_line_width(cr, 0.5);
  for (const auto& button : buttons_) {
    const ui::Rect& f = button.frame;
    // The cancel box of a sheet is a separate rounded box and gets no separators.
    if (f == cancelBox_) continue;
    // A separator is drawn above any button below the box's top and to the left of a button to the
    // right of its left edge, such as the second button of a two-button row.
    if (f.y > box_.y + 0.5) hairline(cr, f.x, f.y, f.maxX(), f.y);
    if (f.x > box_.x + 0.5) hairline(cr, f.x, f.y, f.x, f.maxY());
  }
  if (kind_ == Kind::Alert && buttons_.empty() == false) {
    const ui::Rect& first = buttons_.front().frame;
    hairline(cr, box_.x, first.y, box_.maxX(), first.y);
  }
  cairo_stroke(cr);

  // Alert buttons use 17 points and sheet buttons use 20. The cancel button of either is bold.
  const double size = kind_ == Kind::Alert ? 17 : 20;
  for (const auto& button : buttons_) {
    const ui::Font font = button.bold ? ui::Font::boldSystemFont(size) : ui::Font::systemFont(size);
    TextStyle s;
    s.font = font;
    drawCentred(cr, button.title, s, button.frame, button.destructive ? kSystemRed : kSystemBlue);
  }
  if (fading) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, shown);
  }
  // This also undoes the fade or rise transform, so the caller's context is left as it was.
  cairo_restore(cr);
}

}  // namespace render
