/*
 * Checks that the static Debug calls reach the sinks of the current Logger with the right level
 * and unchanged text. The fixture makes its own logger current and attaches a capturing sink; each
 * test logs through Debug and then reads what the capture holds, also when another sink throws or
 * logs in turn.
 */
#include "engine/log/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

struct ThrowingSink : ILogSink {
  void Write(const LogEntry&) override { throw std::runtime_error("sink down"); }
};

struct LoggingSink : ILogSink {
  int calls = 0;
  void Write(const LogEntry&) override {
    ++calls;
    // If this nested message were delivered back to this sink, calls would go past 1.
    Debug::Log("from inside a sink");
  }
};

class DebugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logger.AddSink(capture);
    Logger::SetCurrent(&logger);
  }
  // The current logger is set by pointer to a fixture member, so it is cleared before the fixture
  // is destroyed.
  void TearDown() override { Logger::SetCurrent(nullptr); }
  Logger logger;
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
};

TEST_F(DebugTest, LevelsAndTextsReachTheSinkByteForByte) {
  Debug::Log("info");
  Debug::LogWarning("warn");
  Debug::LogError("Resources 文件内容为空或X路径错误!");
  Debug::LogException(std::runtime_error("boom"));
  ASSERT_EQ(capture->Entries().size(), 4u);
  EXPECT_TRUE(capture->Contains(LogLevel::Info, "info"));
  EXPECT_TRUE(capture->Contains(LogLevel::Warning, "warn"));
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Resources 文件内容为空或X路径错误!"));
  EXPECT_TRUE(capture->Contains(LogLevel::Exception, "boom"));
  EXPECT_FALSE(capture->Contains(LogLevel::Error, "warn"));
  EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "文件内容"));
  EXPECT_EQ(capture->Count(LogLevel::Error), 1);
}

TEST_F(DebugTest, ExceptionPointerOfAnyKindIsLogged) {
  Debug::LogException(std::make_exception_ptr(std::logic_error("bad state")));
  Debug::LogException(std::make_exception_ptr(42));
  // A thrown int has no message and still makes an entry, but an empty pointer makes none: three
  // calls, two entries.
  Debug::LogException(std::exception_ptr{});
  EXPECT_TRUE(capture->Contains(LogLevel::Exception, "bad state"));
  EXPECT_EQ(capture->Count(LogLevel::Exception), 2);
}

TEST_F(DebugTest, FailingOrReentrantSinksDoNotBreakLogging) {
  logger.AddSink(std::make_shared<ThrowingSink>());
  auto reentrant = std::make_shared<LoggingSink>();
  logger.AddSink(reentrant);
  Debug::Log("once");
  EXPECT_EQ(reentrant->calls, 1);
  // The capture holds only "once": the message logged inside the sink is not delivered to it
  // either.
  EXPECT_EQ(capture->Entries().size(), 1u);
  EXPECT_TRUE(logger.RemoveSink(reentrant.get()));
  EXPECT_FALSE(logger.RemoveSink(reentrant.get()));
}

}  // namespace
}  // namespace engine
