#include "app/ScriptRunner.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "platform/foundation/HttpClient.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewFinder.h"
#include "platform/ui/Window.h"
#include "platform/sdk/CaptureSession.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/MetadataObject.h"

namespace velmorta {
namespace {

std::shared_ptr<ui::Window> window() { return ui::Application::shared().keyWindow(); }

// The front-most visible view showing `text`.
std::shared_ptr<ui::View> findByText(const std::string& text) {
  auto found = ui::findVisible(window(), [&](const ui::View& v) { return ui::shownText(v) == text; });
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

bool tapView(const std::shared_ptr<ui::View>& view, std::string& error) {
  auto w = window();
  auto centre = view->convertPointToView(view->bounds().center(), nullptr);
  if (!w->tap(centre)) {
    error = "nothing to tap at the centre of \"" + ui::shownText(*view) + "\"";
    return false;
  }
  return true;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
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
  w->layoutTree();
  bool ok = true;

  if (command == "tap") {
    auto view = findByText(rest);
    if (!view) {
      error = "no visible \"" + rest + "\"";
      return false;
    }
    ok = tapView(view, error);
  } else if (command == "tap-at" && args.size() == 2) {
    ok = w->tap({std::stod(args[0]), std::stod(args[1])});
    if (!ok) error = "nothing to tap there";
  } else if (command == "drag" && args.size() == 4) {
    const ui::Point from{std::stod(args[0]), std::stod(args[1])};
    const ui::Point to{std::stod(args[2]), std::stod(args[3])};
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
    if (into == std::string::npos) {
      error = "expected: type <text> into <placeholder>";
      return false;
    }
    const std::string text = rest.substr(0, into);
    auto field = findField(rest.substr(into + 6));
    if (!field) {
      error = "no visible field \"" + rest.substr(into + 6) + "\"";
      return false;
    }
    if (!field->isFirstResponder() && !tapView(field, error)) return false;
    ok = w->typeText(text);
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
      error = "the alert has no button \"" + rest + "\"";
      return false;
    }
    ok = alert->pressButtonAtIndex(static_cast<int>(it - titles.begin()));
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
    auto nav = currentNavigation();
    if (!nav || nav->viewControllers().size() < 2) {
      error = "there is no screen to go back from";
      return false;
    }
    auto top = nav->topViewController();
    if (auto left = top->navigationItem().leftBarButtonItem(); left && left->customView()) {
      ok = tapView(left->customView(), error);
    } else {
      nav->popViewControllerAnimated(true);
    }
  } else if (command == "wait" && args.size() == 1) {
    foundation::RunLoop::main().runFor(std::stod(args[0]));
  } else if (command == "open-url" && args.size() == 1) {
    ui::Application::shared().openURL(args[0], "script");
  } else if (command == "scan" && args.size() == 1) {
    ok = sdk::CaptureSession::deliverToRunning({sdk::MetadataObject{sdk::MetadataObjectType::QRCode, args[0]}}) > 0;
    if (!ok) error = "no camera is capturing";
  } else if (command == "location" && args.size() == 2) {
    const sdk::Coordinate position{std::stod(args[0]), std::stod(args[1])};
    ok = sdk::LocationManager::setLastKnownLocation(position);
    if (ok) sdk::MapView::reportUserLocationToAll(position);
    if (!ok) error = "not a valid position";
  } else if (command == "dump") {
    dump();
  } else {
    error = "unknown command";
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
