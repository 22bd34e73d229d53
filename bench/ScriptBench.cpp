// Whole runs of the velmorta program with --script against the stand-in service, started as a
// shell starts them (each a process of its own, launch to exit), each figure next to its
// reference:
//  - a one-line script on the map tab ("tab 找桩") vs a bare launch, the program launched and
//    closed with no command played (its script missing, so nothing is waited for): goal <= 3x;
//  - the demo tour (resources/demo/session.txt, as scripts/demo plays it) vs its own `wait`s, its
//    launch pause and the processor time it used: goal <= 1.5x;
//  - the map tab over 100,000 stations ("tab 找桩", "dump"), beyond the same over the 30 sample
//    stations, vs libcurl fetching the same body plus a simdjson On-Demand fill of it into
//    structs: goal <= 1.2x;
//  - the peak memory of zooming that map out to the widest zoom and back in with its buttons vs
//    opening it at zoom 14: goal <= 1.2x.
// Wall times are the medians of the runs. VELMORTA_BENCH_APP names another velmorta program to
// measure (an earlier build, say).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PlainFill.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kMapScript = "tab 找桩\ndump\n";
// Where the demo puts the phone, beside the first sample station, and the generator's 杭州.
constexpr const char* kBesideSampleStations = "30.2810,120.1295";
constexpr const char* kGeneratedCityCentre = "30.2741,120.1551";
constexpr int kCountry = 100000;

[[noreturn]] void fail(const std::string& why) {
  std::cerr << "script_bench: " << why << "\n";
  std::abort();
}

std::string appProgram() {
  const char* other = std::getenv("VELMORTA_BENCH_APP");
  return other && *other ? other : VELMORTA_APP_PROGRAM;
}

fs::path scratch() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "velmorta-script-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) fail("no scratch folder");
    return fs::path(pattern);
  }();
  return folder;
}

fs::path writeFile(const std::string& name, const std::string& text) {
  const fs::path path = scratch() / name;
  std::ofstream(path) << text;
  return path;
}

// The environment of this process with `extra` ("NAME=value") set over it.
std::vector<std::string> environment(const std::vector<std::string>& extra) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
      return x.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (!replaced) out.push_back(entry);
  }
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Starts a program with its output to `output` (a file, or none) in `folder`.
pid_t start(std::vector<std::string> argv, std::vector<std::string> env, const fs::path& folder,
            int outputFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  auto args = pointers(argv);
  auto envp = pointers(env);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
    fail("cannot start " + argv[0]);
  }
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

struct Run {
  int status = 0;      // the exit status
  double wall = 0;     // seconds
  double cpu = 0;      // user and system seconds of the process
  double peakMiB = 0;  // its largest resident set
};

Run runToEnd(std::vector<std::string> argv, std::vector<std::string> env,
             const fs::path& folder = scratch()) {
  const int devNull = ::open("/dev/null", O_WRONLY);
  const auto begin = Clock::now();
  const pid_t pid = start(std::move(argv), std::move(env), folder, devNull);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) fail("lost a child");
  Run run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.wall = std::chrono::duration<double>(Clock::now() - begin).count();
  ::close(devNull);
  run.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;
  return run;
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The stand-in service on a free port, as scripts/play-demo starts it, with `generated` made-up
// stations besides its sample ones.
class Service {
 public:
  static Service& with(int generated) {
    static std::map<int, std::unique_ptr<Service>> running;
    auto& service = running[generated];
    if (!service) service.reset(new Service(generated));
    return *service;
  }
  ~Service() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& baseUrl() const { return baseUrl_; }

  explicit Service(int generated) {
    int fds[2];
    if (::pipe(fds) != 0) fail("no pipe");
    std::vector<std::string> argv = {VELMORTA_STANDIN_PROGRAM, "--port", "0", "--time-scale",
                                     "600"};
    if (generated > 0) {
      argv.push_back("--stations");
      argv.push_back(std::to_string(generated));
    }
    pid_ = start(std::move(argv), environment({}), scratch(), fds[1]);
    ::close(fds[1]);
    FILE* out = ::fdopen(fds[0], "r");
    char line[256] = {};
    if (!std::fgets(line, sizeof line, out)) fail("the stand-in service did not start");
    int port = 0;
    if (std::sscanf(line, "listening on 127.0.0.1:%d", &port) != 1) fail(line);
    baseUrl_ = "http://127.0.0.1:" + std::to_string(port) + "/bapp";
    // Its later lines are not read; the pipe is let go so they do not block it.
    std::fclose(out);
  }

 private:
  pid_t pid_ = 0;
  std::string baseUrl_;
};

// A data folder of a user who has passed the guide (so the tabs are up at launch), or a fresh one.
fs::path dataFolder(const std::string& name, bool guidePassed) {
  const fs::path folder = scratch() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
  if (guidePassed) std::ofstream(folder / "defaults.json") << R"({"YESORNO":true})";
  return folder;
}

// Plays `script`; a run that fails ends the benchmark program, as its figures would not be those of
// the road named (the bare launch's missing script aside).
Run checked(const Run& run, const std::string& what) {
  if (run.status != 0) fail(what + " ended with status " + std::to_string(run.status));
  return run;
}

Run playScript(const fs::path& script, int generated, const char* location) {
  const fs::path data = dataFolder("data", true);
  const Run run =
      runToEnd({appProgram(), "--script", script.string()},
               environment({"VELMORTA_DATA_DIR=" + data.string(),
                            "VELMORTA_SERVER_BASE_URL=" + Service::with(generated).baseUrl(),
                            "VELMORTA_LAUNCH_DELAY=0",
                            std::string("VELMORTA_DEFAULT_LOCATION=") + location}));
  return fs::exists(script) ? checked(run, script.filename().string()) : run;
}

// Medians by name, for the ratios of the goals.
std::map<std::string, double>& medians() {
  static std::map<std::string, double> m;
  return m;
}

template <class Measure>
double medianOver(benchmark::State& state, Measure measure) {
  std::vector<double> walls;
  for (auto _ : state) walls.push_back(measure().wall);
  return median(walls);
}

// ---- a one-line script -------------------------------------------------------------------------

void BM_Reference_BareLaunch(benchmark::State& state) {
  const fs::path missing = scratch() / "no-such-script.txt";
  const double wall =
      medianOver(state, [&] { return playScript(missing, 0, kBesideSampleStations); });
  medians()["bare"] = wall;
  state.counters["wall_ms"] = wall * 1e3;
}
BENCHMARK(BM_Reference_BareLaunch)->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_Goal_OneLineScript(benchmark::State& state) {
  const fs::path script = writeFile("one-line.txt", "tab 找桩\n");
  const double wall =
      medianOver(state, [&] { return playScript(script, 0, kBesideSampleStations); });
  state.counters["wall_ms"] = wall * 1e3;
  state.counters["x_bare_launch"] = wall / medians()["bare"];
  state.counters["goal_x"] = 3;
}
BENCHMARK(BM_Goal_OneLineScript)->Iterations(7)->Unit(benchmark::kMillisecond);

// ---- the demo tour -----------------------------------------------------------------------------

void BM_Goal_DemoTour(benchmark::State& state) {
  const fs::path script = fs::path(VELMORTA_RESOURCES_DIR) / "demo" / "session.txt";
  double waits = 0;
  std::ifstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    double seconds = 0;
    if (std::sscanf(line.c_str(), "wait %lf", &seconds) == 1) waits += seconds;
  }
  constexpr double kLaunchPause = 1.0;  // as scripts/play-demo sets it
  const fs::path pictures = scratch() / "pictures";
  fs::create_directories(pictures);
  std::vector<double> ratios, walls, cpus;
  for (auto _ : state) {
    // A first launch against a service fresh from its sample data, as scripts/demo plays it.
    state.PauseTiming();
    const Service service(0);
    const fs::path data = dataFolder("tour-data", false);
    state.ResumeTiming();
    const Run run = runToEnd(
        {appProgram(), "--script", script.string()},
        environment({"VELMORTA_DATA_DIR=" + data.string(),
                     "VELMORTA_SERVER_BASE_URL=" + service.baseUrl(), "VELMORTA_LAUNCH_DELAY=1.0",
                     std::string("VELMORTA_DEFAULT_LOCATION=") + kBesideSampleStations}),
        pictures);
    checked(run, "the demo tour");
    walls.push_back(run.wall);
    cpus.push_back(run.cpu);
    ratios.push_back(run.wall / (waits + kLaunchPause + run.cpu));
  }
  state.counters["wall_s"] = median(walls);
  state.counters["cpu_s"] = median(cpus);
  state.counters["waits_s"] = waits + kLaunchPause;
  state.counters["x_waits_and_cpu"] = median(ratios);
  state.counters["goal_x"] = 1.5;
}
BENCHMARK(BM_Goal_DemoTour)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- the map over a country --------------------------------------------------------------------

std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// The body as the command-line curl fetches it (its 100 KiB buffer), then the plain fill.
void BM_Reference_CurlAndFill(benchmark::State& state) {
  const std::string url = Service::with(kCountry).baseUrl() + "/getStationsListNEWAPP.ajax";
  std::size_t bytes = 0;
  const double wall = medianOver(state, [&] {
    const auto begin = Clock::now();
    std::string body;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 102400L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    if (curl_easy_perform(easy) != CURLE_OK) fail("curl failed");
    curl_easy_cleanup(easy);
    body.reserve(body.size() + simdjson::SIMDJSON_PADDING);
    const auto stations = bench::plainFill(body);
    if (stations.size() < kCountry) fail("short answer");
    bytes = body.size();
    Run run;
    run.wall = std::chrono::duration<double>(Clock::now() - begin).count();
    return run;
  });
  medians()["curl+fill"] = wall;
  state.counters["wall_ms"] = wall * 1e3;
  state.counters["body_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_Reference_CurlAndFill)->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_Goal_MapOverCountry(benchmark::State& state) {
  const fs::path script = writeFile("map.txt", kMapScript);
  std::vector<double> country, sample;
  for (auto _ : state) {
    country.push_back(playScript(script, kCountry, kBesideSampleStations).wall);
    sample.push_back(playScript(script, 0, kBesideSampleStations).wall);
  }
  const double extra = median(country) - median(sample);
  state.counters["country_ms"] = median(country) * 1e3;
  state.counters["sample_ms"] = median(sample) * 1e3;
  state.counters["x_curl_and_fill"] = extra / medians()["curl+fill"];
  state.counters["goal_x"] = 1.2;
}
BENCHMARK(BM_Goal_MapOverCountry)->Iterations(7)->Unit(benchmark::kMillisecond);

// ---- zooming out over the country --------------------------------------------------------------

void BM_Goal_ZoomedOutMemory(benchmark::State& state) {
  // The zoom buttons of the map (its lower right): "−" eleven times to the widest zoom, "+" back.
  std::string zoom = "tab 找桩\n";
  for (int i = 0; i < 11; ++i) zoom += "tap-at 345 589\n";
  for (int i = 0; i < 11; ++i) zoom += "tap-at 345 551\n";
  zoom += "dump\n";
  const fs::path zoomScript = writeFile("zoom.txt", zoom);
  const fs::path stayScript = writeFile("stay.txt", kMapScript);
  std::vector<double> zoomed, stayed;
  for (auto _ : state) {
    zoomed.push_back(playScript(zoomScript, kCountry, kGeneratedCityCentre).peakMiB);
    stayed.push_back(playScript(stayScript, kCountry, kGeneratedCityCentre).peakMiB);
  }
  state.counters["zoomed_MiB"] = median(zoomed);
  state.counters["zoom14_MiB"] = median(stayed);
  state.counters["x_zoom14"] = median(zoomed) / median(stayed);
  state.counters["goal_x"] = 1.2;
}
BENCHMARK(BM_Goal_ZoomedOutMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(scratch(), ignored);
  return 0;
}
