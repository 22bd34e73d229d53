/*
 * Turns a JSON view tree into live views. buildNode creates each node's view with makeView, and
 * fill then applies the shared keys, the class-specific keys, any registered applier, the
 * subviews, the actions and finally the outlet. Built-in kinds are created directly, and other
 * kinds through the registry that registerKind fills. The parsing helpers turn JSON values into
 * colours, fonts, alignments, insets and control events, and give nothing or a fallback so that
 * absent keys leave a view's defaults alone. load and loadInto read the file from the layouts
 * folder first, while build starts from a parsed document.
 */
#include "platform/ui/InterfaceLoader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace ui {

using foundation::Json;

namespace {

// A registry entry. Either function may be empty, and each is checked before it is used.
struct Kind {
  InterfaceLoader::Factory factory;
  InterfaceLoader::Applier applier;
};

// A function-local static, so the map exists on first use whatever the static initialisation order
// across files.
std::map<std::string, Kind>& registry() {
  static std::map<std::string, Kind> kinds;
  return kinds;
}

// Non-numbers, including absent keys, give the fallback, which is 0 unless one is passed.
double num(const Json& v, double fallback = 0) {
  return v.isNumber() ? foundation::number(v) : fallback;
}

std::optional<Color> parseColor(const Json& v) {
  if (v.isArray() && (v.size() == 3 || v.size() == 4)) {
    // Channels are passed in the 0-255 range. A fourth element is alpha, and it becomes 1 when it
    // is not a number.
    return Color::rgb(num(v[0]), num(v[1]), num(v[2]), v.size() == 4 ? num(v[3], 1) : 1.0);
  }
  if (!v.isString()) return std::nullopt;
  const std::string& s = v.asString();
  // Only the seven-character #RRGGBB form is read: "#FF8000" gives 0xFF8000, which the shifts
  // split into 255, 128 and 0.
  if (s.size() == 7 && s[0] == '#') {
    unsigned long value = std::strtoul(s.c_str() + 1, nullptr, 16);
    return Color::rgb(double((value >> 16) & 0xff), double((value >> 8) & 0xff),
                      double(value & 0xff));
  }
  // Names map to factory functions, so each lookup builds a fresh Color.
  static const std::map<std::string, Color (*)()> named = {
      {"white", [] { return Color::white(); }},
      {"black", [] { return Color::black(); }},
      {"clear", [] { return Color::clear(); }},
      {"lightGray", [] { return Color::lightGray(); }},
      {"gray", [] { return Color::gray(); }},
      {"darkGray", [] { return Color::darkGray(); }},
      {"red", [] { return Color::red(); }},
      {"green", [] { return Color::green(); }},
      {"blue", [] { return Color::blue(); }},
      {"orange", [] { return Color::orange(); }},
      {"yellow", [] { return Color::yellow(); }},
      {"groupTableViewBackground", [] { return Color::groupTableViewBackground(); }},
  };
  auto it = named.find(s);
  if (it != named.end()) return it->second();
  // An unknown name is logged and gives nothing, so the view keeps its current colour.
  foundation::Log::warning("interface file: unknown colour \"" + s + "\"");
  return std::nullopt;
}

std::optional<Font> parseFont(const Json& v) {
  if (!v.isString()) return std::nullopt;
  // The string must hold a name followed by a number: "bold 17" gives the bold system font at 17,
  // while "bold" alone fails extraction and gives nothing.
  std::istringstream in(v.asString());
  std::string name;
  double size = 17;
  if (!(in >> name >> size)) return std::nullopt;
  if (name == "system") return Font::systemFont(size);
  if (name == "bold") return Font::boldSystemFont(size);
  return Font::named(name, size);
}

std::optional<TextAlignment> parseAlignment(const Json& v) {
  static const std::map<std::string, TextAlignment> values = {
      {"left", TextAlignment::Left},
      {"center", TextAlignment::Center},
      {"right", TextAlignment::Right},
      {"justified", TextAlignment::Justified},
      {"natural", TextAlignment::Natural}};
  // A string outside the table gives nothing, so the view keeps its alignment.
  auto it = values.find(v.asString());
  if (it == values.end()) return std::nullopt;
  return it->second;
}

EdgeInsets parseInsets(const Json& v) {
  // Reads four numbers in order into EdgeInsets' fields; non-numbers count as 0.
  return {num(v[0]), num(v[1]), num(v[2]), num(v[3])};
}

unsigned parseEvent(const std::string& name) {
  static const std::map<std::string, unsigned> events = {
      {"touchDown", ControlEventTouchDown},
      {"touchUpInside", ControlEventTouchUpInside},
      {"touchUpOutside", ControlEventTouchUpOutside},
      {"valueChanged", ControlEventValueChanged},
      {"editingDidBegin", ControlEventEditingDidBegin},
      {"editingChanged", ControlEventEditingChanged},
      {"editingDidEnd", ControlEventEditingDidEnd},
      {"editingDidEndOnExit", ControlEventEditingDidEndOnExit}};
  auto it = events.find(name);
  // 0 marks an unknown name, and bindActions treats it as a failed binding.
  return it == events.end() ? 0 : it->second;
}

ImagePtr image(const Json& v) {
  // Non-strings give a null image, so an ImageView whose image key is present but not a string
  // gets a null image set.
  return v.isString() ? Image::named(v.asString()) : nullptr;
}

std::shared_ptr<View> makeView(const std::string& kind, const Json& node) {
  // An absent or empty kind builds a plain View.
  if (kind.empty() || kind == "View") return std::make_shared<View>();
  if (kind == "Label") return std::make_shared<Label>();
  if (kind == "Button") {
    // Only buttonType "system" picks ButtonType::System; any other value gives Custom.
    return std::make_shared<Button>(node["buttonType"].asString() == "system" ? ButtonType::System
                                                                              : ButtonType::Custom);
  }
  if (kind == "ImageView") return std::make_shared<ImageView>();
  if (kind == "TextField") return std::make_shared<TextField>();
  if (kind == "TextView") return std::make_shared<TextView>();
  if (kind == "ScrollView") return std::make_shared<ScrollView>();
  // Built-in kinds return above, so a registered factory for one of their names is never called,
  // though fill still runs its applier.
  auto it = registry().find(kind);
  if (it != registry().end() && it->second.factory) return it->second.factory(node);
  // Null makes buildNode log the node and drop it along with its whole subtree.
  return nullptr;
}

// Sets only the keys that are present with a usable type, so the view keeps its own values for
// every other key.
void applyCommon(View& view, const Json& node) {
  if (node.has("frame")) {
    const Json& f = node["frame"];
    view.setFrame({num(f[0]), num(f[1]), num(f[2]), num(f[3])});
  }
  if (auto c = parseColor(node["backgroundColor"])) view.setBackgroundColor(*c);
  // Checked after backgroundColor, so a readable pattern image replaces a colour given in the same
  // node.
  if (node.has("backgroundPattern")) {
    if (auto img = image(node["backgroundPattern"]))
      view.setBackgroundColor(Color::patternImage(img));
  }
  if (node["hidden"].isBool()) view.setHidden(node["hidden"].asBool());
  if (node["alpha"].isNumber()) view.setAlpha(num(node["alpha"]));
  // The tag is read as an integer and narrowed to int.
  if (node["tag"].isNumber()) view.setTag(static_cast<int>(foundation::integer(node["tag"])));
  if (node["userInteractionEnabled"].isBool()) {
    view.setUserInteractionEnabled(node["userInteractionEnabled"].asBool());
  }
  if (node["clipsToBounds"].isBool()) view.setClipsToBounds(node["clipsToBounds"].asBool());
  if (node["cornerRadius"].isNumber()) view.layer().setCornerRadius(num(node["cornerRadius"]));
  if (node["borderWidth"].isNumber()) view.layer().setBorderWidth(num(node["borderWidth"]));
  if (auto c = parseColor(node["borderColor"])) view.layer().setBorderColor(*c);
  if (node["contentMode"].isString()) {
    // Unrecognised mode names are ignored without a log line, unlike unknown colours.
    static const std::map<std::string, ContentMode> modes = {
        {"scaleToFill", ContentMode::ScaleToFill},
        {"scaleAspectFit", ContentMode::ScaleAspectFit},
        {"scaleAspectFill", ContentMode::ScaleAspectFill},
        {"center", ContentMode::Center},
        {"redraw", ContentMode::Redraw}};
    auto it = modes.find(node["contentMode"].asString());
    if (it != modes.end()) view.setContentMode(it->second);
  }
}

// Label, Button, ImageView and TextField form an else-if chain, so at most one of them applies.
// TextView and ScrollView are tested separately afterwards, so a view matching one of those as
// well as an earlier class gets both sets of keys.
void applyKind(View& view, const Json& node) {
  if (auto* label = dynamic_cast<Label*>(&view)) {
    if (node["text"].isString()) label->setText(node["text"].asString());
    if (auto f = parseFont(node["font"])) label->setFont(*f);
    if (auto c = parseColor(node["textColor"])) label->setTextColor(*c);
    if (auto a = parseAlignment(node["textAlignment"])) label->setTextAlignment(*a);
    if (node["numberOfLines"].isNumber()) {
      label->setNumberOfLines(static_cast<int>(foundation::integer(node["numberOfLines"])));
    }
  } else if (auto* button = dynamic_cast<Button*>(&view)) {
    // The plain keys call the setters without a state argument; the selected* keys pass
    // ControlStateSelected.
    if (node["title"].isString()) button->setTitle(node["title"].asString());
    if (node["selectedTitle"].isString()) {
      button->setTitle(node["selectedTitle"].asString(), ControlStateSelected);
    }
    if (auto c = parseColor(node["titleColor"])) button->setTitleColor(*c);
    if (auto c = parseColor(node["selectedTitleColor"])) {
      button->setTitleColor(*c, ControlStateSelected);
    }
    if (auto f = parseFont(node["font"])) button->titleLabel()->setFont(*f);
    if (node.has("image")) button->setImage(image(node["image"]));
    if (node.has("selectedImage"))
      button->setImage(image(node["selectedImage"]), ControlStateSelected);
    if (node.has("backgroundImage")) button->setBackgroundImage(image(node["backgroundImage"]));
    if (node["imageEdgeInsets"].isArray())
      button->setImageEdgeInsets(parseInsets(node["imageEdgeInsets"]));
    if (node["selected"].isBool()) button->setSelected(node["selected"].asBool());
    if (node["enabled"].isBool()) button->setEnabled(node["enabled"].asBool());
  } else if (auto* imageView = dynamic_cast<ImageView*>(&view)) {
    if (node.has("image")) imageView->setImage(image(node["image"]));
  } else if (auto* field = dynamic_cast<TextField*>(&view)) {
    if (node["text"].isString()) field->setText(node["text"].asString());
    if (node["placeholder"].isString()) field->setPlaceholder(node["placeholder"].asString());
    if (auto f = parseFont(node["font"])) field->setFont(*f);
    if (auto c = parseColor(node["textColor"])) field->setTextColor(*c);
    if (auto a = parseAlignment(node["textAlignment"])) field->setTextAlignment(*a);
    if (node["secureTextEntry"].isBool())
      field->setSecureTextEntry(node["secureTextEntry"].asBool());
    if (node["enabled"].isBool()) field->setEnabled(node["enabled"].asBool());
    // Keyboard and border names outside these tables leave the field unchanged.
    static const std::map<std::string, KeyboardType> keyboards = {
        {"default", KeyboardType::Default},
        {"numberPad", KeyboardType::NumberPad},
        {"emailAddress", KeyboardType::EmailAddress},
        {"numbersAndPunctuation", KeyboardType::NumbersAndPunctuation},
        {"phonePad", KeyboardType::PhonePad},
        {"decimalPad", KeyboardType::DecimalPad}};
    auto k = keyboards.find(node["keyboardType"].asString());
    if (k != keyboards.end()) field->setKeyboardType(k->second);
    static const std::map<std::string, TextBorderStyle> borders = {
        {"none", TextBorderStyle::None},
        {"line", TextBorderStyle::Line},
        {"bezel", TextBorderStyle::Bezel},
        {"roundedRect", TextBorderStyle::RoundedRect}};
    auto b = borders.find(node["borderStyle"].asString());
    if (b != borders.end()) field->setBorderStyle(b->second);
  }
  if (auto* textView = dynamic_cast<TextView*>(&view)) {
    if (node["text"].isString()) textView->setText(node["text"].asString());
    if (auto f = parseFont(node["font"])) textView->setFont(*f);
    if (auto c = parseColor(node["textColor"])) textView->setTextColor(*c);
    if (node["editable"].isBool()) textView->setEditable(node["editable"].asBool());
  }
  if (auto* scroll = dynamic_cast<ScrollView*>(&view)) {
    if (node["contentSize"].isArray()) {
      // contentSize is [width, height]; non-numbers count as 0.
      scroll->setContentSize({num(node["contentSize"][0]), num(node["contentSize"][1])});
    }
    if (node["pagingEnabled"].isBool()) scroll->setPagingEnabled(node["pagingEnabled"].asBool());
    if (node["bounces"].isBool()) scroll->setBounces(node["bounces"].asBool());
    if (node["scrollEnabled"].isBool()) scroll->setScrollEnabled(node["scrollEnabled"].asBool());
    if (node["showsHorizontalScrollIndicator"].isBool()) {
      scroll->setShowsHorizontalScrollIndicator(node["showsHorizontalScrollIndicator"].asBool());
    }
    if (node["showsVerticalScrollIndicator"].isBool()) {
      scroll->setShowsVerticalScrollIndicator(node["showsVerticalScrollIndicator"].asBool());
    }
  }
}

// Needs both an owner and an actions key; without them the view is left unbound and nothing is
// logged.
void bindActions(View& view, const Json& node, InterfaceOwner* owner) {
  if (!owner || !node.has("actions")) return;
  auto* control = dynamic_cast<Control*>(&view);
  if (!control) {
    foundation::Log::warning("interface file: actions on a view that is not a control");
    return;
  }
  // Each pair is checked on its own, so one bad entry is logged and skipped without stopping the
  // rest.
  auto bind = [&](const std::string& eventName, const std::string& actionName) {
    unsigned event = parseEvent(eventName);
    EventAction action = owner->actionNamed(actionName);
    if (!event || !action) {
      foundation::Log::warning("interface file: cannot bind " + eventName + " to \"" + actionName +
                               "\"");
      return;
    }
    control->addTarget(owner->actionTarget(), actionName, action, event);
  };
  const Json& actions = node["actions"];
  // Two shapes are accepted: an object mapping event to action name, or an array of {event, name}
  // objects. Any other value binds nothing.
  if (actions.isObject()) {
    for (const auto& [event, name] : actions.members()) bind(event, name.asString());
  } else if (actions.isArray()) {
    for (const auto& item : actions.items())
      bind(item["event"].asString(), item["name"].asString());
  }
}

// Declared ahead because fill and buildNode call each other for subviews.
void fill(const std::shared_ptr<View>& view, const Json& node, InterfaceOwner* owner,
          const std::string& kind);

std::shared_ptr<View> buildNode(const Json& node, InterfaceOwner* owner) {
  // Non-object nodes, such as a stray string in subviews, are dropped without a log line.
  if (!node.isObject()) return nullptr;
  std::string kind = node["kind"].asString();
  auto view = makeView(kind, node);
  if (!view) {
    foundation::Log::warning("interface file: unknown kind \"" + kind + "\"");
    return nullptr;
  }
  fill(view, node, owner, kind);
  return view;
}

// The order matters. Common keys come first, then class keys, then a registered applier that can
// set either again. Subviews are built before actions and outlets are bound, so an owner's outlet
// receives a view whose subtree is already complete.
void fill(const std::shared_ptr<View>& view, const Json& node, InterfaceOwner* owner,
          const std::string& kind) {
  applyCommon(*view, node);
  applyKind(*view, node);
  auto it = registry().find(kind);
  if (it != registry().end() && it->second.applier) it->second.applier(*view, node);
  // Children are built recursively with the same owner; a child that fails to build is skipped and
  // its siblings remain.
  for (const auto& child : node["subviews"].items()) {
    if (auto sub = buildNode(child, owner)) view->addSubview(sub);
  }
  bindActions(*view, node, owner);
  // The outlet key is ignored when there is no owner. A missing outlet, or one of another class,
  // is logged with the view's kind.
  if (node["outlet"].isString() && owner) {
    const std::string& outlet = node["outlet"].asString();
    if (!owner->bindOutlet(outlet, view)) {
      foundation::Log::warning("interface file: no outlet \"" + outlet + "\" for a " +
                               view->kind());
    }
  }
}

std::optional<Json> readFile(const std::string& name) {
  // Binary mode hands the JSON parser the file's bytes unchanged.
  std::ifstream in(InterfaceLoader::pathFor(name), std::ios::binary);
  if (!in) {
    foundation::Log::warning("interface file missing: " + name);
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string error;
  auto doc = Json::parse(buffer.str(), &error);
  // A root that parses but is not an object is rejected too, since buildNode and fill expect an
  // object.
  if (!doc || !doc->isObject()) {
    foundation::Log::warning("interface file " + name + " is malformed: " + error);
    return std::nullopt;
  }
  return doc;
}

}  // namespace

std::string InterfaceLoader::pathFor(const std::string& name) {
  // The name becomes resourcesDir/layouts/<name>.json, so "pile" maps to layouts/pile.json under
  // the current settings' resources folder.
  return foundation::Settings::current().resourcesDir + "/layouts/" + name + ".json";
}

bool InterfaceLoader::exists(const std::string& name) {
  // The error_code overload keeps filesystem errors from throwing; an error counts as absent, as
  // does an empty name.
  std::error_code error;
  return !name.empty() && std::filesystem::is_regular_file(pathFor(name), error);
}

std::shared_ptr<View> InterfaceLoader::load(const std::string& name, InterfaceOwner* owner) {
  auto doc = readFile(name);
  // Null covers a missing or malformed file as well as an unknown root kind.
  return doc ? build(*doc, owner) : nullptr;
}

std::shared_ptr<View> InterfaceLoader::build(const Json& root, InterfaceOwner* owner) {
  return buildNode(root, owner);
}

bool InterfaceLoader::loadInto(const std::shared_ptr<View>& view, const std::string& name,
                               InterfaceOwner* owner) {
  // Here the root's kind only selects a registered applier. The view is not recreated, so class
  // keys follow the existing view's actual type.
  if (!view) return false;
  auto doc = readFile(name);
  if (!doc) return false;
  fill(view, *doc, owner, (*doc)["kind"].asString());
  return true;
}

void InterfaceLoader::registerKind(const std::string& kind, Factory factory, Applier applier) {
  // Registering the same kind again replaces the first entry, factory and applier together.
  registry()[kind] = {std::move(factory), std::move(applier)};
}

}  // namespace ui
