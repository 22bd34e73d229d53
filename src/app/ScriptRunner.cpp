#include "app/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "platform/foundation/HttpClient.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/CaptureSession.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/MetadataObject.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewDump.h"
#include "platform/ui/ViewFinder.h"
#include "platform/ui/Window.h"

namespace velmorta {
namespace {

std::shared_ptr<ui::Window> window() {
  return ui::Application::shared().keyWindow();
}

// The front-most visible view showing `text`.
std::shared_ptr<ui::View> findByText(const std::string& text) {
  auto found =
      ui::findVisible(window(), [&](const ui::View& v) { return ui::shownText(v) == text; });
  return found.empty() ? nullptr : found.back();
}

std::shared_ptr<ui::TextField> findField(const std::string& placeholder) {
  auto found = ui::findVisible(window(), [&](const ui::View& v) {
    auto* field = dynamic_cast<const ui::TextField*>(&v);
    return field && field->placeholder() == placeholder;
  });
  return found.empty() ? nullptr : std::static_pointer_cast<ui::TextField>(found.back());
}

std::shared_ptr<ui::NavigationController> currentNavigation() {
  auto w = window();
  if (!w) return nullptr;
  auto root = w->rootViewController();
  if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(root))
    root = tabs->selectedViewController();
  return std::dynamic_pointer_cast<ui::NavigationController>(root);
}

// The progress overlay that `hit` belongs to, if any.
std::shared_ptr<ui::ProgressHUD> overlayOf(std::shared_ptr<ui::View> hit) {
  for (; hit; hit = hit->superview()) {
    if (auto overlay = std::dynamic_pointer_cast<ui::ProgressHUD>(hit)) return overlay;
  }
  return nullptr;
}

// Taps the centre of `view` as a finger would: whatever takes the touch there gets it (often an
// invisible button over a text). An overlay (a request's or a toast) swallows such a tap, which a
// script would otherwise take for done, so that is reported.
bool tapView(const std::shared_ptr<ui::View>& view, std::string& error) {
  auto w = window();
  auto centre = view->convertPointToView(view->bounds().center(), nullptr);
  auto hit = w->viewAtPoint(centre);
  if (!hit) {
    error = "nothing takes a tap at the centre of " + ui::ViewDump::line(*view);
    return false;
  }
  if (auto overlay = overlayOf(hit); overlay && !view->isDescendantOfView(overlay.get())) {
    error = ui::ViewDump::line(*view) + " is covered by " + ui::ViewDump::line(*overlay);
    return false;
  }
  w->tap(centre);
  return true;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The arguments as finite numbers, or nothing when there are not exactly `count` of them.
std::optional<std::vector<double>> numbers(const std::vector<std::string>& args,
                                           std::size_t count) {
  if (args.size() != count) return std::nullopt;
  std::vector<double> out;
  for (const auto& arg : args) {
    double value = 0;
    const char* end = arg.data() + arg.size();
    auto [ptr, ec] = std::from_chars(arg.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    out.push_back(value);
  }
  return out;
}

// What a command needs after its name; shown when a line does not fit it.
const char* usage(const std::string& command) {
  if (command == "tap") return "tap <visible text>";
  if (command == "tap-at") return "tap-at <x> <y>";
  if (command == "drag") return "drag <x1> <y1> <x2> <y2>";
  if (command == "type") return "type <text> into <placeholder>";
  if (command == "keys") return "keys <text>";
  if (command == "alert") return "alert <button title>";
  if (command == "tab") return "tab <tab title>";
  if (command == "wait") return "wait <seconds>";
  if (command == "open-url") return "open-url <url>";
  if (command == "scan") return "scan <code>";
  if (command == "scan-image") return "scan-image <file>";
  if (command == "screenshot") return "screenshot <file>";
  if (command == "location") return "location <lat> <lon>";
  if (command == "back") return "back";
  if (command == "dump") return "dump";
  return nullptr;
}

// Commands that stand for a finger on the screen, which an alert or sheet in front refuses.
bool isTouch(const std::string& command) {
  return command == "tap" || command == "tap-at" || command == "drag" || command == "type" ||
         command == "keys" || command == "tab" || command == "back";
}

}  // namespace

bool ScriptRunner::runFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    err_ << "cannot read script " << path << "\n";
    return false;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return run(lines);
}

bool ScriptRunner::run(const std::vector<std::string>& lines) {
  settle();
  int number = 0;
  for (const auto& raw : lines) {
    ++number;
    const std::string line = foundation::trim(raw);
    if (line.empty() || line[0] == '#') continue;
    out_ << "> " << line << "\n";
    std::string error;
    if (!perform(line, error)) {
      err_ << "line " << number << ": " << line << ": " << error << "\n";
      dump();
      return false;
    }
  }
  dump();
  return true;
}

bool ScriptRunner::perform(const std::string& line, std::string& error) {
  const auto space = line.find(' ');
  const std::string command = line.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : foundation::trim(line.substr(space));
  const auto args = words(rest);
  auto w = window();
  if (!w) {
    error = "the app has no window";
    return false;
  }
  const char* expected = usage(command);
  auto malformed = [&] {
    error = std::string("expected: ") + expected;
    return false;
  };
  const bool takesArguments = command != "back" && command != "dump";
  if (expected && rest.empty() == takesArguments) return malformed();
  if (isTouch(command) && w->hasModal()) {
    error = "an alert or sheet is in front: " + (!w->alerts().empty()
                                                     ? w->alerts().back()->description()
                                                     : w->actionSheets().back()->description());
    return false;
  }
  w->layoutTree();
  bool ok = true;

  if (command == "tap") {
    auto view = findByText(rest);
    if (!view) {
      error = "no visible \"" + rest + "\"";
      return false;
    }
    ok = tapView(view, error);
  } else if (command == "tap-at") {
    auto at = numbers(args, 2);
    if (!at) return malformed();
    ok = w->tap({(*at)[0], (*at)[1]});
    if (!ok) error = "nothing takes a tap there";
  } else if (command == "drag") {
    auto points = numbers(args, 4);
    if (!points) return malformed();
    const ui::Point from{(*points)[0], (*points)[1]};
    const ui::Point to{(*points)[2], (*points)[3]};
    std::shared_ptr<ui::View> view = w->viewAtPoint(from);
    while (view && !std::dynamic_pointer_cast<ui::ScrollView>(view)) view = view->superview();
    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view);
    if (!scroll) {
      error = "no scroll view under the finger";
      return false;
    }
    ok = scroll->drag({to.x - from.x, to.y - from.y}, {}, 8);
    if (!ok) error = "the view does not scroll";
  } else if (command == "type") {
    const auto into = rest.rfind(" into ");
    if (into == std::string::npos) return malformed();
    const std::string text = rest.substr(0, into);
    const std::string placeholder = foundation::trim(rest.substr(into + 6));
    auto field = findField(placeholder);
    if (!field) {
      error = "no visible field \"" + placeholder + "\"";
      return false;
    }
    if (!field->isFirstResponder() && !tapView(field, error)) return false;
    ok = w->typeText(text);
    if (!ok) error = "the field does not take typing";
  } else if (command == "keys") {
    // For a field that takes the keyboard without showing (the coin panel's), one key at a time.
    if (!std::dynamic_pointer_cast<ui::TextField>(ui::Responder::currentFirstResponder())) {
      error = "no field has the keyboard";
      return false;
    }
    for (std::size_t i = 0; i < foundation::utf16Length(rest); ++i) {
      ok = w->typeText(*foundation::characterAt(rest, i));
      if (!ok) break;
      foundation::RunLoop::main().runPending();
    }
    if (!ok) error = "the field does not take typing";
  } else if (command == "alert") {
    if (w->alerts().empty()) {
      error = "no alert is up";
      return false;
    }
    auto alert = w->alerts().back();
    const auto& titles = alert->buttonTitles();
    auto it = std::find(titles.begin(), titles.end(), rest);
    if (it == titles.end()) {
      error = "the alert has no button \"" + rest + "\": " + alert->description();
      return false;
    }
    ok = alert->pressButtonAtIndex(static_cast<int>(it - titles.begin()));
    if (!ok) error = "the alert does not take the press";
  } else if (command == "tab") {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(w->rootViewController());
    if (!tabs) {
      error = "there are no tabs";
      return false;
    }
    const auto& items = tabs->tabBar()->items();
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const auto& item) { return item->title() == rest; });
    if (it == items.end() || !tabs->isTabBarVisible()) {
      error = "no visible tab \"" + rest + "\"";
      return false;
    }
    tabs->userSelectTab(static_cast<std::size_t>(it - items.begin()));
  } else if (command == "back") {
    // The button the bar shows: the screen's own left item or the platform's back button.
    auto nav = currentNavigation();
    auto button = nav ? nav->navigationBar()->leftView() : nullptr;
    if (!button) {
      error = "the navigation bar shows no back button";
      return false;
    }
    ok = tapView(button, error);
  } else if (command == "wait") {
    auto seconds = numbers(args, 1);
    if (!seconds || (*seconds)[0] < 0) return malformed();
    foundation::RunLoop::main().runFor((*seconds)[0]);
  } else if (command == "open-url") {
    ui::Application::shared().openURL(rest, "script");
  } else if (command == "scan") {
    ok = sdk::CaptureSession::deliverToRunning(
             {sdk::MetadataObject{sdk::MetadataObjectType::QRCode, rest}}) > 0;
    if (!ok) error = "no camera is capturing";
  } else if (command == "scan-image") {
    // The camera sees the picture: the codes in it reach the scanner as a live camera's would.
    if (sdk::CaptureSession::runningSessions().empty()) {
      error = "no camera is capturing";
      return false;
    }
    std::string failure;
    ok = sdk::CaptureSession::deliverImageFileToRunning(rest, &failure) > 0;
    if (!ok) error = failure.empty() ? "no code in " + rest : failure;
  } else if (command == "screenshot") {
    ok = render::Renderer().writeScreenshot(*w, rest, &error);
  } else if (command == "location") {
    auto position = numbers(args, 2);
    if (!position) return malformed();
    const sdk::Coordinate coordinate{(*position)[0], (*position)[1]};
    ok = sdk::LocationManager::setLastKnownLocation(coordinate);
    if (ok) sdk::MapView::reportUserLocationToAll(coordinate);
    if (!ok) error = "not a valid position";
  } else if (command == "dump") {
    dump();
  } else {
    error = "unknown command \"" + command + "\"";
    return false;
  }
  if (ok) settle();
  return ok;
}

void ScriptRunner::settle(double realTimeLimit) {
  auto& loop = foundation::RunLoop::main();
  // Let the app finish what the input started: posted work, answers of running requests and the
  // short delays that follow them (overlays leaving, requests released).
  loop.runUntil([] { return foundation::HttpClient::shared().inFlight() == 0; }, realTimeLimit);
  loop.runFor(0.6);
  loop.runUntil([] { return foundation::HttpClient::shared().inFlight() == 0; }, realTimeLimit);
}

void ScriptRunner::dump() {
  if (auto w = window()) {
    w->layoutTree();
    out_ << w->dump();
    for (const auto& alert : w->alerts()) {
      out_ << "Alert \"" << alert->title() << "\" \"" << alert->message() << "\" [";
      for (std::size_t i = 0; i < alert->buttonTitles().size(); ++i)
        out_ << (i ? ", " : "") << alert->buttonTitles()[i];
      out_ << "]\n";
    }
  }
  out_.flush();
}

}  // namespace velmorta
