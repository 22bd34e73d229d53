#pragma once

#include <string>

namespace ui {

class View;

// The view tree as indented text, one view per line, two spaces per level:
//   Label "登录" (50,90,137,30) font=system 15
// Each line: the kind, the quoted text (labels, buttons, fields), the frame, then the properties
// that differ from the defaults (View::describeProperties). Hidden views print "hidden" and,
// unless asked, their subtrees are left out.
class ViewDump {
 public:
  struct Options {
    bool includeHiddenSubtrees = false;
    int maxDepth = -1;  // -1: all
  };
  static std::string dump(const View& view);
  static std::string dump(const View& view, const Options& options);
  // The single line for one view (without indentation or newline).
  static std::string line(const View& view);
};

}  // namespace ui
