/*
 * Gives one process-wide MapServices, made on first use, and registers reset with ProcessState at
 * the StandIns stage, which calls forgetKeys on it.
 */
#include "platform/sdk/MapServices.h"

#include "platform/foundation/ProcessState.h"

namespace sdk {

MapServices& MapServices::shared() {
  static MapServices services;
  return services;
}

const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::StandIns,
                                                    &MapServices::reset);

void MapServices::reset() {
  shared().forgetKeys();
}

}  // namespace sdk
