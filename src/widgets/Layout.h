#pragma once

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace velmorta {

// Views that screens lay out in code.

// How a label laid out in code looks beside its font size: a screen names the few it uses
// (a grey caption, a centred value) once and builds every label through addLabel().
struct LabelStyle {
  ui::Color color = ui::Color::black();
  ui::TextAlignment alignment = ui::TextAlignment::Natural;
};

// A label with that text in the system font of `size`, added to `parent`.
std::shared_ptr<ui::Label> addLabel(const std::shared_ptr<ui::View>& parent, const ui::Rect& frame,
                                    const std::string& text, double size, const LabelStyle& style);

// The light grey rule between rows (RGB 230, 230, 230), a point thick: `frame` is (0, y, W, 1)
// across the page or (x, y, 1, h) between two buttons.
std::shared_ptr<ui::View> addRule(const std::shared_ptr<ui::View>& parent, const ui::Rect& frame);

}  // namespace velmorta
