// The stored form of every module, byte for byte, with every member away from its default.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "game/storage/StorageAccountInfo.h"
#include "game/storage/StorageBarracksInfo.h"
#include "game/storage/StorageMapGridInfo.h"
#include "game/storage/StorageTaskInfo.h"
#include "game/storage/StorageUserInfo.h"
#include "game/storage/StorageVersionData.h"

namespace LocalStorage {
namespace {

// One row of the table: the same builder yields both the filled module that is written and the
// blank one that reads the text back.
struct StoredFormCase {
  const char* name;
  std::function<std::unique_ptr<StorageBase>(bool)> make;  // a new module; true: every member set
  const char* json;                                         // the stored text of the filled one
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the object's raw bytes.
void PrintTo(const StoredFormCase& c, std::ostream* os) { *os << c.name; }

// Gives each member a value that differs from what a new module holds or that is awkward to write.
// The quote in the name must come out escaped, while the non-ASCII characters stay as they are.
std::unique_ptr<StorageBase> MakeUser(bool fill) {
  auto m = std::make_unique<StorageUserInfo>();
  if (!fill) return m;
  m->SetplayerID(77);
  m->SetplayerName("Cap\"tain;玩家");
  m->goodsDic().Add(101, 500);
  // A negative key and the largest int. It is added after 101 and is expected after it in the
  // text, so entries keep insertion order and are not sorted.
  m->goodsDic().Add(-3, 2147483647);
  m->Setlevel(9);
  m->Setexp(-12);
  m->SetexpLv(3);
  m->SetmapId(2);
  m->mapList().AddRange({1, 2, 7});
  m->SetplayBack("");
  // This is 2^53 + 1, which a double can't hold. A number that passed through a double on the way
  // would come back as 9007199254740992.
  m->SettimeStamp(9007199254740993);
  m->accumulatedGetUnits().Add(10102, 4);
  m->accumulatedKillUnits().Add(20301, 8);
  m->accumulatedGetRes().Add(101, 90);
  // JSON held in a string member is stored as text with its quotes escaped, not as a nested
  // object.
  m->SetseaExpInfPack(R"({"a":[1,2]})");
  m->SetdrawCardTime(6);
  m->SetMaxLevelRecord(30);
  return m;
}

std::unique_ptr<StorageBase> MakeAccount(bool fill) {
  auto m = std::make_unique<StorageAccountInfo>();
  if (!fill) return m;
  m->SetAccountID("dev-1");
  // Floats are expected with just enough digits to read back as the same float: 0.1f as 0.1, and
  // 1.f / 3.f below as 0.33333334.
  m->SetMusic(0.1f);
  m->SetSound(1.f / 3.f);
  m->SetVibration(true);
  m->SetLanguage(1);
  return m;
}

std::unique_ptr<StorageBase> MakeBarracks(bool fill) {
  auto m = std::make_unique<StorageBarracksInfo>();
  if (!fill) return m;
  m->SetCurrentBarracksSoldierId(12);
  m->Barracks().Add(12, R"({"UniqueID":12,"BaseID":1})");
  // The value need not be JSON: any text must survive, including a semicolon.
  m->Barracks().Add(3, "x;y");
  m->Lineup().Add(12, R"({"UniqueID":12})");
  return m;
}

std::unique_ptr<StorageBase> MakeMapGrid(bool fill) {
  auto m = std::make_unique<StorageMapGridInfo>();
  if (!fill) return m;
  m->SetLevel(4);
  m->GridLineup().Add(1, R"([{"x":0,"y":-1}])");
  return m;
}

std::unique_ptr<StorageBase> MakeTask(bool fill) {
  auto m = std::make_unique<StorageTaskInfo>();
  if (!fill) return m;
  m->SetMainTaskID(1003);
  m->BranchUpgradeTaskList().AddRange({5, 6});
  return m;
}

std::unique_ptr<StorageBase> MakeVersion(bool fill) {
  auto m = std::make_unique<StorageVersionData>();
  if (!fill) return m;
  // The largest unsigned 64-bit value, which a signed 64-bit or floating-point path would change.
  m->SetLocalStorageVersion(18446744073709551615u);
  m->SetLocalLastSavedVersion(41);
  m->SetLocalLastSaveTicks(1735689600);
  return m;
}

class StoredFormTest : public ::testing::TestWithParam<StoredFormCase> {};

TEST_P(StoredFormTest, WrittenByteForByteAndReadBackTheSame) {
  EXPECT_EQ(GetParam().make(true)->SerializeStorageData(), GetParam().json);
  // A new module read from that text writes it again unchanged.
  const auto read = GetParam().make(false);
  // The reader starts blank, so a member that FromJson misses keeps its default and shows up as a
  // difference in the second comparison.
  read->FromJson(engine::json::Parse(GetParam().json));
  EXPECT_EQ(read->SerializeStorageData(), GetParam().json);
}

// Adjacent raw strings join without a separator, so the expected text is one line with no spaces.
// The keys in it are the contract with saved data: the Version row uses StorageVersion and
// m_localLastSavedTicks, which differ from the class and setter names.
INSTANTIATE_TEST_SUITE_P(
    Modules, StoredFormTest,
    ::testing::Values(
        StoredFormCase{"User", MakeUser,
                       R"({"m_storageKey":"StorageUserInfo","m_playerID":77,"m_playerName":"Cap\"tain;玩家",)"
                       R"("m_goodsDic":{"101":500,"-3":2147483647},"m_level":9,"m_exp":-12,"m_expLv":3,"m_mapId":2,)"
                       R"("m_mapList":[1,2,7],"m_playBack":"","m_timeStamp":9007199254740993,)"
                       R"("m_accumulatedGetUnits":{"10102":4},"m_accumulatedKillUnits":{"20301":8},)"
                       R"("m_accumulatedGetRes":{"101":90},"m_seaExpInfPack":"{\"a\":[1,2]}","m_drawCardTime":6,)"
                       R"("m_MaxLevelRecord":30})"},
        StoredFormCase{"Account", MakeAccount,
                       R"({"m_storageKey":"StorageAccountInfo","m_AccountID":"dev-1","m_Music":0.1,)"
                       R"("m_Sound":0.33333334,"m_Vibration":true,"m_Language":1})"},
        StoredFormCase{"Barracks", MakeBarracks,
                       R"({"m_storageKey":"StorageBarracksInfo","m_CurrentBarracksSoldierId":12,)"
                       R"("m_Barracks":{"12":"{\"UniqueID\":12,\"BaseID\":1}","3":"x;y"},)"
                       R"("m_Lineup":{"12":"{\"UniqueID\":12}"}})"},
        StoredFormCase{"MapGrid", MakeMapGrid,
                       R"({"m_storageKey":"StorageMapGridInfo","m_Level":4,"m_GridLineup":{"1":"[{\"x\":0,\"y\":-1}]"}})"},
        StoredFormCase{"Task", MakeTask,
                       R"({"m_storageKey":"StorageTaskInfo","m_MainTaskID":1003,"m_BranchUpgradeTaskList":[5,6]})"},
        StoredFormCase{"Version", MakeVersion,
                       R"({"m_storageKey":"StorageVersion","m_localStorageVersion":18446744073709551615,)"
                       R"("m_localLastSavedVersion":41,"m_localLastSavedTicks":1735689600})"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace LocalStorage
