#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velmorta {

// Plays a scripted session against the running app, one command a line, as a user would:
//   tap <visible text> | tap-at <x> <y> | drag <x1> <y1> <x2> <y2> | type <text> into <placeholder>
//   keys <text> (typed into the field that has the keyboard)
//   alert <button title> | tab <tab title> | back | wait <seconds> | open-url <url>
//   scan <code> | scan-image <png file> | location <lat> <lon> | dump
//   screenshot <png file>   (the window as the user sees it, two pixels a point)
// Blank lines and lines starting with '#' are skipped. After each command the app settles (posted
// work runs and running requests are answered). The window's tree is printed after `dump` and at
// the end.
class ScriptRunner {
 public:
  ScriptRunner(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  // Runs the commands; false (with a message on `err`) at the first command that cannot be done.
  bool run(const std::vector<std::string>& lines);
  bool runFile(const std::string& path);

  // One command; false with `error` set when it finds nothing to act on, the line does not fit
  // the command, or an alert in front refuses a touch.
  bool perform(const std::string& line, std::string& error);

 private:
  void settle(double realTimeLimit = 10.0);
  void dump();

  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace velmorta
