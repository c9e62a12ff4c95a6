// One preference write against a bare prepared-statement upsert on the same kind of database.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/SqlitePrefs.h"

namespace {

// Times a string write through SqlitePrefs and an upsert issued straight to SQLite, each on its
// own database in a per-process temporary directory. BenchDb deletes the database together with
// its -wal and -shm side files, so that a run starts empty and no stale log is left beside the new
// file. Both loops cycle through 64 keys with a 200-character value, so keys repeat from the 65th
// write on.
std::filesystem::path BenchDb(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("hexbench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto p = dir / name;
  std::filesystem::remove(p);
  std::filesystem::remove(p.string() + "-wal");
  std::filesystem::remove(p.string() + "-shm");
  return p;
}

void BM_PrefsSetString(benchmark::State& state) {
  engine::SqlitePrefs prefs(BenchDb("store.db"));
  const std::string value(200, 'v');
  int i = 0;
  for (auto _ : state) prefs.SetString("key" + std::to_string(i++ % 64), value);
}
BENCHMARK(BM_PrefsSetString);

void BM_BareUpsert(benchmark::State& state) {
  const auto path = BenchDb("bare.db");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  // In WAL mode this setting makes SQLite sync at checkpoints and not at each commit, which
  // matters here because every upsert below commits on its own.
  sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &st, nullptr);
  const std::string value(200, 'v');
  int i = 0;
  for (auto _ : state) {
    const std::string key = "key" + std::to_string(i++ % 64);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, 2);
    sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    // A stepped statement must be reset before it can be bound again.
    sqlite3_reset(st);
  }
  // Must come before the close, which refuses while a statement is still open.
  sqlite3_finalize(st);
  sqlite3_close(db);
}
BENCHMARK(BM_BareUpsert);

}  // namespace
