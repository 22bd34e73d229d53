#include "platform/sdk/MapServices.h"

namespace sdk {

MapServices& MapServices::shared() {
  static MapServices services;
  return services;
}

void MapServices::reset() {
  shared().forgetKeys();
}

}  // namespace sdk
