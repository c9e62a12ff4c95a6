#pragma once
// Log facade: levels, sinks and the capture sink used by tests.

#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/CurrentOf.h"
#include "engine/log/Format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;  // UTF-8, kept byte for byte
};

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// Writes "[Level] text" lines to standard error.
class StderrSink final : public ILogSink {
 public:
  explicit StderrSink(LogLevel minLevel = LogLevel::Info) : minLevel_(minLevel) {}
  void Write(const LogEntry& entry) override;
  void SetMinLevel(LogLevel level) { minLevel_ = level; }

 private:
  LogLevel minLevel_;
};

// Appends "[Level] text" lines to a file.
class FileSink final : public ILogSink {
 public:
  explicit FileSink(const std::filesystem::path& path);
  void Write(const LogEntry& entry) override;
  bool IsOpen() const { return out_.is_open(); }

 private:
  std::ofstream out_;
};

// Keeps every entry in memory; tests assert logged texts through it.
class CaptureSink final : public ILogSink {
 public:
  void Write(const LogEntry& entry) override { entries_.push_back(entry); }
  const std::vector<LogEntry>& Entries() const { return entries_; }
  // An entry of that level whose text equals `text` exactly.
  bool Contains(LogLevel level, std::string_view text) const;
  // An entry of that level whose text contains `part`.
  bool ContainsSubstring(LogLevel level, std::string_view part) const;
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
};

// The sinks of one engine. `Current()` is the one the facade writes to; while none is installed
// the facade writes to a process-wide logger with a standard-error sink (Default()).
class Logger : public CurrentOf<Logger> {
 public:
  Logger() = default;
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  void AddSink(std::shared_ptr<ILogSink> sink);
  bool RemoveSink(const ILogSink* sink);
  void ClearSinks();
  void Write(LogLevel level, std::string text);

  // Where the facade writes: Current(), else Default().
  static Logger& InUse();
  static Logger& Default();

 private:
  std::vector<std::shared_ptr<ILogSink>> sinks_;
  bool writing_ = false;  // a sink that logs does not recurse
};

struct Debug {
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  // Logs the exception's text at level Exception.
  static void LogException(const std::exception& e);
  static void LogException(std::exception_ptr e);

  // Format(format, args...) then log; a bad format throws FormatError.
  template <class... A>
  static void LogFormat(std::string_view format, const A&... args) {
    Log(Format(format, args...));
  }
  template <class... A>
  static void LogWarningFormat(std::string_view format, const A&... args) {
    LogWarning(Format(format, args...));
  }
  template <class... A>
  static void LogErrorFormat(std::string_view format, const A&... args) {
    LogError(Format(format, args...));
  }
};

}  // namespace engine
