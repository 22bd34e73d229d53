#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace ui {

// How input drivers (the test harness, the script mode) find what a user would see.

// The text a view shows: a label's text, a button's current title, a text field's or text
// view's text, a progress overlay's label. "" for other views.
std::string shownText(const View& view);

// The views of the visible tree under `root` (itself included) for which `predicate` holds,
// depth first in subview order, so later ones are in front. Hidden and transparent subtrees are
// skipped.
std::vector<std::shared_ptr<View>> findVisible(const std::shared_ptr<View>& root,
                                               const std::function<bool(const View&)>& predicate);

// Where a finger would touch a view: the centre of the part of it that is on the screen, that is
// inside its window and every clipping superview (a scroll view shows only what is scrolled into
// it). A finger reaches the view there when a tap at that point goes to the view or into it; or,
// for a view that takes no touches itself, to what holds it or lies behind it; or to a view in
// front of it that shows nothing (no background, border, text or picture), such as an invisible
// button over a text. A tap that would go to something in front that shows (an overlay, a panel)
// finds the view covered. Call it after a layout pass.
struct Reach {
  bool reachable = false;
  Point point;  // in window coordinates; meaningful once the view has a visible part
  // Why no finger reaches it ("" when one does): "<view> is not on the screen" (hidden, or in no
  // window), "<view> is off the screen", "<view> is covered by <view>", "nothing takes a tap at
  // the centre of <view>".
  std::string refusal;
};
Reach reach(const std::shared_ptr<View>& view);

// The front-most visible view under `root` for which `predicate` holds and which a finger
// reaches, with where it touches it. When none is reachable, `view` is null and `refusal` tells
// why the front-most match is not (empty when nothing visible matches).
struct Reachable {
  std::shared_ptr<View> view;
  Point point;
  std::string refusal;
};
Reachable findReachable(const std::shared_ptr<View>& root,
                        const std::function<bool(const View&)>& predicate);

}  // namespace ui
