// velmorta-standin: runs the stand-in service on 127.0.0.1 until SIGINT or SIGTERM.
//
//   velmorta-standin [--port N] [--data DIR] [--code-mode demo|random] [--time-scale X]
//                    [--stations N]
//
// Prints "listening on 127.0.0.1:PORT" on stdout once it answers; logs to stderr. The payment
// providers sign their confirmations with VELMORTA_PAYMENT_PROVIDER_KEY (else a built-in default,
// the app's too).

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Service.h"

namespace {

void usage() {
  std::fprintf(
      stderr,
      "usage: velmorta-standin [--port N] [--data DIR] [--code-mode demo|random] [--time-scale X]\n"
      "  --port N        port on 127.0.0.1, 0 for a free one (default 8080)\n"
      "  --data DIR      sample data folder (default %s)\n"
      "  --code-mode M   demo: every voice code is 1234; random: a fresh code per call\n"
      "  --time-scale X  the service's time runs X times as fast (1 to 3600; for demos)\n"
      "  --stations N    also serve N made-up stations spread over the country (up to 1000000)\n"
      "The payment providers' confirmations are signed with $VELMORTA_PAYMENT_PROVIDER_KEY\n"
      "(default: the app's built-in one).\n",
      VELMORTA_STANDIN_SAMPLE_DIR);
}

// A whole decimal number no larger than `max` (and with no more digits than `max` has).
template <class Number>
bool parseWhole(std::string_view text, Number max, Number& number) {
  if (text.empty() || text.size() > std::to_string(max).size()) return false;
  Number value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<Number>(c - '0');
  }
  if (value > max) return false;
  number = value;
  return true;
}

bool parseScale(const char* text, double& scale) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(value >= 1 && value <= 3600)) return false;
  scale = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using velmorta::standin::CodeMode;
  using velmorta::standin::Service;

  int port = 8080;
  double timeScale = 1;
  std::size_t stations = 0;
  Service::Options options;
  options.dataFolder = VELMORTA_STANDIN_SAMPLE_DIR;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    bool hasValue = i + 1 < argc;
    if (argument == "--port" && hasValue && parseWhole(argv[i + 1], 65535, port)) {
      ++i;
    } else if (argument == "--data" && hasValue) {
      options.dataFolder = argv[++i];
    } else if (argument == "--code-mode" && hasValue &&
               (std::string_view(argv[i + 1]) == "demo" ||
                std::string_view(argv[i + 1]) == "random")) {
      options.codeMode = std::string_view(argv[++i]) == "demo" ? CodeMode::Demo : CodeMode::Random;
    } else if (argument == "--time-scale" && hasValue && parseScale(argv[i + 1], timeScale)) {
      ++i;
    } else if (argument == "--stations" && hasValue &&
               parseWhole<std::size_t>(argv[i + 1], 1000000, stations)) {
      options.generatedStations = stations;
      ++i;
    } else {
      usage();
      return argument == "--help" || argument == "-h" ? 0 : 2;
    }
  }
  if (timeScale != 1) {
    // Charges grow faster, so a demo shows a bill within seconds.
    const auto start = std::chrono::system_clock::now();
    options.clock = [start, timeScale] {
      const auto elapsed = std::chrono::system_clock::now() - start;
      return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double, std::nano>(elapsed) * timeScale);
    };
  }
  // The providers' key is a setting, as the app's is: the same environment variable serves both.
  if (const char* key = std::getenv("VELMORTA_PAYMENT_PROVIDER_KEY"); key && *key) {
    options.providerKey = key;
  }
  options.log = [](const std::string& line) {
    std::fprintf(stderr, "standin: %s\n", line.c_str());
  };

  // The signals are taken by sigwait below; blocking them before any thread starts keeps the
  // worker threads from receiving them.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::string error;
  auto service = Service::create(std::move(options), error);
  if (!service) {
    std::fprintf(stderr, "standin: %s\n", error.c_str());
    return 1;
  }
  int bound = service->start(port);
  if (bound < 0) {
    std::fprintf(stderr, "standin: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("listening on 127.0.0.1:%d\n", bound);
  std::fflush(stdout);

  int received = 0;
  sigwait(&signals, &received);
  service->stop();
  std::fprintf(stderr, "standin: stopped\n");
  return 0;
}
