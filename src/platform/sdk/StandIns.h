#pragma once

namespace sdk {

// Puts every stand-in back as a fresh phone has it (between tests): no keys, no records, a
// camera with a torch and no running session, no harness position, WeChat installed as the
// settings say, no payment app in front and no waiting payment.
void resetStandIns();

}  // namespace sdk
