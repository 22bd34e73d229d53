/*
 * Drives the app from a text script. Each line names a command from a fixed table. perform splits
 * the line into a Call, checks the argument form, refuses finger input while an alert or sheet is
 * in front, lays out the window, runs the command, and then settles. settle lets the main run loop
 * finish the network requests and the short timers the input set off, so the next line sees their
 * result. run stops at the first failing line and prints its number, the error and a dump of the
 * window to err_ and out_. Commands that tap go through reach checks, so a covered or off-screen
 * view is refused rather than missed.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "net/MHAsiNetworkHandler.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/CaptureSession.h"
#include "platform/sdk/LocationManager.h"
#include "platform/sdk/MapView.h"
#include "platform/sdk/MetadataObject.h"
#include "platform/sdk/PaymentApp.h"
#include "platform/sdk/WXApi.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewDump.h"
#include "platform/ui/ViewFinder.h"
#include "platform/ui/Window.h"

namespace velmorta {
namespace {

// The key window may be null, for example before launch; perform refuses every command then.
std::shared_ptr<ui::Window> window() {
  return ui::Application::shared().keyWindow();
}

std::shared_ptr<ui::TextField> findField(const std::string& placeholder) {
  auto found = ui::findVisible(window(), [&](const ui::View& v) {
    auto* field = dynamic_cast<const ui::TextField*>(&v);
    return field && field->placeholder() == placeholder;
  });
  // When several visible fields share the placeholder, the last one findVisible returns is taken.
  // No match gives null.
  return found.empty() ? nullptr : std::static_pointer_cast<ui::TextField>(found.back());
}

std::shared_ptr<ui::NavigationController> currentNavigation() {
  auto w = window();
  if (!w) return nullptr;
  auto root = w->rootViewController();
  // Under a tab frame, the selected tab's stack is the current one. A root of any other kind gives
  // null, so back reports no back button.
  if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(root))
    root = tabs->selectedViewController();
  return std::dynamic_pointer_cast<ui::NavigationController>(root);
}

// Taps `point`, where a finger reaches `view`.
bool tapReached(const ui::View& view, ui::Point point, std::string& error) {
  // The tap goes through the window at the point reach chose, so the view that takes it may be one
  // lying over `view`.
  if (window()->tap(point)) return true;
  error = "nothing takes a tap at the centre of " + ui::ViewDump::line(view);
  return false;
}

// Taps `view` where a finger would: at the centre of its part on the screen, where whatever takes
// the touch gets it (often an invisible button over a text). Refused when no finger reaches it
// there: off the screen, or covered (by an overlay, a request's or a toast, that would swallow a
// tap which a script would otherwise take for done).
bool tapView(const std::shared_ptr<ui::View>& view, std::string& error) {
  const ui::Reach reach = ui::reach(view);
  if (!reach.reachable) {
    error = reach.refusal;
    return false;
  }
  // The refusal text comes from reach as it stands, e.g. the overlay that covers the view.
  return tapReached(*view, reach.point, error);
}

// Whether a text field or text view has the keyboard.
bool hasKeyboard() {
  const auto focused = ui::Responder::currentFirstResponder();
  // Only these two kinds count. Any other first responder, or none, makes keys and delete refuse.
  return std::dynamic_pointer_cast<ui::TextField>(focused) ||
         std::dynamic_pointer_cast<ui::TextView>(focused);
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  // Whitespace runs collapse: "1   2" gives {"1", "2"}.
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A payment app that confirms a payment to the service does so off the request layer, which a
// command's settling does not wait for: its answer is waited for here.
bool awaitPaymentConfirmation(std::string& error) {
  // This returns true as soon as no payment app is confirming, and false once 10 seconds pass with
  // one still confirming.
  if (foundation::RunLoop::main().runUntil([] { return !sdk::PaymentApp::isConfirming(); }, 10.0))
    return true;
  error = "the payment app got no answer from the service";
  return false;
}

// The user's answer to the WeChat or Alipay app in front. A payment is confirmed to the service
// before the app returns, which is waited for here.
bool answerPaymentApp(const std::string& choice, std::string& error) {
  using sdk::PaymentApp;
  const std::pair<const char*, PaymentApp::Answer> answers[] = {
      {"pay", PaymentApp::Answer::Pay},
      {"cancel", PaymentApp::Answer::Cancel},
      {"fail", PaymentApp::Answer::Fail}};
  // The match is exact and case-sensitive: "Pay" is refused with the usage text.
  const auto* answer = std::find_if(std::begin(answers), std::end(answers),
                                    [&](const auto& a) { return choice == a.first; });
  if (answer == std::end(answers)) {
    error = "expected: payment-app pay|cancel|fail";
    return false;
  }
  if (!PaymentApp::answer(answer->second)) {
    // A refused answer means either no app is in front or the one in front is busy; inFront tells
    // the two apart for the message.
    error = PaymentApp::inFront() ? "the payment app is still confirming a payment"
                                  : "no payment app is in front";
    return false;
  }
  return awaitPaymentConfirmation(error);
}

// Presses the button with that title of `modal`, an alert or an action sheet ("alert", "sheet").
template <class Modal>
bool pressButton(Modal& modal, const char* kind, const std::string& title, std::string& error) {
  const int index = modal.indexOfButton(title);
  // A negative index means no button has that exact title; the modal's description is added so the
  // script author sees its real buttons.
  if (index < 0) {
    error = std::string("the ") + kind + " has no button \"" + title + "\": " + modal.description();
    return false;
  }
  if (modal.pressButtonAtIndex(index)) return true;
  error = std::string("the ") + kind + " does not take the press";
  return false;
}

// Presses the button with that title of what is in front: the front alert, else the front action
// sheet (an alert stands before a sheet, as the window shows them). The payment app's sheet is
// one of them: its "确认支付" is waited for as `payment-app pay` is.
bool pressModalButton(ui::Window& w, const std::string& title, std::string& error) {
  // When any alert is up, only the last one is looked at, and sheets are ignored.
  if (!w.alerts().empty()) return pressButton(*w.alerts().back(), "alert", title, error);
  if (w.actionSheets().empty()) {
    error = "no alert or sheet is up";
    return false;
  }
  // Every sheet press is followed by the confirmation wait, not only the payment app's. The wait
  // returns at once when nothing is confirming.
  return pressButton(*w.actionSheets().back(), "sheet", title, error) &&
         awaitPaymentConfirmation(error);
}

// The arguments as finite numbers, or nothing when there are not exactly `count` of them.
std::optional<std::vector<double>> numbers(const std::vector<std::string>& args,
                                           std::size_t count) {
  // The count is checked first, so "tap-at 1 2 3" fails without parsing.
  if (args.size() != count) return std::nullopt;
  std::vector<double> out;
  for (const auto& arg : args) {
    double value = 0;
    const char* end = arg.data() + arg.size();
    auto [ptr, ec] = std::from_chars(arg.data(), end, value);
    // The whole text must be one number: "12abc" stops at 2 and is refused, and "inf" or "nan"
    // parse but fail the finite check.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    out.push_back(value);
  }
  return out;
}

// A positive whole number written in digits, or nothing.
std::optional<unsigned long long> count(const std::string& text) {
  unsigned long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars takes no sign for an unsigned value, so "-3" is refused. "0" is refused here, and a
  // value too large for the type fails with an error code.
  if (ec != std::errc() || ptr != end || value == 0) return std::nullopt;
  return value;
}

// What the app may still do shortly after the last answer and is worth waiting for: an overlay
// leaves 0.5 s after its request, a finished request is released 0.5 s after its answer, and
// animations end within this too. A toast (2.0 s) is still up when the next command comes.
constexpr double kSettleHorizon = 0.6;

}  // namespace

bool ScriptRunner::Call::malformed(std::string& error) const {
  error = "expected: " + usage;
  // It always returns false, so a command can end with `return call.malformed(error)`.
  return false;
}

std::string ScriptRunner::Command::usage() const {
  // An empty arguments string leaves the name alone, so "back" has no trailing space.
  return *arguments ? std::string(name) + " " + arguments : std::string(name);
}

const std::vector<ScriptRunner::Command>& ScriptRunner::commands() {
  // The table is built once, on first use. Its order is both the lookup order and the order help
  // prints.
  static const std::vector<Command> table = {
      {.name = "tap",
       .arguments = "<visible text>",
       .takes = Arguments::Text,
       .input = Input::Finger,
       .help = "taps the front-most view showing the text that a finger reaches on the screen",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             // The shown text must equal the rest of the line exactly, so a view showing "充电站"
             // does not match "tap 充电".
             const auto target = ui::findReachable(
                 call.window, [&](const ui::View& v) { return ui::shownText(v) == call.rest; });
             if (!target.view) {
               // Nothing shows it, or the front-most one that does is out of a finger's reach.
               error = target.refusal.empty() ? "no visible \"" + call.rest + "\"" : target.refusal;
               return false;
             }
             return tapReached(*target.view, target.point, error);
           }},
      {.name = "tap-at",
       .arguments = "<x> <y>",
       .takes = Arguments::Numbers,
       .count = 2,
       .input = Input::Finger,
       .help = "taps a point of the window",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             // Unlike tap, this skips the reach check; whatever the window finds at the point
             // takes the tap.
             if (call.window->tap({call.numbers[0], call.numbers[1]})) return true;
             error = "nothing takes a tap there";
             return false;
           }},
      {.name = "drag",
       .arguments = "<x1> <y1> <x2> <y2>",
       .takes = Arguments::Numbers,
       .count = 4,
       .input = Input::Finger,
       .help = "drags the scroll view under the first point to the second",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             const ui::Point from{call.numbers[0], call.numbers[1]};
             const ui::Point to{call.numbers[2], call.numbers[3]};
             // The hit view is walked up to its nearest enclosing scroll view, so a drag that
             // starts on a picture inside a pager moves the pager.
             std::shared_ptr<ui::View> view = call.window->viewAtPoint(from);
             while (view && !std::dynamic_pointer_cast<ui::ScrollView>(view))
               view = view->superview();
             auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view);
             if (!scroll) {
               error = "no scroll view under the finger";
               return false;
             }
             // Only the distance is passed: from (300, 400) to (100, 400) the drag is (-200, 0).
             if (scroll->drag({to.x - from.x, to.y - from.y}, {}, 8)) return true;
             error = "the view does not scroll";
             return false;
           }},
      {.name = "type",
       .arguments = "<text> into <placeholder>",
       .takes = Arguments::Text,
       .input = Input::Finger,
       .help = "types into the visible field with that placeholder (a tap on it first)",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             // The last " into " splits the line, so "a into b into 手机号" types "a into b" into the
             // field "手机号".
             const auto into = call.rest.rfind(" into ");
             if (into == std::string::npos) return call.malformed(error);
             const std::string text = call.rest.substr(0, into);
             // The 6 skips the six characters of " into ".
             const std::string placeholder = foundation::trim(call.rest.substr(into + 6));
             auto field = findField(placeholder);
             if (!field) {
               error = "no visible field \"" + placeholder + "\"";
               return false;
             }
             // The field is tapped only when it lacks the keyboard. A covered field makes the
             // whole command fail before any typing.
             if (!field->isFirstResponder() && !tapView(field, error)) return false;
             if (call.window->typeText(text)) return true;
             error = "the field does not take typing";
             return false;
           }},
      {.name = "keys",
       .arguments = "<text>",
       .takes = Arguments::Text,
       .input = Input::Finger,
       .help = "types one key at a time into the field or text view that has the keyboard",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             if (!hasKeyboard()) {
               error = "no field has the keyboard";
               return false;
             }
             // Whole characters, as a keyboard types them: never half of an emoji.
             for (const std::string& character : foundation::graphemes(call.rest)) {
               if (!call.window->typeText(character)) {
                 error = "the field does not take typing";
                 return false;
               }
               // Work queued by one key runs before the next key is typed.
               foundation::RunLoop::main().runPending();
             }
             return true;
           }},
      {.name = "delete",
       .arguments = "[<count>]",
       .takes = Arguments::Count,
       .input = Input::Finger,
       .help = "presses the delete key (once, or that many times) where the keyboard is",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             if (!hasKeyboard()) {
               error = "no field has the keyboard";
               return false;
             }
             // Each press takes the last whole character, as the window's Backspace does. One
             // that takes nothing (an empty field) leaves the field as every later one would.
             for (unsigned long long press = 0; press < call.times; ++press) {
               // call.times comes from the optional count that perform parsed.
               if (!call.window->deleteBackward()) break;
               foundation::RunLoop::main().runPending();
             }
             return true;
           }},
      {.name = "alert",
       .arguments = "<button title>",
       .takes = Arguments::Text,
       .help = "presses that button of the alert or action sheet in front",
       .run = [](ScriptRunner&, const Call& call,
                 std::string& error) { return pressModalButton(*call.window, call.rest, error); }},
      {.name = "tab",
       .arguments = "<tab title>",
       .takes = Arguments::Text,
       .input = Input::Finger,
       .help = "selects the tab with that title",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             // Only a tab frame at the root has tabs, so while the guide is the root this always
             // refuses.
             auto tabs =
                 std::dynamic_pointer_cast<ui::TabBarController>(call.window->rootViewController());
             if (!tabs) {
               error = "there are no tabs";
               return false;
             }
             const auto& items = tabs->tabBar()->items();
             auto it = std::find_if(items.begin(), items.end(),
                                    [&](const auto& item) { return item->title() == call.rest; });
             // A title that exists is still refused while the tab bar is hidden, e.g. under a
             // pushed screen that hides it.
             if (it == items.end() || !tabs->isTabBarVisible()) {
               error = "no visible tab \"" + call.rest + "\"";
               return false;
             }
             // The index is the matched item's position among the bar's items.
             tabs->userSelectTab(static_cast<std::size_t>(it - items.begin()));
             return true;
           }},
      {.name = "back",
       .arguments = "",
       .takes = Arguments::None,
       .input = Input::Finger,
       .help = "taps the back button of the navigation bar",
       .run =
           [](ScriptRunner&, const Call&, std::string& error) {
             // The button the bar shows: the screen's own left item or the platform's back button.
             auto nav = currentNavigation();
             // The bar's left view is whatever it shows there, so a screen with its own left item
             // is tapped through that item.
             auto button = nav ? nav->navigationBar()->leftView() : nullptr;
             if (!button) {
               error = "the navigation bar shows no back button";
               return false;
             }
             // It goes through the same reach check as any view, so a toast or overlay over the
             // bar makes back fail.
             return tapView(button, error);
           }},
      {.name = "wait",
       .arguments = "<seconds>",
       .takes = Arguments::Numbers,
       .count = 1,
       .help = "lets the app run for that long",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             // Zero is allowed and only runs what is due now. The number is already known to be
             // finite.
             if (call.numbers[0] < 0) return call.malformed(error);
             foundation::RunLoop::main().runFor(call.numbers[0]);
             return true;
           }},
      {.name = "open-url",
       .arguments = "<url>",
       .takes = Arguments::Text,
       .help = "hands the app a URL, as another app returning to it does",
       .run =
           [](ScriptRunner&, const Call& call, std::string&) {
             // This always succeeds; what the app makes of the URL shows only in later commands
             // and dumps.
             ui::Application::shared().openURL(call.rest, "script");
             return true;
           }},
      {.name = "payment-app",
       .arguments = "pay|cancel|fail",
       .takes = Arguments::Text,
       .help = "answers the WeChat or Alipay app in front (pay: it confirms the payment first)",
       .run = [](ScriptRunner&, const Call& call,
                 std::string& error) { return answerPaymentApp(call.rest, error); }},
      {.name = "payment-apps",
       .arguments = "installed|missing",
       .takes = Arguments::Text,
       .help = "puts the payment apps on the phone or takes them off (missing: WeChat is not "
               "installed)",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             // Only these two exact words are taken. Only the WeChat installed flag is switched.
             if (call.rest != "installed" && call.rest != "missing") return call.malformed(error);
             sdk::WXApi::setWXAppInstalled(call.rest == "installed");
             return true;
           }},
      {.name = "scan",
       .arguments = "<code>",
       .takes = Arguments::Text,
       .help = "shows the code to the running camera",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             // The count is how many running sessions got the code; zero means no camera is
             // capturing.
             if (sdk::CaptureSession::deliverToRunning(
                     {sdk::MetadataObject{sdk::MetadataObjectType::QRCode, call.rest}}) > 0)
               return true;
             error = "no camera is capturing";
             return false;
           }},
      {.name = "scan-image",
       .arguments = "<png file>",
       .takes = Arguments::Text,
       .help = "shows the picture to the running camera, which reads any code in it",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             // This is checked first, so the error tells no camera apart from a picture with no
             // code in it.
             if (sdk::CaptureSession::runningSessions().empty()) {
               error = "no camera is capturing";
               return false;
             }
             std::string failure;
             if (sdk::CaptureSession::deliverImageFileToRunning(call.rest, &failure) > 0)
               return true;
             // A failure text from the delivery, e.g. an unreadable file, is shown ahead of the
             // plain no-code message.
             error = failure.empty() ? "no code in " + call.rest : failure;
             return false;
           }},
      {.name = "screenshot",
       .arguments = "<png file>",
       .takes = Arguments::Text,
       .help = "keeps the window as the user sees it, two pixels a point",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             return render::Renderer().writeScreenshot(*call.window, call.rest, &error);
           }},
      {.name = "location",
       .arguments = "<lat> <lon>",
       .takes = Arguments::Numbers,
       .count = 2,
       .help = "moves the phone to that position",
       .run =
           [](ScriptRunner&, const Call& call, std::string& error) {
             const sdk::Coordinate coordinate{call.numbers[0], call.numbers[1]};
             // An invalid position stops here, before any map view is told of it.
             if (!sdk::LocationManager::setLastKnownLocation(coordinate)) {
               error = "not a valid position";
               return false;
             }
             // Every map view gets the new position, not only the one on the current screen.
             sdk::MapView::reportUserLocationToAll(coordinate);
             return true;
           }},
      {.name = "dump",
       .arguments = "",
       .takes = Arguments::None,
       .help = "prints the window's tree and the alerts and sheets in front",
       .run =
           [](ScriptRunner& runner, const Call&, std::string&) {
             runner.dump();
             return true;
           }},
  };
  return table;
}

std::string ScriptRunner::help() {
  std::size_t width = 0;
  // Usages are padded to the longest one plus two spaces: with a width of 30, "back" is followed
  // by 28 spaces.
  for (const auto& command : commands()) width = std::max(width, command.usage().size());
  std::string out = "Script commands, one a line ('#' starts a comment):\n";
  for (const auto& command : commands()) {
    const std::string usage = command.usage();
    out += "  " + usage + std::string(width - usage.size() + 2, ' ') + command.help + "\n";
  }
  return out;
}

bool ScriptRunner::runFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    err_ << "cannot read script " << path << "\n";
    return false;
  }
  std::vector<std::string> lines;
  // The whole file is read before anything runs, so an unreadable script fails without touching
  // the app.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return run(lines);
}

bool ScriptRunner::run(const std::vector<std::string>& lines) {
  // Settling first lets launch work, such as the first screen's requests, finish before the first
  // command.
  settle();
  int number = 0;
  for (const auto& raw : lines) {
    ++number;
    const std::string line = foundation::trim(raw);
    // A comment is only a line that starts with '#' after trimming. In "tap a # b", the '#' is
    // part of the text.
    if (line.empty() || line[0] == '#') continue;
    out_ << "> " << line << "\n";
    std::string error;
    if (!perform(line, error)) {
      err_ << "line " << number << ": " << line << ": " << error << "\n";
      // The dump is printed after the error, so the log shows the screen as the failing command
      // found it.
      dump();
      return false;
    }
  }
  dump();
  return true;
}

bool ScriptRunner::perform(const std::string& line, std::string& error) {
  const auto space = line.find(' ');
  // The name runs up to the first space; a line with no space is all name and leaves rest empty.
  const std::string name = line.substr(0, space);
  Call call;
  call.rest = space == std::string::npos ? "" : foundation::trim(line.substr(space));
  call.window = window();
  // This is checked before the command lookup, so even an unknown name reports the missing window.
  if (!call.window) {
    error = "the app has no window";
    return false;
  }
  const auto& table = commands();
  auto command =
      std::find_if(table.begin(), table.end(), [&](const Command& c) { return name == c.name; });
  if (command == table.end()) {
    error = "unknown command \"" + name + "\"";
    return false;
  }
  call.usage = command->usage();
  // A command taking no arguments needs an empty rest, and the others need a non-empty one. Count
  // is exempt, so both "delete" and "delete 3" pass.
  if (command->takes != Arguments::Count &&
      call.rest.empty() != (command->takes == Arguments::None))
    return call.malformed(error);
  // Finger commands are refused while a modal is up. Commands without finger input, such as alert
  // and wait, are still allowed.
  if (command->input == Input::Finger && call.window->hasModal()) {
    const auto& w = *call.window;
    error = "an alert or sheet is in front: " + (!w.alerts().empty()
                                                     ? w.alerts().back()->description()
                                                     : w.actionSheets().back()->description());
    return false;
  }
  // Layout runs before the command looks for views, so frames reflect the last changes.
  call.window->layoutTree();
  if (command->takes == Arguments::Numbers) {
    auto parsed = numbers(words(call.rest), command->count);
    if (!parsed) return call.malformed(error);
    call.numbers = std::move(*parsed);
  }
  if (command->takes == Arguments::Count && !call.rest.empty()) {
    auto parsed = count(call.rest);
    if (!parsed) return call.malformed(error);
    call.times = *parsed;
  }
  // A failed command does not settle; run stops at once and dumps.
  if (!command->run(*this, call, error)) return false;
  settle();
  return true;
}

void ScriptRunner::settle(double realTimeLimit) {
  auto& loop = foundation::RunLoop::main();
  // The limit is on the steady clock, apart from the run loop's own clock, which advance moves
  // forward.
  const auto giveUp = std::chrono::steady_clock::now() +
                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(realTimeLimit));
  auto idle = [] { return MHAsiNetworkHandler::sharedInstance()->isIdle(); };
  // Lets the app finish what the input started: the answers of running requests, then the work
  // due shortly after the last of them. A request started meanwhile (a pushed screen asking for
  // its data) is waited for in turn.
  while (std::chrono::steady_clock::now() < giveUp) {
    const double left =
        std::chrono::duration<double>(giveUp - std::chrono::steady_clock::now()).count();
    // When the limit passes while requests are still running, settle gives up without an error.
    if (!loop.runUntil(idle, left)) return;
    // Quiet starts on the run loop's clock, once no request is running.
    const double quietSince = loop.now();
    for (;;) {
      const auto due = loop.nextDueTime();
      // Only work due within the horizon of the quiet start runs: quiet at 10.0, a timer at 10.5
      // runs, while one at 12.0, like a toast leaving, is left for later.
      if (!due || *due > quietSince + kSettleHorizon) return;
      // The loop's clock moves forward to the due time instead of waiting for it.
      if (*due > loop.now()) loop.advance(*due - loop.now(), idle);
      loop.runPending();
      // When a new request started, the outer loop waits for it and starts a new quiet period.
      if (!idle()) break;
    }
  }
}

void ScriptRunner::dump() {
  if (auto w = window()) {
    w->layoutTree();
    out_ << w->dump();
    for (const auto& alert : w->alerts()) {
      // For example: Alert "提示" "密码错误" [取消, 确定].
      out_ << "Alert \"" << alert->title() << "\" \"" << alert->message() << "\" [";
      for (std::size_t i = 0; i < alert->buttonTitles().size(); ++i)
        out_ << (i ? ", " : "") << alert->buttonTitles()[i];
      out_ << "]\n";
    }
    for (const auto& sheet : w->actionSheets()) out_ << "Sheet " << sheet->description() << "\n";
  }
  out_.flush();
}

}  // namespace velmorta
