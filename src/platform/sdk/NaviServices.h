#pragma once

#include <string>
#include <vector>

#include "platform/sdk/ApiKeySetting.h"

namespace sdk {

// The navigation SDK's shared services object: holds the vendor API key. Every key set is recorded.
class NaviServices {
 public:
  static NaviServices& shared();

  const std::string& apiKey() const { return apiKey_; }
  // An empty key is kept too (the map then works without the vendor's services).
  void setApiKey(const std::string& apiKey);

  // Records (tests).
  const std::vector<ApiKeySetting>& apiKeySettings() const { return settings_; }
  static void reset();

 private:
  NaviServices() = default;
  std::string apiKey_;
  std::vector<ApiKeySetting> settings_;
};

}  // namespace sdk
