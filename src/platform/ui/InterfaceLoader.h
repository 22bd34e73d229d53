#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/InterfaceOwner.h"
#include "platform/ui/View.h"

namespace ui {

// Builds views from interface files: resources/layouts/<name>.json under the resources folder.
// A file holds one view tree:
//   { "kind": "View", "frame": [0, 0, 375, 667], "backgroundColor": [239, 239, 239],
//     "subviews": [
//       { "kind": "Label", "outlet": "pileNum", "frame": [20, 80, 335, 30],
//         "text": "桩编码", "font": "system 15", "textColor": "#717171", "textAlignment": "center"
//         },
//       { "kind": "Button", "frame": [...], "title": "确定", "backgroundImage":
//       "通用背景框－常规@2x",
//         "actions": { "touchUpInside": "clickSureBtnAction" } } ] }
// Kinds: View, Label, Button, ImageView, TextField, TextView, ScrollView, and whatever
// registerKind adds. Colours: [r, g, b] or [r, g, b, alpha] (0-255, alpha 0...1), "#RRGGBB",
// or a name ("white", "lightGray", ...). Fonts: "system 15", "bold 17", "Arial-BoldMT 17".
// Unknown kinds are logged and skipped (other keys are ignored); outlets and actions the owner
// lacks are logged.
class InterfaceLoader {
 public:
  using Factory = std::function<std::shared_ptr<View>(const foundation::Json& node)>;
  // A kind's own keys, applied after the common ones.
  using Applier = std::function<void(View& view, const foundation::Json& node)>;

  // The file's path, whether it exists.
  static std::string pathFor(const std::string& name);
  static bool exists(const std::string& name);

  // Builds the tree of the file (null and a log line when missing or malformed), binding outlets
  // and actions to `owner` (may be null).
  static std::shared_ptr<View> load(const std::string& name, InterfaceOwner* owner);
  // The same from a parsed document.
  static std::shared_ptr<View> build(const foundation::Json& root, InterfaceOwner* owner);
  // Applies the file's root properties and subviews to an existing view (a cell's content).
  static bool loadInto(const std::shared_ptr<View>& view, const std::string& name,
                       InterfaceOwner* owner);

  // Teaches the loader another kind (tables, collections, ...).
  static void registerKind(const std::string& kind, Factory factory, Applier applier = {});
};

}  // namespace ui
