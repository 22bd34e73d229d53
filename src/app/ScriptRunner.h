#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Window;
}

namespace velmorta {

// Plays a scripted session against the running app, one command a line, as a user would (help()
// lists the commands). Blank lines and lines starting with '#' are skipped. After each command the
// app settles: it runs until no request is in flight and no work that the command started is due
// within a short horizon (overlays leaving, animations ending), without waiting for steady
// background activity. The window's tree is printed after `dump` and at the end.
class ScriptRunner {
 public:
  ScriptRunner(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  // Runs the commands; false (with a message on `err`) at the first command that cannot be done.
  bool run(const std::vector<std::string>& lines);
  bool runFile(const std::string& path);

  // One command; false with `error` set when it finds nothing to act on, the line does not fit
  // the command, or an alert in front refuses a touch.
  bool perform(const std::string& line, std::string& error);

  // Every command with its arguments and what it does, one a line.
  static std::string help();

 private:
  // What a command takes after its name. Count: a positive whole number that may be left out
  // (it is then 1).
  enum class Arguments { None, Text, Numbers, Count };
  // Commands that stand for a finger on the screen are refused while an alert or sheet is in front.
  enum class Input { Finger, Other };

  // A line as its command receives it.
  struct Call {
    std::string rest;              // everything after the name, trimmed
    std::vector<double> numbers;   // with Arguments::Numbers: the parsed arguments
    unsigned long long times = 1;  // with Arguments::Count: the count
    std::shared_ptr<ui::Window> window;
    std::string usage;  // "tap-at <x> <y>"
    // Sets `error` to the usage and returns false, for a line the command cannot take.
    bool malformed(std::string& error) const;
  };

  struct Command {
    const char* name;
    const char* arguments;  // as the usage shows them; "" for none
    Arguments takes;
    std::size_t count = 0;  // with Arguments::Numbers: how many
    Input input = Input::Other;
    const char* help;
    bool (*run)(ScriptRunner& runner, const Call& call, std::string& error);

    std::string usage() const;
  };
  // The one table of commands. A new command is a new row.
  static const std::vector<Command>& commands();

  void settle(double realTimeLimit = 10.0);
  void dump();

  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace velmorta
