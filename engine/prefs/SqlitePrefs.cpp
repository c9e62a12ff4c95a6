/*
 * Stores preferences in an SQLite file, with a full copy in memory that answers the reads. Opening
 * checks the file and loads every usable row into the cache; a damaged file is moved aside and
 * replaced, while one that is refused for another reason is left alone. A setter changes the cache
 * first and then calls Commit, which also retries whatever failed before. Failed writes are
 * remembered by key only, so the cache must already hold the new value when Commit runs. With no
 * open database the cache still works, but nothing is written.
 */
#include "engine/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <variant>

#include "engine/log/Debug.h"

namespace engine {

namespace {
// These numbers are saved in the kind column, so changing one would make existing rows read as
// another kind.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// A missing source counts as success, because the side files of a database need not exist.
bool MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::exists(from, ec)) return true;
  std::filesystem::rename(from, to, ec);
  if (ec) Debug::LogError("Could not move " + from.string() + " to " + to.string() + ": " + ec.message());
  return !ec;
}

// The low byte of an extended result code is its primary code: 267 (SQLITE_CORRUPT_VTAB) gives 11,
// SQLITE_CORRUPT, while 266 (SQLITE_IOERR_READ) gives 10 and is not damage. Only damage lets the
// constructor move the file.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}
}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path path, SqlitePrefsOptions options)
    : path_(std::move(path)), options_(options) {
  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  if (ec) {
    Debug::LogError("Preference store " + path_.string() + " cannot be opened: its folder cannot be made (" +
                    ec.message() + "); progress is kept in memory only and cannot be saved");
    return;
  }
  Opened opened = TryOpen();
  if (opened == Opened::Yes) return;
  // Handles and statements may be left from a partial open. They are released before the file is
  // renamed or opened again; failure_ keeps its text.
  Close();
  // The cache is not cleared here, since a read-only file may have filled it with values that can
  // still be shown.
  if (opened == Opened::Refused) {
    Debug::LogError("Preference store " + path_.string() + " cannot be opened: " + failure_ +
                    ". The file is left as it is; progress is kept in memory only and cannot be saved");
    return;
  }
  cache_.DeleteAll();
  // Copied now because a second TryOpen can overwrite failure_.
  const std::string damage = failure_;
  if (!MoveAside()) {
    Debug::LogError("Preference store " + path_.string() + " could not be read (" + damage +
                    ") nor moved aside; progress is kept in memory only and cannot be saved");
    return;
  }
  Debug::LogError("Preference store " + path_.string() + " could not be read (" + damage + "); moved it to " +
                  movedAside_.string() + " and started a fresh one");
  // One retry only: the path is free now, so a second failure means that no file can be made
  // there.
  if (TryOpen() != Opened::Yes) {
    Close();
    cache_.DeleteAll();
    Debug::LogError("Preference store " + path_.string() + " cannot be created: " + failure_ +
                    "; progress is kept in memory only and cannot be saved");
  }
}

SqlitePrefs::~SqlitePrefs() {
  Close();
}

std::string SqlitePrefs::Reason(int rc) const {
  std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (const int sys = db_ ? sqlite3_system_errno(db_) : 0; sys != 0) reason += " (" + std::string(std::strerror(sys)) + ")";
  return reason;
}

// Must run before Close(), as the detailed message comes from the open handle.
SqlitePrefs::Opened SqlitePrefs::Fail(int rc) {
  failure_ = Reason(rc);
  return IsDamage(rc) ? Opened::Damaged : Opened::Refused;
}

int SqlitePrefs::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

// Yes leaves the database open, the cache loaded and both write statements ready. On any other
// result failure_ says why, and the caller has to call Close().
SqlitePrefs::Opened SqlitePrefs::TryOpen() {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  // Set before the first query, so that a file locked by another connection is waited for instead
  // of failing at once.
  sqlite3_busy_timeout(db_, options_.busyTimeoutMs);

  // A file that is not a database, or a damaged one, fails here; so does one that is held.
  sqlite3_stmt* check = nullptr;
  if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) return Fail(rc);
  rc = sqlite3_step(check);
  const char* verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
  // The text belongs to the statement and is gone after finalize, so it is copied first.
  const std::string result = verdict ? verdict : "";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return Fail(rc);
  if (result != "ok") {
    failure_ = "PRAGMA quick_check reports " + result;
    return Opened::Damaged;
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    // Whatever can be read is shown; nothing is ever written.
    if (LoadAll() != SQLITE_DONE) cache_.DeleteAll();
    failure_ = "the file is read-only";
    return Opened::Refused;
  }

  if ((rc = Exec("PRAGMA journal_mode=WAL")) != SQLITE_OK || (rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK ||
      (rc = Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) !=
          SQLITE_OK)
    return Fail(rc);
  if ((rc = LoadAll()) != SQLITE_DONE) {
    cache_.DeleteAll();
    return Fail(rc);
  }
  const char* upsertSql =
      "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
  // Prepared after the table exists, since SQLite resolves table names while preparing. Put reuses
  // both statements for every write.
  if ((rc = sqlite3_prepare_v2(db_, upsertSql, -1, &upsert_, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr)) != SQLITE_OK)
    return Fail(rc);
  return Opened::Yes;
}

// Every row into the cache; SQLITE_DONE when all were read. A number that does not fit its kind
// is left out with an error (the row stays until the key is written again).
int SqlitePrefs::LoadAll() {
  sqlite3_stmt* all = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    // Uses the byte count, so a key with an embedded zero byte is kept whole. The view is valid
    // only until the next step; the cache makes its own copy.
    const std::string_view key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
    const auto unfit = [&] {
      Debug::LogError("Preference store " + path_.string() + ": the stored number of '" + std::string(key) +
                      "' does not fit its kind and is left out");
    };
    switch (sqlite3_column_int(all, 1)) {
      case kInt: {
        // Read as 64 bits so that the range can be checked: 3000000000 is above 2147483647 and is
        // left out instead of being cut down to another number.
        const sqlite3_int64 v = sqlite3_column_int64(all, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
          unfit();
        else
          cache_.SetInt(key, static_cast<int>(v));
        break;
      }
      case kFloat: {
        const double v = sqlite3_column_double(all, 2);
        // A finite double such as 1e39 is beyond FLT_MAX, about 3.4e38, and is left out. Infinity
        // passes, as float can hold it.
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(FLT_MAX))
          unfit();
        else
          cache_.SetFloat(key, static_cast<float>(v));
        break;
      }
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
  return rc;
}

// Statements are finalized before their connection is closed. Null handles are accepted and the
// pointers are cleared, so the destructor may call this again after the constructor did.
void SqlitePrefs::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = delete_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqlitePrefs::MoveAside() {
  std::filesystem::path target = path_.string() + ".corrupt-" + UtcStamp();
  // The stamp has a resolution of one second, so a number is added until the name is free, and an
  // earlier damaged copy is not overwritten.
  for (int n = 1; std::filesystem::exists(target); ++n)
    target = path_.string() + ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
  if (!MoveFile(path_, target)) return false;
  movedAside_ = target;
  // The side files follow the main file under its new name; a leftover "-wal" must not sit beside
  // the fresh database. A failure here is logged but does not stop the fresh start.
  MoveFile(path_.string() + "-wal", target.string() + "-wal");
  MoveFile(path_.string() + "-shm", target.string() + "-shm");
  return true;
}

// Key and text are bound without copies: the statement is stepped and reset before they go.
int SqlitePrefs::Put(const PrefsBatch::Entry& entry) {
  const std::string& key = entry.key;
  // An entry without a value deletes its row; only the upsert has parameters 2 and 3.
  sqlite3_stmt* st = entry.value ? upsert_ : delete_;
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (entry.value) {
    if (const auto* s = std::get_if<std::string>(&*entry.value)) {
      sqlite3_bind_int(st, 2, kString);
      sqlite3_bind_text(st, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    } else if (const auto* i = std::get_if<int>(&*entry.value)) {
      sqlite3_bind_int(st, 2, kInt);
      sqlite3_bind_int(st, 3, *i);
    } else {
      sqlite3_bind_int(st, 2, kFloat);
      sqlite3_bind_double(st, 3, static_cast<double>(std::get<float>(*entry.value)));
    }
  }
  const int rc = sqlite3_step(st);
  // Reset makes the statement ready for the next entry, and clearing drops the pointers into this
  // entry's strings. The result was saved first.
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Writes the key's present state rather than the one that failed: if 1 and then 2 could not be
// stored, the retry writes 2, and a key since deleted is deleted from the file.
int SqlitePrefs::PutFromCache(const std::string& key) {
  const PrefsValue* value = cache_.Find(key);
  return Put({key, value ? std::optional<PrefsValue>(*value) : std::nullopt});
}

// Writes the remembered failures and then the new entries, all or none. False means that the new
// keys were added to the pending ones, or that there is no database.
bool SqlitePrefs::Commit(const PrefsBatch::Entry* entries, std::size_t count) {
  if (!db_) return false;  // refused at open: said once then
  const std::size_t writes = PendingWrites() + count;
  if (writes == 0) return true;
  // A single statement is atomic by itself in SQLite; two or more need an explicit transaction.
  // IMMEDIATE takes the write lock at the start, so a competing writer is met before any row is
  // changed.
  const bool transaction = writes > 1;
  int rc = transaction ? Exec("BEGIN IMMEDIATE") : SQLITE_OK;
  // The order matters: pending keys were written after the pending DeleteAll, so clearing the
  // table later would lose them. New entries come last because they are the newest.
  if (rc == SQLITE_OK && pendingDeleteAll_) rc = Exec("DELETE FROM prefs");
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) rc = PutFromCache(*it);
  for (std::size_t i = 0; rc == SQLITE_OK && i < count; ++i) rc = Put(entries[i]);
  if (rc == SQLITE_OK && transaction) rc = Exec("COMMIT");
  if (rc == SQLITE_OK) {
    pending_.clear();
    pendingDeleteAll_ = false;
    if (!loggedFailures_.empty()) {
      loggedFailures_.clear();
      Debug::Log("Preference store " + path_.string() + ": the writes that failed have reached the file");
    }
    return true;
  }
  // Taken before ROLLBACK, which would replace the connection's error message.
  const std::string reason = Reason(rc);
  // SQLite ends the transaction itself on some errors, and a failed BEGIN never starts one;
  // autocommit is off only while one is still open.
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  for (std::size_t i = 0; i < count; ++i) pending_.insert(entries[i].key);
  // Each primary error code is logged once until a commit succeeds, so a full disk does not log an
  // error for every write.
  if (loggedFailures_.insert(rc & 0xff).second)
    Debug::LogError("Preference store " + path_.string() + ": a write failed: " + reason +
                    ". The values are kept in memory and written again at the next save");
  return false;
}

// False for a store that could not be opened, even if nothing was ever written to it.
bool SqlitePrefs::IsHealthy() const {
  return db_ && PendingWrites() == 0;
}

// Reads use the cache alone, so a value whose write failed is still returned.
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

// The cache is updated first so that a failed commit can be retried from it; the other setters and
// DeleteKey keep the same order.
void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
  cache_.SetString(key, value);
  const PrefsBatch::Entry entry{std::string(key), PrefsValue(std::string(value))};
  Commit(&entry, 1);
}
void SqlitePrefs::SetInt(std::string_view key, int value) {
  cache_.SetInt(key, value);
  const PrefsBatch::Entry entry{std::string(key), PrefsValue(value)};
  Commit(&entry, 1);
}
void SqlitePrefs::SetFloat(std::string_view key, float value) {
  cache_.SetFloat(key, value);
  const PrefsBatch::Entry entry{std::string(key), PrefsValue(value)};
  Commit(&entry, 1);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  const PrefsBatch::Entry entry{std::string(key), std::nullopt};
  Commit(&entry, 1);
}

void SqlitePrefs::DeleteAll() {
  cache_.DeleteAll();
  // Older failed writes are dropped, as the wipe replaces them. The flag stays set until a commit
  // succeeds, so a failed wipe is retried before any later key.
  pending_.clear();
  pendingDeleteAll_ = true;
  Commit(nullptr, 0);
}

void SqlitePrefs::Save() {
  // No new entries: only earlier failures are written, and with none pending the file is not
  // touched.
  Commit(nullptr, 0);
}

bool SqlitePrefs::WriteBatch(const PrefsBatch& batch) {
  // The cache keeps the whole batch even if the commit fails. A key that occurs twice ends with
  // its later value, both here and in the file.
  for (const PrefsBatch::Entry& e : batch.Entries()) ApplyPrefsWrite(cache_, e);
  return Commit(batch.Entries().data(), batch.Entries().size());
}

}  // namespace engine
