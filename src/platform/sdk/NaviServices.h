#pragma once

#include "platform/sdk/VendorServices.h"

namespace sdk {

// The navigation SDK's shared services object: holds the vendor API key. Every key set is recorded.
class NaviServices : public VendorServices {
 public:
  static NaviServices& shared();
  static void reset();

 private:
  NaviServices() = default;
};

}  // namespace sdk
