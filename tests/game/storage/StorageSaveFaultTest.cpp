// Saves through the SQLite store under faults: a writer killed at many points of repeated saves,
// and save steps that cannot reach the file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/SqlitePrefs.h"
#include "engine/test/ChildProcess.h"
#include "engine/test/LogCapture.h"
#include "engine/test/TempFolder.h"
#include "game/storage/StorageComponent.h"
#include "game/storage/StorageKey.h"
#include "game/storage/StorageTaskInfo.h"
#include "game/storage/StorageUserInfo.h"

namespace LocalStorage {
namespace {

namespace fs = std::filesystem;

using TempDir = engine::test::TempFolder;

std::uint64_t Clock() {
  return 1735689600;
}

// Changes alternate between a module under its own key and the user blob: change v (counting
// from 1) sets the task id for odd v and the level for even v, both to (v + 1) / 2. A version on
// file that counts a change not on file breaks that rule.
void NextChange(StorageComponent& storage) {
  const std::uint64_t v = storage.LocalVersion() + 1;
  const int value = static_cast<int>((v + 1) / 2);
  if (v % 2 == 1)
    storage.GetStorage<StorageTaskInfo>(StorageKey::StorageTaskInfo)->SetMainTaskID(value);
  else
    storage.GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo)->Setlevel(value);
}

TEST(StorageKillTest, EveryReopenSeesAWholeSaveWhoseVersionMatchesItsModules) {
  TempDir dir("save-kill");
  const fs::path db = dir / "prefs.db";
  std::uint64_t reported = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    engine::test::ChildProcess child([&](engine::test::ChildProcess& self) {
      engine::test::LogCapture quiet;
      auto* prefs = new engine::SqlitePrefs(db);  // never closed: the child is killed
      auto* storage = new StorageComponent(prefs, &Clock);
      storage->Initialization("1021");
      for (;;) {
        NextChange(*storage);
        self.Report(std::to_string(storage->LocalLastSavedVersion()));
      }
    });
    const int wanted = 3 + (round * 7) % 30;
    for (int seen = 0; seen < wanted;) {
      const auto line = child.NextLine();
      ASSERT_TRUE(line) << "the writer ended early";
      reported = std::stoull(*line);
      ++seen;
    }
    ::usleep(static_cast<useconds_t>((round * 37) % 400));  // somewhere inside a later save
    child.Kill();
    while (const auto line = child.NextLine()) reported = std::stoull(*line);

    engine::SqlitePrefs prefs(db);
    ASSERT_TRUE(prefs.IsHealthy());
    ASSERT_TRUE(prefs.MovedAsidePath().empty());
    StorageComponent storage(&prefs, &Clock);
    storage.Initialization("1021");
    const std::uint64_t v = storage.LocalVersion();
    EXPECT_GE(v, reported) << "a save reported done is missing";
    EXPECT_EQ(storage.LocalLastSavedVersion(), v);
    EXPECT_EQ(storage.GetStorage<StorageTaskInfo>(StorageKey::StorageTaskInfo)->MainTaskID(), (v + 1) / 2) << v;
    EXPECT_EQ(storage.GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo)->level(), v / 2) << v;
  }
  EXPECT_GT(reported, 100u);
}

// A save step that cannot reach the file (another connection holds the write lock) advances no
// counter; the next one that can writes every change since.
TEST(StorageSaveFailureTest, AFailedSaveLeavesTheVersionAndTheNextSaveMakesItGood) {
  TempDir dir("save-blocked");
  const fs::path db = dir / "prefs.db";
  engine::test::LogCapture log;
  engine::SqlitePrefs prefs(db, {.busyTimeoutMs = 20});
  StorageComponent storage(&prefs, &Clock);
  storage.Initialization("1021");
  auto* user = storage.GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
  auto* task = storage.GetStorage<StorageTaskInfo>(StorageKey::StorageTaskInfo);
  user->Setlevel(1);
  ASSERT_EQ(storage.LocalVersion(), 1u);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  user->Setlevel(2);
  task->SetMainTaskID(3);
  EXPECT_EQ(storage.LocalVersion(), 1u);
  EXPECT_EQ(storage.LocalLastSavedVersion(), 1u);
  EXPECT_EQ(storage.UnsavedChanges(), 2u);
  EXPECT_TRUE(user->IsDirty());
  EXPECT_TRUE(task->IsDirty());
  EXPECT_FALSE(prefs.IsHealthy());
  EXPECT_EQ(user->level(), 2);  // play goes on with the values in memory
  {
    engine::SqlitePrefs reader(db);  // what the file holds meanwhile
    StorageComponent onFile(&reader, &Clock);
    onFile.Initialization("1021");
    EXPECT_EQ(onFile.LocalVersion(), 1u);
    EXPECT_EQ(onFile.GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo)->level(), 1);
    EXPECT_EQ(onFile.GetStorage<StorageTaskInfo>(StorageKey::StorageTaskInfo)->MainTaskID(), 0);
  }
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  user->Setexp(5);
  EXPECT_EQ(storage.LocalVersion(), 4u);
  EXPECT_EQ(storage.UnsavedChanges(), 0u);
  EXPECT_FALSE(task->IsDirty());
  EXPECT_TRUE(prefs.IsHealthy());

  engine::SqlitePrefs reopened(db);
  StorageComponent again(&reopened, &Clock);
  again.Initialization("1021");
  EXPECT_EQ(again.LocalVersion(), 4u);
  EXPECT_EQ(again.LocalLastSavedVersion(), 4u);
  auto* read = again.GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
  EXPECT_EQ(read->level(), 2);
  EXPECT_EQ(read->exp(), 5);
  EXPECT_EQ(again.GetStorage<StorageTaskInfo>(StorageKey::StorageTaskInfo)->MainTaskID(), 3);
}

}  // namespace
}  // namespace LocalStorage
