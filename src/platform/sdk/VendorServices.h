#pragma once

#include <string>
#include <vector>

#include "platform/sdk/ApiKeySetting.h"

namespace sdk {

// What the vendor SDKs' shared services objects (map, navigation) have in common: the vendor API
// key, and a record of every key set.
class VendorServices {
 public:
  const std::string& apiKey() const { return apiKey_; }
  // An empty key is kept too (the map then works without the vendor's services).
  void setApiKey(const std::string& apiKey);

  // Records (tests).
  const std::vector<ApiKeySetting>& apiKeySettings() const { return settings_; }

 protected:
  VendorServices() = default;
  // No key and no records, as on a fresh phone.
  void forgetKeys();

 private:
  std::string apiKey_;
  std::vector<ApiKeySetting> settings_;
};

}  // namespace sdk
