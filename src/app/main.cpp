// The velmorta program: the app on the real clock with the settings in force. With
// --script FILE it plays a scripted session and prints what the user sees (on a clock that skips
// the app's quiet waits); with --window it shows the app in a desktop window that takes mouse and
// keyboard as touches and typing.
#include <cstring>
#include <iostream>
#include <string>

#include "app/AppDelegate.h"
#include "app/ScriptRunner.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
  std::string script;
  bool window = false;
  desktop::DesktopWindow::Options windowOptions;
  const char* usage = "usage: velmorta [--script FILE | --window [--capture-dir DIR]]\n";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
      script = argv[++i];
    } else if (std::strcmp(argv[i], "--window") == 0) {
      window = true;
    } else if (std::strcmp(argv[i], "--capture-dir") == 0 && i + 1 < argc) {
      windowOptions.captureDir = argv[++i];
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
  if (window && !script.empty()) {
    std::cerr << "velmorta: --script and --window do not go together\n" << usage;
    return 2;
  }
  if (window) {
    foundation::Settings::setCurrent(foundation::Settings::load());
    desktop::DesktopWindow shown(windowOptions);
    std::string error;
    // The window is up before the launch, which may wait a while on its start page.
    if (!shown.open(&error)) {
      std::cerr << "velmorta: " << error << "\n";
      return 1;
    }
    ui::Application::shared().launch(factory());
    const int status = shown.run();
    foundation::HttpClient::shared().shutdown();
    return status;
  }
  if (script.empty()) return ui::Application::main(argc, argv, factory);

  foundation::Settings::setCurrent(foundation::Settings::load());
  // A script does not sit through the app's quiet waits (an overlay leaving, a finished request
  // let go): its clock jumps over them. `wait` still lets real time pass, as the service's does.
  foundation::RunLoop::main().setClock(std::make_shared<foundation::SkippingClock>());
  ui::Application::shared().launch(factory());
  velmorta::ScriptRunner runner(std::cout, std::cerr);
  const bool ok = runner.runFile(script);
  foundation::HttpClient::shared().shutdown();
  return ok ? 0 : 1;
}
