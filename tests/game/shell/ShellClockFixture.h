#pragma once
// Installs a headless platform whose clock reads a settable number of microseconds after
// 2025-01-01T00:00:00Z.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/Platform.h"

class ShellClockFixture : public ::testing::Test {
 protected:
  static constexpr std::int64_t k2025Micros = 1735689600000000;

  void SetUp() override {
    platform.clock.elapsedMicros = [this] { return elapsed; };
    engine::platform::Platform::SetCurrent(&platform);
  }
  void TearDown() override { engine::platform::Platform::SetCurrent(nullptr); }

  engine::platform::Platform platform;
  std::int64_t elapsed = 0;
};
