#include "platform/sdk/StandIns.h"

#include "platform/foundation/ProcessState.h"

namespace sdk {

// Each stand-in joins the process state in its own file, so none is left out here.
void resetStandIns() {
  foundation::ProcessState::shared().reset(foundation::ProcessState::Stage::StandIns);
}

}  // namespace sdk
