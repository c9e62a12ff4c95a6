/*
 * Debug's static functions turn a text or an exception into a level and a string and pass them to
 * the logger that Logger::InUse() picks at the moment of the call. That logger wraps them in one
 * LogEntry and hands it to its sinks in the order they were added. It shares ownership of the
 * sinks, so one stays usable here after its creator lets go of it.
 */
#include "engine/log/Debug.h"

#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "Info";
    case LogLevel::Warning:
      return "Warning";
    case LogLevel::Error:
      return "Error";
    case LogLevel::Exception:
      return "Exception";
  }
  return "Info";
}

void StderrSink::Write(const LogEntry& entry) {
  // Relies on LogLevel being declared in rising severity: a minimum of Warning drops Info and
  // passes the other three.
  if (entry.level < minLevel_) return;
  std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.level), entry.text.c_str());
}

FileSink::FileSink(const std::filesystem::path& path) : out_(path, std::ios::app | std::ios::binary) {}

void FileSink::Write(const LogEntry& entry) {
  if (!out_) return;
  out_ << '[' << LogLevelName(entry.level) << "] " << entry.text << '\n';
  out_.flush();
}

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.level == level && e.text == text) return true;
  return false;
}

bool CaptureSink::ContainsSubstring(LogLevel level, std::string_view part) const {
  for (const auto& e : entries_)
    if (e.level == level && e.text.find(part) != std::string::npos) return true;
  return false;
}

int CaptureSink::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_)
    if (e.level == level) ++n;
  return n;
}

void Logger::AddSink(std::shared_ptr<ILogSink> sink) {
  // A null sink is dropped here because Write dereferences the list without checking.
  if (sink) sinks_.push_back(std::move(sink));
}

bool Logger::RemoveSink(const ILogSink* sink) {
  for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
    if (it->get() == sink) {
      sinks_.erase(it);
      return true;
    }
  }
  return false;
}

void Logger::ClearSinks() {
  sinks_.clear();
}

void Logger::Write(LogLevel level, std::string text) {
  // A message that a sink logs while it is being written to is dropped, not queued.
  if (writing_) return;
  writing_ = true;
  LogEntry entry{level, std::move(text)};
  // Looping over a copy lets a sink add or remove sinks from inside its Write without invalidating
  // the iteration, and the copied pointers keep a removed sink alive until the loop ends.
  auto snapshot = sinks_;
  for (const auto& s : snapshot) {
    try {
      s->Write(entry);
    } catch (...) {
      // A failing sink must not take the caller down.
    }
  }
  writing_ = false;
}

Logger& Logger::Default() {
  static Logger* logger = [] {
    auto* l = new Logger();  // lives for the whole process
    l->AddSink(std::make_shared<StderrSink>());
    return l;
  }();
  return *logger;
}

Logger& Logger::InUse() {
  Logger* current = Current();
  return current ? *current : Default();
}

void Debug::Log(std::string_view text) {
  Logger::InUse().Write(LogLevel::Info, std::string(text));
}
void Debug::LogWarning(std::string_view text) {
  Logger::InUse().Write(LogLevel::Warning, std::string(text));
}
void Debug::LogError(std::string_view text) {
  Logger::InUse().Write(LogLevel::Error, std::string(text));
}
void Debug::LogException(const std::exception& e) {
  Logger::InUse().Write(LogLevel::Exception, e.what());
}

void Debug::LogException(std::exception_ptr e) {
  // Rethrowing a null exception_ptr is undefined, so null logs nothing.
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    LogException(ex);
  } catch (...) {
    Logger::InUse().Write(LogLevel::Exception, "unknown exception");
  }
}

}  // namespace engine
