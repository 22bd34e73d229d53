#include "LocalService.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "Service.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"

namespace bench {
namespace {

[[noreturn]] void fail(const std::string& why) {
  std::cerr << "bench: " << why << "\n";
  std::abort();
}

}  // namespace

LocalService::LocalService(std::size_t generated) : generated_(generated) {
  // mkdtemp replaces the XXXXXX in place, which is why a writable std::string is used and read
  // back afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "velmorta-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) fail("no data folder");
  dataDir_ = pattern;

  velmorta::standin::Service::Options options;
  options.dataFolder = std::string(VELMORTA_RESOURCES_DIR) + "/sample";
  options.generatedStations = generated;
  std::string error;
  service_ = velmorta::standin::Service::create(std::move(options), error);
  if (!service_) fail(error);
  // Port 0 lets the service pick a free port; a non-positive result means it is not listening.
  const int port = service_->start(0);
  if (port <= 0) fail("the stand-in service does not listen");
  baseUrl_ = "http://127.0.0.1:" + std::to_string(port) + "/bapp";

  foundation::Settings settings;
  settings.dataDir = dataDir_;
  settings.resourcesDir = VELMORTA_RESOURCES_DIR;
  settings.serverBaseUrl = baseUrl_;
  settings.launchDelay = 0;
  foundation::Settings::setCurrent(settings);
  foundation::UserDefaults::standard().load(dataDir_);
}

LocalService::~LocalService() {
  service_->stop();
  std::filesystem::remove_all(dataDir_);
}

}  // namespace bench
