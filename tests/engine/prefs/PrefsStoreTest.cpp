/*
 * Checks the stores for small settings: typed values, their defaults, and what is left of them
 * after trouble. One group of tests runs on both the memory and the SQLite backend and fixes what
 * they share. The others mostly write through one SqlitePrefs, open another on the same path and
 * compare, with awkward keys, a damaged file or a killed writer in between. Where a file cannot be
 * used, they expect a logged error and a store that still takes values. The last test covers the
 * static facade, which passes calls on to the installed store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include "engine/log/Debug.h"
#include "engine/test/LogCapture.h"
#include "engine/test/TempFolder.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using TempDir = test::TempFolder;

struct Backend {
  std::string name;
  // Given a path in either case. The memory backend ignores it.
  std::function<std::unique_ptr<IPrefsStore>(const fs::path&)> make;
};
void PrintTo(const Backend& c, std::ostream* os) { *os << c.name; }

class PrefsBackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  // Declared before the store, and so destroyed after it: an open database file is closed before
  // its folder is removed.
  TempDir dir{"prefs-" + GetParam().name};
  std::unique_ptr<IPrefsStore> store = GetParam().make(dir / "prefs.db");
};

TEST_P(PrefsBackendTest, ValuesByKindWithDefaults) {
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
  store->SetInt("lv", 12);
  store->SetFloat("vol", 0.1f);
  // Mixes multi-byte characters, a semicolon and both kinds of quotes, and has to come back byte
  // for byte.
  store->SetString("name", "玩家;\"a'b\"");
  EXPECT_EQ(store->GetInt("lv"), 12);
  // An exact comparison is sound here even for a backend that keeps doubles, because a float
  // widened to double and narrowed again is unchanged.
  EXPECT_EQ(store->GetFloat("vol"), 0.1f);
  EXPECT_EQ(store->GetString("name"), "玩家;\"a'b\"");
  // Another kind reads as the default.
  EXPECT_EQ(store->GetString("lv", "x"), "x");
  EXPECT_EQ(store->GetInt("name", -1), -1);
  EXPECT_EQ(store->GetFloat("lv", 2.5f), 2.5f);
  // A set of another kind replaces the value.
  store->SetString("lv", "twelve");
  EXPECT_EQ(store->GetString("lv"), "twelve");
  // A key has one value of one kind. The old 12 is gone, so asking for a number gives the default
  // 3.
  EXPECT_EQ(store->GetInt("lv", 3), 3);
}

TEST_P(PrefsBackendTest, HasDeleteAndDeleteAll) {
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  EXPECT_TRUE(store->HasKey("a"));
  store->DeleteKey("a");
  // Deleting a key that was never set must do nothing, least of all to "b".
  store->DeleteKey("never-there");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, PrefsBackendTest,
    ::testing::Values(Backend{"Memory", [](const fs::path&) { return std::make_unique<MemoryPrefs>(); }},
                      Backend{"Sqlite", [](const fs::path& p) { return std::make_unique<SqlitePrefs>(p); }}),
    [](const auto& c) { return c.param.name; });

TEST(SqlitePrefsTest, ValuesSurviveReopenAndDeletesStick) {
  TempDir dir("reopen");
  const fs::path db = dir / "prefs.db";
  {
    // Closed at the end of this scope, so the reads below come from the file and not from this
    // object.
    SqlitePrefs p(db);
    p.SetInt("FirstLaunch", 1);
    p.SetFloat("music", 0.75f);
    p.SetString("StorageData_1021", "{\"m_Name\":\"x\"}");
    p.SetString("gone", "soon");
    p.DeleteKey("gone");
  }
  SqlitePrefs p(db);
  EXPECT_TRUE(p.IsOpen());
  EXPECT_EQ(p.GetInt("FirstLaunch"), 1);
  EXPECT_EQ(p.GetFloat("music"), 0.75f);
  EXPECT_EQ(p.GetString("StorageData_1021"), "{\"m_Name\":\"x\"}");
  EXPECT_FALSE(p.HasKey("gone"));
  p.DeleteAll();
  // Opened while the other store is still open, so the deletion must already be in the file and
  // not wait for a close.
  SqlitePrefs again(db);
  EXPECT_FALSE(again.HasKey("FirstLaunch"));
}

TEST(SqlitePrefsTest, KeysWithQuotesAreDataNotSql) {
  TempDir dir("quotes");
  const fs::path db = dir / "prefs.db";
  SqlitePrefs p(db);
  p.SetInt("keep", 1);
  // Pasted into the text of a statement, this key would end it and drop the table. The key deleted
  // next would make the condition true for each row and take "keep" with it.
  p.SetString("x'); DROP TABLE prefs; --", "v");
  p.DeleteKey("' OR '1'='1");
  // A second store shows what the file holds, whatever the first one may keep in memory.
  SqlitePrefs reopened(db);
  EXPECT_EQ(reopened.GetInt("keep"), 1);
  EXPECT_EQ(reopened.GetString("x'); DROP TABLE prefs; --"), "v");
}

struct Damage {
  std::string name;
  std::function<void(const fs::path&)> apply;
};
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class SqlitePrefsDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(SqlitePrefsDamageTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  TempDir dir("damage-" + GetParam().name);
  const fs::path db = dir / "prefs.db";
  {
    SqlitePrefs p(db);
    // 200 values of 100 bytes make about 20,000 bytes, so the file is long enough for the damage
    // that starts at offset 4096.
    for (int i = 0; i < 200; ++i) p.SetString("k" + std::to_string(i), std::string(100, 'x'));
  }
  GetParam().apply(db);
  // Taken after the damage, because "Garbage" shortens the file and the copy moved aside has to
  // match the damaged one.
  const auto originalSize = fs::file_size(db);

  // Starts here so that the count of errors covers just the opening of the damaged file.
  test::LogCapture log;
  SqlitePrefs p(db);
  ASSERT_TRUE(p.IsOpen());
  ASSERT_FALSE(p.MovedAsidePath().empty());
  EXPECT_TRUE(fs::exists(p.MovedAsidePath()));
  EXPECT_EQ(fs::file_size(p.MovedAsidePath()), originalSize);  // kept whole for recovery
  // One error has to carry both paths, the one in use and the one where the old data now lies, so
  // that it can be found again.
  EXPECT_EQ(log.Sink().Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Sink().ContainsSubstring(LogLevel::Error, db.string()));
  EXPECT_TRUE(log.Sink().ContainsSubstring(LogLevel::Error, p.MovedAsidePath().string()));
  // The new store starts empty; nothing is salvaged into it from the old file.
  EXPECT_FALSE(p.HasKey("k0"));
  p.SetInt("fresh", 5);
  SqlitePrefs reopened(db);
  EXPECT_EQ(reopened.GetInt("fresh"), 5);
  // The replacement is a proper database, so opening it again moves nothing aside.
  EXPECT_TRUE(reopened.MovedAsidePath().empty());
}

// Writes over part of an existing file. Opening for reading and writing together keeps the
// content, whereas writing alone would empty the file first.
void Overwrite(const fs::path& p, std::uintmax_t offset, const std::string& bytes) {
  std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The three cases fail at different depths. "Garbage" leaves no database, "HeaderSmashed" covers
// the 100 bytes of SQLite's file header, and "PagesSmashed" keeps that header intact, so looking
// at the start of the file is not enough to notice it.
INSTANTIATE_TEST_SUITE_P(Damages, SqlitePrefsDamageTest,
                         ::testing::Values(Damage{"Garbage",
                                                  [](const fs::path& p) {
                                                    std::ofstream(p, std::ios::binary | std::ios::trunc)
                                                        << "this is not a database at all";
                                                  }},
                                           Damage{"HeaderSmashed",
                                                  [](const fs::path& p) { Overwrite(p, 0, std::string(100, '\x5a')); }},
                                           Damage{"PagesSmashed",
                                                  [](const fs::path& p) {
                                                    // The standard fixes the sequence of this generator,
                                                    // so the seed gives the same bytes on each run and a
                                                    // failure can be repeated.
                                                    std::mt19937 rng(3);
                                                    std::string junk(3000, '\0');
                                                    for (auto& c : junk) c = static_cast<char>(rng());
                                                    Overwrite(p, 4096, junk);
                                                  }}),
                         [](const auto& c) { return c.param.name; });

// A save folder that cannot be made: one error, values in memory, nothing reported saved.
TEST(SqlitePrefsTest, AFolderThatCannotBeMadeKeepsTheValuesInMemoryOnly) {
  TempDir dir("nofolder");
  // A plain file in place of a parent folder stops the folder from being made for any user, even
  // one whom permissions would not hold back.
  std::ofstream(dir / "blocker") << "a file where the folder should be";
  const fs::path db = dir / "blocker" / "save" / "prefs.db";
  test::LogCapture log;
  SqlitePrefs p(db);
  EXPECT_FALSE(p.IsOpen());
  EXPECT_FALSE(p.IsHealthy());
  EXPECT_EQ(log.Sink().Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Sink().ContainsSubstring(LogLevel::Error, db.string() + " cannot be opened: its folder cannot be made"));
  p.SetInt("level", 3);
  PrefsBatch batch;
  batch.SetString("name", "x");
  // False means that nothing reached the disk. The batch is still applied in memory, as the read
  // of "name" shows.
  EXPECT_FALSE(p.WriteBatch(batch));
  EXPECT_EQ(p.GetInt("level"), 3);
  EXPECT_EQ(p.GetString("name"), "x");
  // Still the one error from opening: the later writes do not add one each.
  EXPECT_EQ(log.Sink().Count(LogLevel::Error), 1);
}

// A stored number that does not fit its kind (an edited or damaged file) is left out, never cut.
TEST(SqlitePrefsTest, NumbersThatDoNotFitTheirKindAreLeftOut) {
  TempDir dir("unfit");
  const fs::path db = dir / "prefs.db";
  { SqlitePrefs p(db); p.SetInt("fine", 3); }
  // The rows go in through SQLite itself, because the setters take int and float and could not
  // pass such values.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  // The first value is 2 to the power 40, too wide for a 32-bit int, and 1e300 is far above the
  // largest float, about 3.4e38. The third lies one below the smallest int, and "edge" is that
  // smallest int and must be kept.
  ASSERT_EQ(sqlite3_exec(raw,
                         "INSERT INTO prefs VALUES ('wide', 0, 1099511627776), ('huge', 1, 1e300), "
                         "('negative', 0, -2147483649), ('edge', 0, -2147483648)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);

  test::LogCapture log;
  SqlitePrefs p(db);
  // Unfit rows do not count as a damaged file: it stays where it is and its other values can be
  // read.
  EXPECT_TRUE(p.MovedAsidePath().empty());
  EXPECT_EQ(p.GetInt("fine"), 3);
  // Written as a subtraction because 2147483648 alone does not fit an int.
  EXPECT_EQ(p.GetInt("edge"), -2147483647 - 1);
  for (const char* key : {"wide", "huge", "negative"}) {
    EXPECT_FALSE(p.HasKey(key)) << key;
    EXPECT_TRUE(log.Sink().ContainsSubstring(LogLevel::Error, std::string("'") + key + "' does not fit")) << key;
  }
}

// A writer killed mid-loop leaves only whole values, and everything it reported committed.
TEST(SqlitePrefsTest, KilledWriterLosesNothingCommitted) {
  TempDir dir("kill");
  const fs::path db = dir / "prefs.db";
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // A process and not a thread, since SIGKILL ends it at once, with no destructor or flush to tidy
  // up.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    // Opened after the fork, because an SQLite connection must not be carried from parent to
    // child.
    SqlitePrefs p(db);
    for (int i = 0;; ++i) {
      // The writer goes round 300 keys. Number, length and letter all follow from i, so a torn or
      // mixed value shows: 301 goes to "k1" as "301:" and 510 times 'p'.
      const std::string key = "k" + std::to_string(i % 300);
      p.SetString(key, std::to_string(i) + ":" + std::string(500 + i % 97, static_cast<char>('a' + i % 26)));
      // Sent after SetString has returned, so a number in the pipe claims that its value is
      // committed. Writes this small are atomic on a pipe, so the reader does not get half a
      // number.
      if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
    }
  }
  ::close(fds[1]);
  // The parent has closed its own writing end, so once the child is dead a read returns 0 and the
  // draining loop ends. Waiting for 2000 means that each of the 300 keys was written at least six
  // times.
  int last = -1, got = 0;
  while (last < 2000 && ::read(fds[0], &got, sizeof got) == sizeof got) last = got;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  while (::read(fds[0], &got, sizeof got) == sizeof got) last = got;  // drain what was reported
  ::close(fds[0]);
  ASSERT_GE(last, 2000);

  SqlitePrefs p(db);
  // A kill in the middle of a write must not make the file look damaged.
  ASSERT_TRUE(p.MovedAsidePath().empty());
  for (int k = 0; k < 300; ++k) {
    const std::string key = "k" + std::to_string(k);
    ASSERT_TRUE(p.HasKey(key)) << key;
    const std::string v = p.GetString(key);
    // The number stored in the value tells which write survived, and the whole text is then
    // rebuilt from it and compared.
    const int i = std::stoi(v.substr(0, v.find(':')));
    EXPECT_EQ(i % 300, k);
    EXPECT_EQ(v, std::to_string(i) + ":" + std::string(500 + i % 97, static_cast<char>('a' + i % 26))) << key;
    // The newest committed write of this key, or a later one that committed after the report.
    int newestReported = last - ((last - k) % 300 + 300) % 300;
    // With last = 2005 and k = 10, the remainder of 1995 by 300 is 195, so write 1810 is the
    // newest reported for that key. An older one would mean that a committed value was lost.
    EXPECT_GE(i, newestReported) << key;
  }
}

TEST(PrefsFacadeTest, ForwardsToTheInstalledStore) {
  MemoryPrefs mine;
  Prefs::SetCurrent(&mine);
  Prefs::SetInt("FirstLaunch", 1);
  EXPECT_EQ(mine.GetInt("FirstLaunch"), 1);
  EXPECT_TRUE(Prefs::HasKey("FirstLaunch"));
  // Takes the local store out before it goes out of scope. Without it the facade no longer sees
  // the key.
  Prefs::SetCurrent(nullptr);
  EXPECT_FALSE(Prefs::HasKey("FirstLaunch"));
}

}  // namespace
}  // namespace engine
