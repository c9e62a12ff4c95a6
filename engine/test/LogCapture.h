#pragma once
// Routes the log into a capture sink while alive, for tests that run without a test engine.

#include <memory>

#include "engine/log/Debug.h"

namespace engine::test {

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<CaptureSink>()) {
    logger_.AddSink(sink_);
    Logger::SetCurrent(&logger_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { Logger::SetCurrent(nullptr); }
  CaptureSink& Sink() { return *sink_; }

 private:
  Logger logger_;
  std::shared_ptr<CaptureSink> sink_;
};

}  // namespace engine::test
