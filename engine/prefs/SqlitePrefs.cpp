#include "engine/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <system_error>

#include "engine/log/Debug.h"

namespace engine {

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::exists(from, ec)) return;
  std::filesystem::rename(from, to, ec);
  if (ec) Debug::LogError("Could not move " + from.string() + " to " + to.string() + ": " + ec.message());
}
}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  if (TryOpen()) return;
  Close();
  MoveAside();
  if (!TryOpen()) {
    Close();
    Debug::LogError("Preference store " + path_.string() + " cannot be created; values are kept in memory only");
  }
}

SqlitePrefs::~SqlitePrefs() {
  Close();
}

bool SqlitePrefs::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlitePrefs::TryOpen() {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 2000);

  // Integrity check first: a file that is not a database fails here.
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(check) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return false;

  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") ||
      !Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"))
    return false;

  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    std::string_view key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                         static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
    switch (sqlite3_column_int(all, 1)) {
      case kInt:
        cache_.SetInt(key, sqlite3_column_int(all, 2));
        break;
      case kFloat:
        cache_.SetFloat(key, static_cast<float>(sqlite3_column_double(all, 2)));
        break;
      case kString: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
        cache_.SetString(key,
                         std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 2))));
        break;
      }
      default:
        break;  // a kind this build does not know is left alone
    }
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) {
    cache_.DeleteAll();
    return false;
  }

  const char* upsertSql =
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
  return sqlite3_prepare_v2(db_, upsertSql, -1, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK;
}

void SqlitePrefs::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = delete_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePrefs::MoveAside() {
  std::filesystem::path target = path_.string() + ".corrupt-" + UtcStamp();
  for (int n = 1; std::filesystem::exists(target); ++n)
    target = path_.string() + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
  MoveFile(path_, target);
  MoveFile(path_.string() + "-wal", target.string() + "-wal");
  MoveFile(path_.string() + "-shm", target.string() + "-shm");
  movedAside_ = target;
  Debug::LogError("Preference store " + path_.string() + " could not be read; moved it to " + target.string() +
                  " and started a fresh one");
}

bool SqlitePrefs::Upsert(std::string_view key, int kind, const std::function<void(sqlite3_stmt*)>& bindValue) {
  if (!db_) return false;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, kind);
  bindValue(upsert_);
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  if (rc != SQLITE_DONE) {
    Debug::LogError("Preference write of '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

std::string SqlitePrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  return cache_.GetString(key, defaultValue);
}
int SqlitePrefs::GetInt(std::string_view key, int defaultValue) const {
  return cache_.GetInt(key, defaultValue);
}
float SqlitePrefs::GetFloat(std::string_view key, float defaultValue) const {
  return cache_.GetFloat(key, defaultValue);
}
bool SqlitePrefs::HasKey(std::string_view key) const {
  return cache_.HasKey(key);
}

// Key and value are bound without copies: the statement is stepped and reset before they go.
void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
  Upsert(key, kString, [value](sqlite3_stmt* st) {
    sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  });
  cache_.SetString(key, value);
}
void SqlitePrefs::SetInt(std::string_view key, int value) {
  Upsert(key, kInt, [value](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); });
  cache_.SetInt(key, value);
}
void SqlitePrefs::SetFloat(std::string_view key, float value) {
  Upsert(key, kFloat, [value](sqlite3_stmt* st) { sqlite3_bind_double(st, 3, static_cast<double>(value)); });
  cache_.SetFloat(key, value);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  if (!db_) return;
  sqlite3_reset(delete_);
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(delete_);
  sqlite3_reset(delete_);
  if (rc != SQLITE_DONE)
    Debug::LogError("Preference delete of '" + std::string(key) + "' failed: " + sqlite3_errmsg(db_));
}

void SqlitePrefs::DeleteAll() {
  cache_.DeleteAll();
  if (db_ && !Exec("DELETE FROM prefs"))
    Debug::LogError(std::string("Preference delete-all failed: ") + sqlite3_errmsg(db_));
}

}  // namespace engine
