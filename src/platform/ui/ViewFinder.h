#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

}  // namespace ui
