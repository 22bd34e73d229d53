#include "platform/sdk/VendorServices.h"

#include <cstdint>

namespace sdk {

namespace {

// Shared by every services object, so tests can tell which got its key first.
std::uint64_t apiKeySequence = 0;

}  // namespace

void VendorServices::setApiKey(const std::string& apiKey) {
  apiKey_ = apiKey;
  settings_.push_back({apiKey, ++apiKeySequence});
}

void VendorServices::forgetKeys() {
  apiKey_.clear();
  settings_.clear();
}

}  // namespace sdk
