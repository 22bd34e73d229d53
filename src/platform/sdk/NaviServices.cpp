/*
 * Keeps one NaviServices built on first use, and hands reset to a ProcessState registrar; reset
 * makes that instance forget its keys.
 */
#include "platform/sdk/NaviServices.h"

#include "platform/foundation/ProcessState.h"

namespace sdk {

NaviServices& NaviServices::shared() {
  static NaviServices services;
  return services;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::StandIns,
                                                    &NaviServices::reset);

void NaviServices::reset() {
  shared().forgetKeys();
}

}  // namespace sdk
