#pragma once
// Preference store on SQLite: one row per key (key, kind, value), reads from an in-memory cache,
// bound parameters only.
//
// Durability: WAL journal with synchronous=NORMAL. A write is committed when it returns; a
// process that dies afterwards (crash, kill -9) loses nothing committed. A power cut or an
// operating-system crash may lose the last commits, never older ones, and never leaves half a
// transaction. A batch is one transaction: all of it is on disk or none of it.
//
// Opening: a file SQLite reports as not a database or damaged, or that fails PRAGMA quick_check,
// is moved aside (with its -wal/-shm) to "<file>.corrupt-<UTC time>" and a fresh store is made.
// Any other refusal (busy or locked past the busy timeout, read-only, cannot open, out of file
// descriptors) leaves the file as it is: one error names the file and SQLite's reason, and this
// store keeps its values in memory only, never touching that file again.
//
// Writing: a write that fails (full disk, I/O error, read-only, busy) keeps the value in memory
// and its key pending; the first failure of each kind is logged with SQLite's reason, and every
// later write and Save() writes the pending keys again, in the same transaction.

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>

#include "engine/prefs/MemoryPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqlitePrefsOptions {
  // How long opening or writing waits for another connection's lock before giving up.
  int busyTimeoutMs = 2000;
};

class SqlitePrefs final : public IPrefsStore {
 public:
  explicit SqlitePrefs(std::filesystem::path path, SqlitePrefsOptions options = {});
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool HoldsString(std::string_view key, std::string_view text) const override { return cache_.HoldsString(key, text); }
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override;
  bool WriteBatch(const PrefsBatch& batch) override;
  // Open, and nothing is pending.
  bool IsHealthy() const override;

  const std::filesystem::path& Path() const { return path_; }
  // False when the file was refused at open: values are kept in memory only.
  bool IsOpen() const { return db_ != nullptr; }
  // Where an unreadable database was moved at open; empty when none was.
  const std::filesystem::path& MovedAsidePath() const { return movedAside_; }
  // Keys whose latest value or deletion has not reached the file (a pending delete-all counts one).
  std::size_t PendingWrites() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }

 private:
  enum class Opened { Yes, Damaged, Refused };
  Opened TryOpen();
  Opened Fail(int rc);
  int LoadAll();
  void Close();
  bool MoveAside();
  int Exec(const char* sql);
  int Put(const PrefsBatch::Entry& entry);
  int PutFromCache(const std::string& key);
  // The pending keys and `entries` in one transaction; on failure every key stays pending.
  bool Commit(const PrefsBatch::Entry* entries, std::size_t count);
  std::string Reason(int rc) const;

  std::filesystem::path path_;
  SqlitePrefsOptions options_;
  std::filesystem::path movedAside_;
  std::string failure_;  // why the last open step failed
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  MemoryPrefs cache_;
  std::set<std::string, std::less<>> pending_;
  bool pendingDeleteAll_ = false;
  std::set<int> loggedFailures_;  // primary result codes logged since the store was last healthy
};

}  // namespace engine
