#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace foundation {

// The main run loop on a manual clock, emptied before and after each test.
class ManualLoopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.setClock(std::make_shared<ManualClock>());
    loop.reset();
  }
  void TearDown() override {
    loop.reset();
    loop.setClock(std::make_shared<RealClock>());
  }

  RunLoop& loop = RunLoop::main();
};

}  // namespace foundation
