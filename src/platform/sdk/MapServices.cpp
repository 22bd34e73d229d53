#include "platform/sdk/MapServices.h"

namespace sdk {

namespace {
std::uint64_t apiKeySequence = 0;
}  // namespace

std::uint64_t nextApiKeySequence() {
  return ++apiKeySequence;
}

MapServices& MapServices::shared() {
  static MapServices services;
  return services;
}

void MapServices::setApiKey(const std::string& apiKey) {
  apiKey_ = apiKey;
  settings_.push_back({apiKey, nextApiKeySequence()});
}

void MapServices::reset() {
  shared().apiKey_.clear();
  shared().settings_.clear();
}

}  // namespace sdk
