#include "platform/ui/ViewFinder.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace ui {
namespace {

void collect(const std::shared_ptr<View>& view, const std::function<bool(const View&)>& predicate,
             std::vector<std::shared_ptr<View>>& out) {
  if (!view || view->isEffectivelyHidden() || view->alpha() < 0.01) return;
  if (predicate(*view)) out.push_back(view);
  for (const auto& child : view->subviews()) collect(child, predicate, out);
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

}  // namespace ui
