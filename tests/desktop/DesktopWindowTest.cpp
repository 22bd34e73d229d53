// Opens `velmorta --window` on the X display the test runs under, against the stand-in service,
// and uses it as a person would through the window system (xdotool moves the pointer, clicks and
// types). F12 makes the window keep a screenshot and its view tree, which the test reads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "WindowPixels.h"
#include "platform/render/Canvas.h"
#include "platform/ui/Geometry.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A program the test started; stopped when the test ends.
class Process {
 public:
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
          const std::string& outputPath) {
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, (outputPath + ".err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Process() {
    if (pid_ <= 0 || exited_) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  bool started() const { return pid_ > 0; }
  bool running() {
    if (pid_ <= 0 || exited_) return false;
    exited_ = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
    return !exited_;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits for another process (the window, the service) by looking again every 20 ms until
// `ready` holds or `seconds` of wall time pass.
bool waitFor(const std::function<bool()>& ready, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// One line of a view-tree dump with its frame in window coordinates.
struct Shown {
  std::string line;
  ui::Rect frame;
};

// Reads the indented dump, adding up each view's origin and its ancestors' (less their scroll
// offsets) to place it in the window.
std::vector<Shown> place(const std::string& dump) {
  static const std::regex frameRe(R"( \((-?[\d.]+),(-?[\d.]+),(-?[\d.]+),(-?[\d.]+)\))");
  static const std::regex offsetRe(R"( offset=\((-?[\d.]+),(-?[\d.]+)\))");
  std::vector<Shown> out;
  std::vector<ui::Point> contentOrigins;  // per depth: where the children's (0,0) is
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos || line.rfind("Alert", 0) == 0) continue;
    const std::size_t depth = indent / 2;
    std::smatch frame;
    if (!std::regex_search(line, frame, frameRe)) continue;
    contentOrigins.resize(depth + 1);
    const ui::Point parent = depth == 0 ? ui::Point{} : contentOrigins[depth - 1];
    const ui::Rect rect{parent.x + std::stod(frame[1]), parent.y + std::stod(frame[2]),
                        std::stod(frame[3]), std::stod(frame[4])};
    ui::Point content = rect.origin();
    std::smatch offset;
    if (std::regex_search(line, offset, offsetRe)) {
      content = {content.x - std::stod(offset[1]), content.y - std::stod(offset[2])};
    }
    contentOrigins[depth] = content;
    out.push_back({line.substr(indent), rect});
  }
  return out;
}

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    char pattern[] = "/tmp/velmorta-window-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    service_.emplace(std::vector<std::string>{STANDIN_BIN, "--port", "0"},
                     std::vector<std::string>{}, (dir_ / "service.out").string());
    ASSERT_TRUE(service_->started());
    std::string port;
    ASSERT_TRUE(waitFor(
        [&] {
          std::smatch m;
          const std::string out = readFile(dir_ / "service.out");
          if (!std::regex_search(out, m, std::regex(R"(listening on 127\.0\.0\.1:(\d+))")))
            return false;
          port = m[1];
          return true;
        },
        20))
        << readFile(dir_ / "service.out.err");
    app_.emplace(
        std::vector<std::string>{VELMORTA_BIN, "--window", "--capture-dir", dir_.string()},
        std::vector<std::string>{"VELMORTA_DATA_DIR=" + (dir_ / "data").string(),
                                 "VELMORTA_SERVER_BASE_URL=http://127.0.0.1:" + port + "/bapp",
                                 "VELMORTA_LAUNCH_DELAY=0.2"},
        (dir_ / "app.out").string());
    ASSERT_TRUE(app_->started());
    std::string id;
    // A loaded machine (the sanitizer build, the rest of the suite) may take a while.
    ASSERT_TRUE(waitFor(
                    [&] {
                      id = command("xdotool search --name '^Velmorta$' 2>/dev/null | head -1");
                      return !id.empty() || !app_->running();
                    },
                    60) &&
                !id.empty())
        << (app_->running() ? "the window did not open" : "velmorta ended") << "\n"
        << readFile(dir_ / "app.out.err");
    window_ = id;
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window_).c_str()), 0);
  }

  void TearDown() override {
    app_.reset();
    service_.reset();
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
  }

  static std::string command(const std::string& line) {
    std::string out;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      ::pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }

  void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
  }
  // Window pixels are points: the window opens at one pixel a point.
  void click(ui::Point p) {
    xdotool("mousemove --window " + window_ + " " + std::to_string(int(p.x)) + " " +
            std::to_string(int(p.y)) + " click 1");
  }
  void drag(ui::Point from, ui::Point to) {
    std::string steps;
    for (int i = 1; i <= 6; ++i) {
      steps += " mousemove --window " + window_ + " " +
               std::to_string(int(from.x + (to.x - from.x) * i / 6)) + " " +
               std::to_string(int(from.y + (to.y - from.y) * i / 6));
    }
    xdotool("mousemove --window " + window_ + " " + std::to_string(int(from.x)) + " " +
            std::to_string(int(from.y)) + " mousedown 1" + steps + " mouseup 1");
  }

  // Presses F12 and returns the capture once the window has kept it; nothing when it does not.
  std::optional<int> capture() {
    const int n = ++captures_;
    const fs::path png = picture(n);
    xdotool("key --window " + window_ + " F12");
    if (!waitFor([&] { return fs::exists(png) && fs::file_size(png) > 0; }, 10)) return {};
    return n;
  }
  // Presses F12 until the kept view tree shows `text` (on a line of its own view), then returns
  // that capture; nothing after `seconds`. The tree holds what the model holds at once; the
  // picture may still be on its way there (a screen sliding in).
  std::optional<int> captureShowing(const std::string& text, double seconds = 20) {
    std::optional<int> found;
    waitFor(
        [&] {
          const auto n = capture();
          if (!n || readFile(dump(*n)).find(text) == std::string::npos) return false;
          found = n;
          return true;
        },
        seconds);
    return found;
  }
  // How far the window's own pixels (one a point) are from capture `n` (two a point, each 2 x 2
  // block averaged): the mean difference of a colour component, 0-255; nothing when the window
  // cannot be read.
  std::optional<double> distanceFromCapture(int n) {
    std::string error;
    const render::Canvas canvas = render::Canvas::readPng(picture(n).string(), &error);
    const int width = 375, height = 667;
    const std::vector<std::uint32_t> shown = windowPixels(std::stoul(window_), width, height);
    if (canvas.width() != 2 * width || shown.empty()) return std::nullopt;
    double sum = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel = shown[static_cast<std::size_t>(y * width + x)];
        const int window[3] = {int(pixel >> 16 & 255), int(pixel >> 8 & 255), int(pixel & 255)};
        int kept[3] = {0, 0, 0};
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const render::Pixel p = canvas.pixel(2 * x + dx, 2 * y + dy);
            kept[0] += p.red;
            kept[1] += p.green;
            kept[2] += p.blue;
          }
        }
        for (int c = 0; c < 3; ++c) sum += std::abs(window[c] - kept[c] / 4.0);
      }
    }
    return sum / (3.0 * width * height);
  }

  fs::path dump(int n) const { return dir_ / ("velmorta-" + std::to_string(n) + ".txt"); }
  fs::path picture(int n) const { return dir_ / ("velmorta-" + std::to_string(n) + ".png"); }

  // The frame of the first view of `kind` whose dump line holds `text`; fails the test when
  // there is none.
  ui::Rect frameOf(int capture, const std::string& kind, const std::string& text = "") {
    for (const auto& shown : place(readFile(dump(capture)))) {
      if (shown.line.rfind(kind + " ", 0) == 0 && shown.line.find(text) != std::string::npos) {
        return shown.frame;
      }
    }
    ADD_FAILURE() << "no " << kind << " with " << text << " in capture " << capture;
    return {};
  }

  fs::path dir_;
  std::optional<Process> service_;
  std::optional<Process> app_;
  std::string window_;
  int captures_ = 0;
};

TEST_F(DesktopWindowTest, LoggingInWithMouseAndKeyboardShowsTheNumberInTheUserCentre) {
  // The guide: two swipes to its last page, then its button.
  ASSERT_TRUE(captureShowing("paging"));
  drag({300, 300}, {20, 300});
  drag({300, 300}, {20, 300});
  click({187, 580});
  auto tabs = captureShowing("TabBar");
  ASSERT_TRUE(tabs) << readFile(dump(captures_));

  // The fourth tab, then the header's "未登录" into the login screen.
  const ui::Rect tabBar = frameOf(*tabs, "TabBar");
  click({tabBar.x + tabBar.width * 7 / 8, tabBar.midY()});
  auto centre = captureShowing("Button \"未登录\"");
  ASSERT_TRUE(centre) << readFile(dump(captures_));
  click(frameOf(*centre, "Button", "\"未登录\"").center());
  auto login = captureShowing("placeholder=\"请输入密码\"");
  ASSERT_TRUE(login) << readFile(dump(captures_));

  click(frameOf(*login, "TextField", "placeholder=\"请输入手机号\"").center());
  xdotool("type --delay 20 13800000000");
  click(frameOf(*login, "TextField", "placeholder=\"请输入密码\"").center());
  xdotool("type --delay 20 demo123");
  auto typed = captureShowing("TextField \"•••••••\"");
  ASSERT_TRUE(typed) << readFile(dump(captures_));
  click(frameOf(*typed, "Button", "\"登   录\"").center());

  // Back in the user centre, the header shows the number: in the tree at once, in the pixels once
  // the login screen has slid away.
  auto shown = captureShowing("Label \"13800000000\"", 30);
  ASSERT_TRUE(shown) << readFile(dump(captures_));
  const ui::Rect label = frameOf(*shown, "Label", "\"13800000000\"");
  int white = 0, outsideWhite = 0;
  waitFor(
      [&] {
        const auto n = capture();
        if (!n) return false;
        std::string error;
        const render::Canvas canvas = render::Canvas::readPng(picture(*n).string(), &error);
        if (canvas.width() != 750) return false;
        white = outsideWhite = 0;
        for (int y = int(label.y * 2); y < int(label.maxY() * 2); ++y) {
          for (int x = 0; x < canvas.width(); ++x) {
            const render::Pixel p = canvas.pixel(x, y);
            const bool isWhite = p.red > 235 && p.green > 235 && p.blue > 235;
            const bool inside = x >= label.x * 2 - 8 && x < label.maxX() * 2 + 8;
            (inside ? white : outsideWhite) += isWhite;
          }
        }
        return white > 150 && outsideWhite == 0;
      },
      10);
  EXPECT_GT(white, 150) << "the white number is drawn in its label";
  EXPECT_EQ(outsideWhite, 0) << "and nowhere else on its line of the header";
}

TEST_F(DesktopWindowTest, TheWindowShowsTheFrameItDraws) {
  // The guide's first page: the window's pixels are the picture F12 keeps, at half its scale.
  ASSERT_TRUE(captureShowing("paging"));
  std::optional<double> distance;
  EXPECT_TRUE(waitFor(
      [&] {
        const auto n = capture();
        distance = n ? distanceFromCapture(*n) : std::nullopt;
        return distance && *distance < 6;
      },
      10))
      << "mean difference " << distance.value_or(-1);
}

}  // namespace
