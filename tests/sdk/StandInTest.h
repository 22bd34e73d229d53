#pragma once

#include <gtest/gtest.h>

#include "platform/sdk/StandIns.h"
#include "support/AppHarness.h"

// A clean phone for each test: the harness's manual clock, settings and platform state, and the
// SDK stand-ins as new.
class StandInTest : public ::testing::Test {
 protected:
  StandInTest() { sdk::resetStandIns(); }
  ~StandInTest() override { sdk::resetStandIns(); }

  AppHarness harness_;
};
