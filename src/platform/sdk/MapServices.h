#pragma once

#include "platform/sdk/VendorServices.h"

namespace sdk {

// The map SDK's shared services object: holds the vendor API key. Every key set is recorded.
class MapServices : public VendorServices {
 public:
  static MapServices& shared();
  static void reset();

 private:
  MapServices() = default;
};

}  // namespace sdk
