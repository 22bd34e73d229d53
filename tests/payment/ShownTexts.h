#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "platform/ui/ViewFinder.h"

namespace velmorta {

// Every text the visible tree under `root` shows (a cell, a page), in tree order.
inline std::vector<std::string> shownTexts(const std::shared_ptr<ui::View>& root) {
  std::vector<std::string> texts;
  if (!root) return texts;
  for (const auto& view :
       ui::findVisible(root, [](const ui::View& v) { return !ui::shownText(v).empty(); })) {
    texts.push_back(ui::shownText(*view));
  }
  return texts;
}

inline bool shows(const std::shared_ptr<ui::View>& root, const std::string& text) {
  const auto texts = shownTexts(root);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace velmorta
