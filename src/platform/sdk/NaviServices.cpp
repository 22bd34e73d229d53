#include "platform/sdk/NaviServices.h"

namespace sdk {

NaviServices& NaviServices::shared() {
  static NaviServices services;
  return services;
}

void NaviServices::reset() {
  shared().forgetKeys();
}

}  // namespace sdk
