/*
 * Writes a small tree of CMakeLists.txt files and sources into a fresh temporary folder, copies
 * the check-layers bash script into it, runs the script on that tree and checks its exit status
 * and printed lines. kTree is the base tree, and each case lays its own changes over it; a change
 * whose text is empty leaves that file out. checkLayers builds the tree, runs the script, collects
 * stdout and stderr together, then deletes the tree. The one test walks a table of cases: each
 * expects either a zero exit or a non-zero exit together with a given complaint line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// A tree of five folders whose link lines are those of the app's lowest layers: net and widgets
// both build on ui alone, and account on widgets and net.
const std::map<std::string, std::string> kTree = {
    {"CMakeLists.txt",
     "set(folders\n"
     "  src/platform/foundation src/platform/ui src/net src/widgets src/account\n"
     "  tests)\n"},
    {"src/platform/foundation/CMakeLists.txt",
     "add_library(foundation STATIC\n  Log.cpp\n)\nvelmorta_headers(foundation)\n"
     "target_link_libraries(foundation\n  PUBLIC Threads::Threads\n  PRIVATE CURL::libcurl)\n"},
    {"src/platform/ui/CMakeLists.txt",
     "# The views.\nadd_library(ui STATIC View.cpp)\nvelmorta_headers(ui)\n"
     "target_link_libraries(ui PUBLIC foundation)\n"},
    {"src/net/CMakeLists.txt",
     "add_library(net STATIC Request.cpp)\nvelmorta_headers(net)\n"
     "target_link_libraries(net PUBLIC ui foundation)\n"},
    {"src/widgets/CMakeLists.txt",
     "add_library(widgets STATIC Menu.cpp)\nvelmorta_headers(widgets)\n"
     "target_link_libraries(widgets PUBLIC ui foundation)\n"},
    {"src/account/CMakeLists.txt",
     "add_library(account STATIC Login.cpp)\nvelmorta_headers(account)\n"
     "target_link_libraries(account PUBLIC widgets net ui foundation)\n"},
    {"src/platform/foundation/Log.h", "#pragma once\n#include <string>\n"},
    {"src/platform/ui/View.h", "#pragma once\n#include \"platform/foundation/Log.h\"\n"},
    {"src/net/Request.h", "#pragma once\n#include \"platform/ui/View.h\"\n"},
    {"src/widgets/Menu.cpp", "#include \"widgets/Menu.h\"\n\n#include \"platform/ui/View.h\"\n"},
    {"src/widgets/Menu.h", "#pragma once\n"},
    {"src/account/Login.cpp",
     "#include \"Login.h\"\n#include \"net/Request.h\"\n#include \"widgets/Menu.h\"\n"},
    {"src/account/Login.h", "#pragma once\n"},
};

// status stays -1 when the temporary folder cannot be made, the pipe cannot be opened, or the
// script does not exit normally.
struct Outcome {
  int status = -1;
  std::string output;
};

// Runs scripts/check-layers on kTree with `changes` (a file's new text; "" removes it).
Outcome checkLayers(const std::map<std::string, std::string>& changes) {
  // mkdtemp replaces the trailing six X characters in place, so the template must be a writable
  // string that ends in them.
  std::string pattern = (fs::temp_directory_path() / "velmorta-layers-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  const fs::path root = pattern;
  std::map<std::string, std::string> files = kTree;
  // A change replaces the kTree entry with the same path and adds any path kTree lacks.
  for (const auto& [path, text] : changes) files[path] = text;
  for (const auto& [path, text] : files) {
    // Empty text means the file is absent, so it is skipped rather than written empty; the "no
    // library" case drops widgets' CMakeLists.txt this way.
    if (text.empty()) continue;
    fs::create_directories((root / path).parent_path());
    // The temporary stream is flushed and closed at the end of this statement, so each file is
    // complete before the script runs.
    std::ofstream(root / path) << text;
  }
  fs::create_directories(root / "scripts");
  // The script is copied into scripts/ under the root, so it runs from inside the tree it checks.
  fs::copy_file(VELMORTA_CHECK_LAYERS, root / "scripts/check-layers");

  Outcome outcome;
  // Both paths are single-quoted for the shell, and the root is the script's only argument.
  // Redirecting with 2>&1 makes anything the script writes to stderr part of output as well.
  const std::string command =
      "bash '" + (root / "scripts/check-layers").string() + "' '" + root.string() + "' 2>&1";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    // fread returns 0 at end of stream or on error, which ends the loop.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
      outcome.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, and only a normal exit yields a code; a script ended by a
    // signal leaves -1.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::error_code error;
  // The error_code overload keeps a failed cleanup from throwing and losing the outcome.
  fs::remove_all(root, error);
  return outcome;
}

TEST(CheckLayersTest, IncludesAreCheckedAgainstWhatTheLinkLinesGrant) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> changes;
    // "" when the check passes, else a line it prints.
    std::string complaint;
  };
  const Case cases[] = {
      {"every include along a link", {}, ""},
      {"an include of a folder below that the library does not link",
       {{"src/widgets/Menu.h", "#pragma once\n#include \"net/Request.h\"\n"}},
       "src/widgets/Menu.h:2: widgets may not include net"},
      {"what a PUBLIC link passes on",
       {{"src/account/CMakeLists.txt",
         "add_library(account STATIC Login.cpp)\nvelmorta_headers(account)\n"
         "target_link_libraries(account PUBLIC widgets)\n"},
        {"src/account/Login.cpp", "#include \"platform/foundation/Log.h\"\n"}},
       ""},
      {"what a PRIVATE link keeps to itself",
       {{"src/widgets/CMakeLists.txt",
         "add_library(widgets STATIC Menu.cpp)\nvelmorta_headers(widgets)\n"
         "target_link_libraries(widgets\n  PUBLIC foundation\n  PRIVATE ui)\n"},
        {"src/account/CMakeLists.txt",
         "add_library(account STATIC Login.cpp)\nvelmorta_headers(account)\n"
         "target_link_libraries(account PUBLIC widgets)\n"},
        {"src/account/Login.cpp",
         "#include \"widgets/Menu.h\"\n#include \"platform/ui/View.h\"\n"}},
       "src/account/Login.cpp:2: account may not include platform/ui"},
      {"a link to a folder above",
       {{"src/widgets/CMakeLists.txt",
         "add_library(widgets STATIC Menu.cpp)\nvelmorta_headers(widgets)\n"
         "target_link_libraries(widgets PUBLIC ui foundation account)\n"},
        {"src/widgets/Menu.cpp", "#include \"account/Login.h\"\n"}},
       "src/widgets/CMakeLists.txt:3: widgets links account, whose folder account comes after "
       "widgets"},
      {"a folder that is no library",
       {{"src/widgets/CMakeLists.txt", ""}},
       "src/widgets/Menu.cpp:1: the folder \"widgets\" is no library"},
      {"an include through \"..\"",
       {{"src/account/Login.cpp", "#include \"../widgets/Menu.h\"\n"}},
       "src/account/Login.cpp:1: includes \"../widgets/Menu.h\" through \"..\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from kTree in its own temporary folder, so no change carries over to the
    // next case.
    const Outcome outcome = checkLayers(c.changes);
    if (c.complaint.empty()) {
      EXPECT_EQ(outcome.status, 0) << outcome.output;
    } else {
      EXPECT_NE(outcome.status, 0) << outcome.output;
      // The complaint only has to appear somewhere in the output, so the script may print other
      // lines around it.
      EXPECT_NE(outcome.output.find(c.complaint), std::string::npos) << outcome.output;
    }
  }
}

}  // namespace
