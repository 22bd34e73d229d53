/*
 * Renders a view tree as text by recursing depth first from the given view. Each view appends its
 * indentation and its line before any of its subviews, and its subviews follow one level deeper
 * unless hiding or the depth limit stops them.
 */
#include "platform/ui/ViewDump.h"

#include "platform/ui/View.h"

namespace ui {
namespace {

void dumpInto(const View& view, const ViewDump::Options& options, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += ViewDump::line(view);
  out += '\n';
  if (view.isEffectivelyHidden() && !options.includeHiddenSubtrees) return;
  // With maxDepth 1, the root (depth 0) and its children (depth 1) print, and nothing below the
  // children.
  if (options.maxDepth >= 0 && depth >= options.maxDepth) return;
  for (const auto& child : view.subviews()) dumpInto(*child, options, depth + 1, out);
}

}  // namespace

std::string ViewDump::dump(const View& view) {
  return dump(view, Options());
}

std::string ViewDump::dump(const View& view, const Options& options) {
  std::string out;
  dumpInto(view, options, 0, out);
  return out;
}

std::string ViewDump::line(const View& view) {
  std::string out = view.kind();
  std::string text = view.describeText();
  if (!text.empty()) out += " " + text;
  out += " " + toString(view.frame());
  out += view.describeProperties();
  if (view.isEffectivelyHidden()) out += " hidden";
  return out;
}

}  // namespace ui
