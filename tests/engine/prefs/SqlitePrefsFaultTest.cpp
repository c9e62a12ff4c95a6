// The preference store under the faults a phone meets: another process holding the file, too few
// file descriptors, a read-only folder or file, a full disk. Each case runs in a forked child (the
// limits and the user change stay there) and reports what it saw as one JSON line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "engine/json/Json.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/test/ChildProcess.h"
#include "engine/test/LogCapture.h"
#include "engine/test/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;

using TempDir = test::TempFolder;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Files next to the store whose name says it was moved aside.
int MovedAsideFiles(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
  return n;
}

json::Json ParseReport(const std::string& line) {
  try {
    return json::Parse(line);
  } catch (const json::Error&) {
    return json::Json{{"unreadable report", line}};
  }
}

// A store with a few values, closed cleanly (no -wal left).
void MakeStore(const fs::path& db) {
  SqlitePrefs p(db);
  ASSERT_TRUE(p.IsHealthy());
  for (int i = 0; i < 20; ++i) p.SetString("k" + std::to_string(i), std::string(300, static_cast<char>('a' + i)));
  p.SetInt("level", 9);
}

// Runs `fn` as user nobody (root ignores permission bits); false when that cannot be done here.
bool DropRoot() {
  if (::geteuid() != 0) return true;
  return ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

// True when `dir` really refuses a new file for this process.
bool FolderRefusesWrites(const fs::path& dir) {
  const fs::path probe = dir / "probe";
  std::ofstream out(probe);
  if (!out) return true;
  out.close();
  std::error_code ec;
  fs::remove(probe, ec);
  return false;
}

// ------------------------------------------------------------------------------------------
// Open refused: the file stays byte for byte, one error names it and SQLite's reason, writes
// live in memory and are never reported saved.

struct Refusal {
  const char* name;
  // Makes the fault in the child before the store opens; gives a reason when it cannot be made.
  std::function<std::optional<std::string>(const fs::path& dir, ChildProcess& child)> make;
  const char* reason;  // part of the logged error
  bool valuesShown;    // the stored values can still be read
  std::function<void()> afterOpen = [] {};  // ends the fault once the store is made, where it can end
};

void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

std::optional<std::string> HoldExclusively(const fs::path& dir, ChildProcess&) {
  sqlite3* other = nullptr;  // left open: the child ends holding it
  sqlite3_open((dir / "prefs.db").c_str(), &other);
  if (sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) != SQLITE_OK)
    return std::string("the lock could not be taken: ") + sqlite3_errmsg(other);
  return std::nullopt;
}

rlimit g_descriptors{};  // the limit before FewDescriptors lowered it (child only)

std::function<std::optional<std::string>(const fs::path&, ChildProcess&)> FewDescriptors(int spare) {
  return [spare](const fs::path&, ChildProcess& child) -> std::optional<std::string> {
    child.KeepOnlyReportPipe();
    ::getrlimit(RLIMIT_NOFILE, &g_descriptors);
    rlimit limit = g_descriptors;
    limit.rlim_cur = static_cast<rlim_t>(3 + spare);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("RLIMIT_NOFILE cannot be lowered");
    return std::nullopt;
  };
}

// Descriptors come back (the sanitizers need a few of their own): the store still never opens.
void MoreDescriptors() {
  ::setrlimit(RLIMIT_NOFILE, &g_descriptors);
}

std::function<std::optional<std::string>(const fs::path&, ChildProcess&)> ReadOnly(bool folderToo) {
  return [folderToo](const fs::path& dir, ChildProcess&) -> std::optional<std::string> {
    fs::permissions(dir / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, folderToo ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec
                                   : fs::perms::all);
    if (!DropRoot()) return std::string("running as root without the right to become another user");
    if (folderToo && !FolderRefusesWrites(dir)) return std::string("the folder stays writable for this process");
    return std::nullopt;
  };
}

class SqlitePrefsRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(SqlitePrefsRefusalTest, FileLeftAsItIsAndNothingReportedSaved) {
  TempDir dir("prefs-fault-" + std::string(GetParam().name));
  const fs::path db = dir.Path() / "prefs.db";
  MakeStore(db);
  const std::string before = Bytes(db);
  ASSERT_FALSE(before.empty());

  ChildProcess child([&](ChildProcess& self) {
    json::Json r;
    test::LogCapture log;
    {
      // The same paths once before the fault, so that the sanitizers' checks need no descriptor
      // of their own while it lasts.
      Debug::LogError("warm-up");
      SqlitePrefs warm(dir.Path() / "warm" / "prefs.db");
    }
    log.Sink().Clear();
    if (auto skip = GetParam().make(dir.Path(), self)) {
      self.Report(json::WriteCompact(json::Json{{"skip", *skip}}));
      return;
    }
    {
      SqlitePrefs p(db, {.busyTimeoutMs = 100});
      GetParam().afterOpen();
      r["open"] = p.IsOpen();
      r["level"] = p.GetInt("level", -1);
      p.SetString("late", "kept in memory");
      PrefsBatch batch;
      batch.SetInt("level", 10);
      r["batchSaved"] = p.WriteBatch(batch);
      p.Save();
      r["healthy"] = p.IsHealthy();
      r["late"] = p.GetString("late");
      r["levelAfter"] = p.GetInt("level");
      r["errors"] = log.Sink().Count(LogLevel::Error);
      r["error"] = log.Sink().Entries().empty() ? "" : log.Sink().Entries().front().text;
    }  // closed before the child ends
    self.Report(json::WriteCompact(r));
  });
  const json::Json r = ParseReport(child.NextLine().value_or("{}"));
  EXPECT_EQ(child.Wait(), 0);
  if (r.contains("skip")) GTEST_SKIP() << GetParam().name << ": " << r["skip"].get<std::string>();

  EXPECT_EQ(Bytes(db), before) << "the store's file was changed";
  EXPECT_EQ(MovedAsideFiles(dir.Path()), 0);
  EXPECT_EQ(r.value("open", true), false);
  EXPECT_EQ(r.value("errors", 0), 1) << r.dump();
  const std::string error = r.value("error", "");
  EXPECT_NE(error.find(db.string()), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_EQ(r.value("level", 0), GetParam().valuesShown ? 9 : -1);
  EXPECT_EQ(r.value("batchSaved", true), false);
  EXPECT_EQ(r.value("healthy", true), false);
  EXPECT_EQ(r.value("late", ""), "kept in memory");
  EXPECT_EQ(r.value("levelAfter", 0), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SqlitePrefsRefusalTest,
    ::testing::Values(Refusal{"HeldByAnExclusiveLock", HoldExclusively, "database is locked", false},
                      Refusal{"NoDescriptorForTheFile", FewDescriptors(0), "Too many open files", false, MoreDescriptors},
                      Refusal{"NoDescriptorForTheJournal", FewDescriptors(1), "Too many open files", false, MoreDescriptors},
                      Refusal{"NoDescriptorForTheIndex", FewDescriptors(2), "Too many open files", false, MoreDescriptors},
                      Refusal{"ReadOnlyFolderAndFile", ReadOnly(true), "readonly", false},
                      Refusal{"ReadOnlyFile", ReadOnly(false), "read-only", true}),
    [](const auto& c) { return std::string(c.param.name); });

// ------------------------------------------------------------------------------------------
// Writes that fail mid-save: never reported saved, kept pending, made good once the fault ends.

struct Blockage {
  const char* name;
  // In the child, with the store open: starts and ends the fault.
  std::function<void(const fs::path& db)> block;
  std::function<void()> unblock;
  const char* reason;  // part of the logged error
  bool endsFault;      // the fault ends before the child dies
};

void PrintTo(const Blockage& c, std::ostream* os) {
  *os << c.name;
}

// A file-size limit at the journal's present size: the next commit cannot be appended.
void FillDisk(const fs::path& db) {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(fs::file_size(db.string() + "-wal"));
  ::setrlimit(RLIMIT_FSIZE, &limit);
}
void FreeDisk() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

sqlite3* g_writer = nullptr;  // another connection holding the write lock (child only)
void HoldWriteLock(const fs::path& db) {
  sqlite3_open(db.c_str(), &g_writer);
  sqlite3_exec(g_writer, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
}
void ReleaseWriteLock() {
  sqlite3_exec(g_writer, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(g_writer);
}

class SqlitePrefsWriteFailureTest : public ::testing::TestWithParam<Blockage> {};

std::string Value(int round, int i) {
  return std::to_string(round) + ":" + std::string(2000 + i, static_cast<char>('a' + i));
}

TEST_P(SqlitePrefsWriteFailureTest, NothingReportedSavedThatIsNotOnDisk) {
  const Blockage& c = GetParam();
  TempDir dir("prefs-fault-" + std::string(c.name));
  const fs::path db = dir.Path() / "prefs.db";
  constexpr int kKeys = 5;

  ChildProcess child([&](ChildProcess& self) {
    json::Json r;
    test::LogCapture log;
    auto* p = new SqlitePrefs(db, {.busyTimeoutMs = 50});  // never closed: the child dies with it
    r["first"] = json::Json::array();
    for (int i = 0; i < kKeys; ++i) {
      PrefsBatch b;
      b.SetString("k" + std::to_string(i), Value(1, i));
      r["first"].push_back(p->WriteBatch(b));
    }
    c.block(db);
    r["second"] = json::Json::array();
    for (int i = 0; i < kKeys; ++i) {
      PrefsBatch b;
      b.SetString("k" + std::to_string(i), Value(2, i));
      b.SetInt("round", 2);
      r["second"].push_back(p->WriteBatch(b));
    }
    r["healthyWhileBlocked"] = p->IsHealthy();
    r["pending"] = p->PendingWrites();
    r["readBack"] = p->GetString("k0") == Value(2, 0);
    r["errors"] = log.Sink().Count(LogLevel::Error);
    r["error"] = log.Sink().Entries().empty() ? "" : log.Sink().Entries().front().text;
    if (c.endsFault) {
      c.unblock();
      p->Save();
      r["healthyAfter"] = p->IsHealthy();
      r["madeGood"] = log.Sink().ContainsSubstring(LogLevel::Info, "the writes that failed have reached the file");
    }
    self.Report(json::WriteCompact(r));
  });
  const json::Json r = ParseReport(child.NextLine().value_or("{}"));
  EXPECT_EQ(child.Wait(), 0);

  EXPECT_EQ(r.value("first", json::Json()), json::Json::array({true, true, true, true, true})) << r.dump();
  EXPECT_EQ(r.value("second", json::Json()), json::Json::array({false, false, false, false, false})) << r.dump();
  EXPECT_EQ(r.value("healthyWhileBlocked", true), false);
  EXPECT_EQ(r.value("pending", 0), kKeys + 1);
  EXPECT_EQ(r.value("readBack", false), true);  // the game runs on with the new values
  EXPECT_EQ(r.value("errors", 0), 1) << "the first failure of a kind is logged, once";
  EXPECT_NE(r.value("error", "").find(c.reason), std::string::npos) << r.value("error", "");
  if (c.endsFault) {
    EXPECT_EQ(r.value("healthyAfter", false), true);
    EXPECT_EQ(r.value("madeGood", false), true);
  }

  // What the file holds after the child died without closing the store.
  SqlitePrefs reopened(db);
  ASSERT_TRUE(reopened.IsHealthy());
  const int round = c.endsFault ? 2 : 1;
  for (int i = 0; i < kKeys; ++i) EXPECT_EQ(reopened.GetString("k" + std::to_string(i)), Value(round, i)) << i;
  EXPECT_EQ(reopened.GetInt("round", 1), round);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SqlitePrefsWriteFailureTest,
    ::testing::Values(Blockage{"DiskFullThenFreed", FillDisk, FreeDisk, "disk I/O error", true},
                      Blockage{"DiskFullUntilTheEnd", FillDisk, FreeDisk, "disk I/O error", false},
                      Blockage{"WriteLockHeldThenReleased", HoldWriteLock, ReleaseWriteLock, "database is locked", true},
                      Blockage{"WriteLockHeldUntilTheEnd", HoldWriteLock, ReleaseWriteLock, "database is locked", false}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace engine
