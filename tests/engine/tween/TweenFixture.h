#pragma once
// Drives a tween manager directly, one call per frame, with the log captured.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/tween/TweenApi.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween::testing {

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    logger.AddSink(capture);
    Logger::SetCurrent(&logger);
    TweenManager::SetCurrent(&manager);
  }
  void TearDown() override {
    TweenManager::SetCurrent(nullptr);
    Logger::SetCurrent(nullptr);
  }

  // One frame's tween phase: scaled and unscaled deltas in microseconds.
  void Step(std::int64_t scaled, std::int64_t unscaled) { manager.Update(scaled, unscaled); }
  void Step(std::int64_t micros = 16'667) { Step(micros, micros); }
  void Steps(int frames, std::int64_t micros) {
    for (int i = 0; i < frames; ++i) Step(micros);
  }

  // A float tween of `x` and a trace of its callbacks ("S", "U", "SC", "C" with a prefix).
  Tween FloatTo(float& x, float end, float seconds) {
    return To([&x] { return x; }, [&x](float v) { x = v; }, end, seconds);
  }
  void Record(Tween& t, const std::string& prefix = "") {
    t.OnStart([this, prefix] { trace.push_back(prefix + "S"); })
        .OnUpdate([this, prefix] { trace.push_back(prefix + "U"); })
        .OnStepComplete([this, prefix] { trace.push_back(prefix + "SC"); })
        .OnComplete([this, prefix] { trace.push_back(prefix + "C"); });
  }
  std::function<void()> Mark(const std::string& text) {
    return [this, text] { trace.push_back(text); };
  }

  Logger logger;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  std::vector<std::string> trace;
  TweenManager manager;
};

using Trace = std::vector<std::string>;

}  // namespace engine::tween::testing
