// The velmorta program: the app on the real clock with the settings in force. With
// --script FILE it plays a scripted session and prints what the user sees.
#include <cstring>
#include <iostream>
#include <string>

#include "app/AppDelegate.h"
#include "app/ScriptRunner.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
  std::string script;
  const char* usage = "usage: velmorta [--script FILE]\n";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
      script = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << usage << velmorta::ScriptRunner::help();
      return 0;
    } else {
      // A mistyped option must not start an endless interactive session instead of the script.
      std::cerr << "velmorta: unexpected argument \"" << argv[i] << "\"\n" << usage;
      return 2;
    }
  }
  auto factory = [] { return std::make_shared<velmorta::AppDelegate>(); };
  if (script.empty()) return ui::Application::main(argc, argv, factory);

  foundation::Settings::setCurrent(foundation::Settings::load());
  ui::Application::shared().launch(factory());
  velmorta::ScriptRunner runner(std::cout, std::cerr);
  const bool ok = runner.runFile(script);
  foundation::HttpClient::shared().shutdown();
  return ok ? 0 : 1;
}
