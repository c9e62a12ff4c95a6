#pragma once
// Preference store on SQLite: one row per key (key, kind, value), WAL journal, every set or
// delete its own transaction, reads from an in-memory cache. A database that cannot be opened or
// fails its integrity check at open is moved aside and a fresh one is made.

#include <filesystem>
#include <functional>
#include <string>

#include "engine/prefs/MemoryPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefs final : public IPrefsStore {
 public:
  explicit SqlitePrefs(std::filesystem::path path);
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override {}

  const std::filesystem::path& Path() const { return path_; }
  bool IsOpen() const { return db_ != nullptr; }
  // Where an unreadable database was moved at open; empty when none was.
  const std::filesystem::path& MovedAsidePath() const { return movedAside_; }

 private:
  bool TryOpen();
  void Close();
  void MoveAside();
  bool Exec(const char* sql);
  bool Upsert(std::string_view key, int kind, const std::function<void(sqlite3_stmt*)>& bindValue);

  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  MemoryPrefs cache_;
};

}  // namespace engine
