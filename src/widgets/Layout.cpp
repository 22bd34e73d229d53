/*
 * Two builders for views laid out in code. Each makes its view with the given frame, styles it,
 * adds it to the parent and returns it, so the caller can keep adjusting it.
 */
#include "widgets/Layout.h"

#include "platform/ui/Font.h"

namespace velmorta {

std::shared_ptr<ui::Label> addLabel(const std::shared_ptr<ui::View>& parent, const ui::Rect& frame,
                                    const std::string& text, double size, const LabelStyle& style) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setText(text);
  label->setFont(ui::Font::systemFont(size));
  label->setTextColor(style.color);
  label->setTextAlignment(style.alignment);
  // The label is added only after it is styled, so the parent never holds a half-set label.
  parent->addSubview(label);
  return label;
}

std::shared_ptr<ui::View> addRule(const std::shared_ptr<ui::View>& parent, const ui::Rect& frame) {
  auto rule = std::make_shared<ui::View>(frame);
  rule->setBackgroundColor(ui::Color::rgb(230, 230, 230));
  parent->addSubview(rule);
  return rule;
}

}  // namespace velmorta
