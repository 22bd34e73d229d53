#include "platform/ui/ViewFinder.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewDump.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

void collect(const std::shared_ptr<View>& view, const std::function<bool(const View&)>& predicate,
             std::vector<std::shared_ptr<View>>& out) {
  if (!view || view->isEffectivelyHidden() || view->alpha() < 0.01) return;
  if (predicate(*view)) out.push_back(view);
  for (const auto& child : view->subviews()) collect(child, predicate, out);
}

// The part of `view` on the screen, in window coordinates: its bounds cut to the window and to
// every superview that clips.
Rect visiblePart(const View& view, const Window& window) {
  Rect part = view.convertRectToView(view.bounds(), nullptr);
  for (auto above = view.superview(); above; above = above->superview()) {
    if (above->clipsToBounds())
      part = part.intersection(above->convertRectToView(above->bounds(), nullptr));
  }
  return part.intersection(window.bounds());
}

// `view` and its superviews, the view first.
std::vector<const View*> lineage(const View* view) {
  std::vector<const View*> out;
  for (std::shared_ptr<View> above; view; view = above.get()) {
    out.push_back(view);
    above = view->superview();
  }
  return out;
}

// Whether a view paints something of its own, its subviews aside. Plain views and controls show
// only their background, border, text and pictures; any other kind draws a look of its own.
bool paints(View& view) {
  if (!view.backgroundColor().isClear()) return true;
  if (view.layer().borderWidth() > 0 && !view.layer().borderColor().isClear()) return true;
  if (!shownText(view).empty()) return true;
  if (auto* button = dynamic_cast<Button*>(&view))
    return button->currentImage() || button->currentBackgroundImage();
  if (auto* image = dynamic_cast<ImageView*>(&view)) return image->image() != nullptr;
  const std::string kind = view.kind();
  const bool plain = kind == "View" || kind == "Control" || kind == "Label";
  return !plain || !view.drawing().operations().empty();
}

// What in front of `view` hides it where a tap at a point goes to `hit`, which is neither the
// view, inside it nor one of its superviews; null when nothing does (`hit` lies behind the view,
// or what lies in front shows nothing there).
std::shared_ptr<View> coverOf(const View& view, const std::shared_ptr<View>& hit) {
  const auto ours = lineage(&view);
  const auto theirs = lineage(hit.get());
  // The nearest superview the two share, and the branch of each below it.
  for (std::size_t i = 1; i < theirs.size(); ++i) {
    const auto shared = std::find(ours.begin(), ours.end(), theirs[i]);
    if (shared == ours.end()) continue;
    const View* mine = *(shared - 1);
    const View* other = theirs[i - 1];
    const auto& children = theirs[i]->subviews();
    auto position = [&](const View* child) {
      return std::find_if(children.begin(), children.end(),
                          [&](const auto& c) { return c.get() == child; });
    };
    if (position(other) < position(mine)) return nullptr;  // behind the view
    std::shared_ptr<View> front = *position(other);
    for (auto v = hit; v; v = v->superview()) {
      if (paints(*v)) return front;
      if (v == front) break;
    }
    return nullptr;
  }
  return nullptr;
}

}  // namespace

std::string shownText(const View& v) {
  if (auto* label = dynamic_cast<const Label*>(&v)) return label->text();
  if (auto* button = dynamic_cast<const Button*>(&v)) return button->currentTitle();
  if (auto* field = dynamic_cast<const TextField*>(&v)) return field->text();
  if (auto* textView = dynamic_cast<const TextView*>(&v)) return textView->text();
  if (auto* hud = dynamic_cast<const ProgressHUD*>(&v)) return hud->labelText();
  return {};
}

std::vector<std::shared_ptr<View>> findVisible(const std::shared_ptr<View>& root,
                                               const std::function<bool(const View&)>& predicate) {
  std::vector<std::shared_ptr<View>> out;
  collect(root, predicate, out);
  return out;
}

Reach reach(const std::shared_ptr<View>& view) {
  Reach out;
  auto window = view ? view->window() : nullptr;
  if (!window || !view->isVisibleInTree()) {
    if (view) out.refusal = ViewDump::line(*view) + " is not on the screen";
    return out;
  }
  const Rect part = visiblePart(*view, *window);
  if (part.isEmpty()) {
    out.refusal = ViewDump::line(*view) + " is off the screen";
    return out;
  }
  out.point = part.center();
  auto hit = window->hitTest(out.point, nullptr);
  if (!hit) {
    out.refusal = "nothing takes a tap at the centre of " + ViewDump::line(*view);
    return out;
  }
  if (!hit->isDescendantOfView(view.get()) && !view->isDescendantOfView(hit.get())) {
    if (auto cover = coverOf(*view, hit)) {
      out.refusal = ViewDump::line(*view) + " is covered by " + ViewDump::line(*cover);
      return out;
    }
  }
  out.reachable = true;
  return out;
}

Reachable findReachable(const std::shared_ptr<View>& root,
                        const std::function<bool(const View&)>& predicate) {
  if (auto window = root ? root->window() : nullptr) window->layoutTree();
  Reachable out;
  const auto found = findVisible(root, predicate);
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    Reach r = reach(*it);
    if (r.reachable) {
      out.view = *it;
      out.point = r.point;
      out.refusal.clear();
      return out;
    }
    if (out.refusal.empty()) out.refusal = std::move(r.refusal);
  }
  return out;
}

}  // namespace ui
