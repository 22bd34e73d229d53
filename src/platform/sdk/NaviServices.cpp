#include "platform/sdk/NaviServices.h"

namespace sdk {

NaviServices& NaviServices::shared() {
  static NaviServices services;
  return services;
}

void NaviServices::setApiKey(const std::string& apiKey) {
  apiKey_ = apiKey;
  settings_.push_back({apiKey, nextApiKeySequence()});
}

void NaviServices::reset() {
  shared().apiKey_.clear();
  shared().settings_.clear();
}

}  // namespace sdk
