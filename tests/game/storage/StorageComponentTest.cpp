/*
 * Checks the player's saved data from a setter call down to the text in the preference store and
 * back. A change to a module notifies the component, which raises the version and writes in one
 * batch; some modules have a key of their own, while the user and version modules share one blob
 * under "StorageData_" plus the user id. The tests cover the exact text, the number of saves per
 * change, reopening, damaged text, and modules still held after being dropped. Most open a
 * component on an in-memory store with a settable clock.
 */
#include "game/storage/StorageComponent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/log/Debug.h"
#include "engine/test/LogCapture.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "game/storage/PrefsStorage.h"
#include "game/storage/StorageAccountInfo.h"
#include "game/storage/StorageBarracksInfo.h"
#include "game/storage/StorageError.h"
#include "game/storage/StorageKey.h"
#include "game/storage/StorageTaskInfo.h"
#include "game/storage/StorageUserInfo.h"

namespace LocalStorage {
namespace {

// Counts the writes of every key and records the keys of every batch.
class CountingPrefs : public engine::MemoryPrefs {
 public:
  // Saves arrive as batches, yet the change tests count them here, so they rely on the base class
  // passing batch entries through this override.
  void SetString(std::string_view key, std::string_view value) override {
    ++writes[std::string(key)];
    MemoryPrefs::SetString(key, value);
  }
  // Notes the keys in entry order before forwarding, so one element of batches stands for one
  // save.
  bool WriteBatch(const engine::PrefsBatch& batch) override {
    std::vector<std::string> keys;
    for (const auto& e : batch.Entries()) keys.push_back(e.key);
    batches.push_back(keys);
    return MemoryPrefs::WriteBatch(batch);
  }
  std::map<std::string, int> writes;
  std::vector<std::vector<std::string>> batches;
};

class StorageTest : public ::testing::Test {
 protected:
  // Opens the component for user "1021", which makes the blob key "StorageData_1021". The clock
  // lambda reads now at each call, so a test can move the time after opening. The store must
  // outlive the component, which is given only its address.
  std::unique_ptr<StorageComponent> Open(engine::IPrefsStore& store) {
    auto c = std::make_unique<StorageComponent>(&store, [this] { return now; });
    c->Initialization("1021");
    return c;
  }

  std::uint64_t now = 1735689600;
  engine::test::LogCapture capture;
  // Initialised from capture, so it has to be declared after it.
  engine::CaptureSink* logs = &capture.Sink();
};

// The text is the saved format itself, so member order and the spelling of defaults count: an
// unset string is null, a float zero is 0.0, and empty containers are [] or {}.
TEST_F(StorageTest, NewModulesSerialiseByteForByte) {
  StorageTaskInfo task;
  EXPECT_EQ(task.SerializeStorageData(),
            R"({"m_storageKey":"StorageTaskInfo","m_MainTaskID":0,"m_BranchUpgradeTaskList":[]})");
  StorageAccountInfo account;
  EXPECT_EQ(
      account.SerializeStorageData(),
      R"({"m_storageKey":"StorageAccountInfo","m_AccountID":null,"m_Music":0.0,"m_Sound":0.0,"m_Vibration":false,"m_Language":0})");
  StorageUserInfo user;
  EXPECT_EQ(
      user.SerializeStorageData(),
      R"({"m_storageKey":"StorageUserInfo","m_playerID":0,"m_playerName":null,"m_goodsDic":{},"m_level":0,"m_exp":0,)"
      R"("m_expLv":0,"m_mapId":0,"m_mapList":[],"m_playBack":null,"m_timeStamp":0,"m_accumulatedGetUnits":{},)"
      R"("m_accumulatedKillUnits":{},"m_accumulatedGetRes":{},"m_seaExpInfPack":null,"m_drawCardTime":0,"m_MaxLevelRecord":0})");
}

TEST_F(StorageTest, FirstChangeWritesTheBlobWithBothUserModules) {
  CountingPrefs prefs;
  auto storage = Open(prefs);
  auto* user = storage->GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
  ASSERT_NE(user, nullptr);
  // Asking again gives the same object, so all callers change one shared module.
  EXPECT_EQ(user, storage->GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo));
  // Moved after opening, so the saved time 1735689700 proves that the clock is read at the save
  // and not at the start.
  now = 1735689700;
  user->Setlevel(1);
  // One change takes the version from 0 to 1, and the last-saved version follows it in the same
  // save.
  EXPECT_EQ(storage->LocalVersion(), 1u);
  EXPECT_EQ(storage->LocalLastSavedVersion(), 1u);
  // Splits the blob into pairs of module name and JSON text. The version module is stored there
  // although the test never asked for it.
  const auto entries = PrefsStorage::ParseUserBlob(prefs.GetString("StorageData_1021"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, "StorageUserInfo");
  EXPECT_EQ(entries[1].first, "StorageVersion");
  EXPECT_EQ(
      entries[1].second,
      R"({"m_storageKey":"StorageVersion","m_localStorageVersion":1,"m_localLastSavedVersion":1,"m_localLastSavedTicks":1735689700})");
  EXPECT_NE(entries[0].second.find("\"m_level\":1"), std::string::npos);
  EXPECT_FALSE(prefs.HasKey("StorageUserInfo"));  // a user module never under a key of its own
}

// The changed module and the version module reach the store in one batch (one transaction).
TEST_F(StorageTest, OneChangeIsOneBatchOfItsModuleAndTheVersion) {
  CountingPrefs prefs;
  auto storage = Open(prefs);
  auto* task = storage->GetStorage<StorageTaskInfo>(StorageKey::StorageTaskInfo);
  auto* user = storage->GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
  task->SetMainTaskID(5);
  ASSERT_EQ(prefs.batches.size(), 1u);
  // The task module has a key of its own, but its change also raises the version, which lives in
  // the user blob; so both keys are written.
  EXPECT_EQ(prefs.batches[0], (std::vector<std::string>{"StorageData_1021", "StorageTaskInfo"}));
  user->Setlevel(2);
  ASSERT_EQ(prefs.batches.size(), 2u);
  // The user and version modules share the blob, so one key carries both.
  EXPECT_EQ(prefs.batches[1], (std::vector<std::string>{"StorageData_1021"}));
}

// One edit of the user module and the number of saves it must cause.
struct ChangeCase {
  const char* name;
  std::function<void(StorageUserInfo&)> change;
  int saves;
};
// Prints the case name in test output; googletest would otherwise dump the raw bytes of a struct
// it cannot print.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class StorageChangeTest : public StorageTest, public ::testing::WithParamInterface<ChangeCase> {};

// Starts from known contents (101 mapped to 50, a list holding 1, level 3) and measures
// differences, so the saves made by this preparation do not count. The version must rise by the
// same number as the blob writes.
TEST_P(StorageChangeTest, EachChangeSavesOnce) {
  CountingPrefs prefs;
  auto storage = Open(prefs);
  auto* user = storage->GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
  user->goodsDic().Add(101, 50);
  user->mapList().Add(1);
  user->Setlevel(3);
  const int before = prefs.writes["StorageData_1021"];
  const auto version = storage->LocalVersion();
  GetParam().change(*user);
  EXPECT_EQ(prefs.writes["StorageData_1021"] - before, GetParam().saves);
  EXPECT_EQ(storage->LocalVersion() - version, static_cast<std::uint64_t>(GetParam().saves));
  // A container with no handler logs a warning when changed, so zero warnings shows that the
  // module's containers are connected.
  EXPECT_EQ(logs->Count(engine::LogLevel::Warning), 0);
}

// Setting a level or a dictionary value to what it already is saves nothing, and neither does
// removing something absent. Two cases save without a real difference: clearing an empty
// dictionary, and setting the name to the same text.
INSTANTIATE_TEST_SUITE_P(
    Changes, StorageChangeTest,
    ::testing::Values(ChangeCase{"SameLevel", [](StorageUserInfo& u) { u.Setlevel(3); }, 0},
                      ChangeCase{"NewLevel", [](StorageUserInfo& u) { u.Setlevel(4); }, 1},
                      ChangeCase{"SameGoodsCount", [](StorageUserInfo& u) { u.goodsDic().SetItem(101, 50); }, 0},
                      ChangeCase{"NewGoodsCount", [](StorageUserInfo& u) { u.goodsDic().SetItem(101, 51); }, 1},
                      ChangeCase{"AddGoods", [](StorageUserInfo& u) { u.goodsDic().Add(102, 30); }, 1},
                      ChangeCase{"ClearEmpty", [](StorageUserInfo& u) { u.accumulatedGetRes().Clear(); }, 1},
                      ChangeCase{"RemoveAbsent", [](StorageUserInfo& u) { u.goodsDic().Remove(999); }, 0},
                      ChangeCase{"RemovePresent", [](StorageUserInfo& u) { u.goodsDic().Remove(101); }, 1},
                      ChangeCase{"AddRangeOfThree",
                                 [](StorageUserInfo& u) {
                                   // The whole range is one notification, hence one save for three
                                   // items.
                                   u.mapList().AddRange({2, 3, 4});
                                 },
                                 1},
                      ChangeCase{"AddThreeTimes",
                                 [](StorageUserInfo& u) {
                                   // Each Add notifies by itself, so the same three items cost
                                   // three saves and raise the version by 3.
                                   for (int m : {2, 3, 4}) u.mapList().Add(m);
                                 },
                                 3},
                      ChangeCase{"SameName", [](StorageUserInfo& u) { u.SetplayerName(u.playerName()); }, 1},
                      ChangeCase{"ListRemoveAbsent", [](StorageUserInfo& u) { u.mapList().Remove(77); }, 0}),
    [](const auto& c) { return std::string(c.param.name); });

// Writes through a real database file, closes it, and reads everything back through a new store
// and a new component.
TEST_F(StorageTest, SavedStateSurvivesAReopenedDatabase) {
  // The process id in the directory name keeps test processes that run at the same time apart.
  const auto path = std::filesystem::temp_directory_path() / ("hexstorage-" + std::to_string(::getpid())) / "prefs.db";
  {
    // Declared before the component, so at the end of the block the component goes first and the
    // database closes last, before it is opened again below.
    engine::SqlitePrefs prefs(path);
    auto storage = Open(prefs);
    auto* user = storage->GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
    user->SetplayerName("a;b:c\"d");  // both blob separators and a quote
    user->goodsDic().Add(101, 7);
    auto* barracks = storage->GetStorage<StorageBarracksInfo>(StorageKey::StorageBarracksInfo);
    // The value is itself JSON text with quotes and a blob separator, and must come back unchanged
    // as a string.
    barracks->Barracks().Add(5, R"({"UniqueID":5,"Name":"x;y"})");
    barracks->SetCurrentBarracksSoldierId(5);
  }
  engine::SqlitePrefs prefs(path);
  auto storage = Open(prefs);
  auto* user = storage->GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
  EXPECT_EQ(user->playerName(), "a;b:c\"d");
  EXPECT_EQ(user->goodsDic().Item(101), 7);
  auto* barracks = storage->GetStorage<StorageBarracksInfo>(StorageKey::StorageBarracksInfo);
  EXPECT_EQ(barracks->Barracks().Item(5), R"({"UniqueID":5,"Name":"x;y"})");
  EXPECT_EQ(barracks->CurrentBarracksSoldierId(), 5);
  // Four changes were made above: the name, one goods entry, one barracks entry and the current
  // soldier id.
  EXPECT_EQ(storage->LocalVersion(), 4u);
  EXPECT_EQ(logs->Count(engine::LogLevel::Error), 0);
  std::filesystem::remove_all(path.parent_path());
}

// Text planted in the store and the module that has to reject it. For modules inside the user
// blob, key and module differ.
struct DamagedCase {
  const char* name;
  const char* key;   // preference key holding the damaged text
  const char* text;  // what it holds
  const char* module;
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class StorageDamageTest : public StorageTest, public ::testing::WithParamInterface<DamagedCase> {};

// One bad value makes the whole module unreadable: it starts from defaults, an error names it, and
// the stored text is copied to the same key with ".unreadable" added. For a module in the blob the
// copy is the entire blob.
TEST_P(StorageDamageTest, UnreadableModuleStartsFreshAndKeepsTheText) {
  engine::MemoryPrefs prefs;
  prefs.SetString(GetParam().key, GetParam().text);
  auto storage = Open(prefs);
  StorageBase* module = storage->GetStorageByStorageKey(GetParam().module);
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(logs->ContainsSubstring(engine::LogLevel::Error, GetParam().module));
  EXPECT_EQ(prefs.GetString(std::string(GetParam().key) + ".unreadable"), GetParam().text);
  // A new module, nothing of the damaged text taken over.
  engine::MemoryPrefs empty;
  // Comparing the serialised text with that of a module from an empty store covers all saved
  // fields at once, so a partly read value would show.
  EXPECT_EQ(module->SerializeStorageData(), Open(empty)->GetStorageByStorageKey(GetParam().module)->SerializeStorageData());
  // A later save does not touch the kept copy.
  module->SendNotifyOnStorageContentChanged();
  EXPECT_EQ(prefs.GetString(std::string(GetParam().key) + ".unreadable"), GetParam().text);
}

// Covers broken JSON, a value or container of the wrong kind, and a top level that is not an
// object. In the blob cases the outer form is valid and only the inner JSON is wrong:
// "m_level":true is proper JSON but does not fit an integer field.
INSTANTIATE_TEST_SUITE_P(
    Damages, StorageDamageTest,
    ::testing::Values(
        DamagedCase{"Truncated", "StorageBarracksInfo", R"({"m_storageKey":"StorageBarracksInfo","m_Barr)",
                    "StorageBarracksInfo"},
        DamagedCase{"WrongType", "StorageTaskInfo", R"({"m_MainTaskID":"seven"})", "StorageTaskInfo"},
        DamagedCase{"WrongContainer", "StorageTaskInfo", R"({"m_BranchUpgradeTaskList":{"1":2}})", "StorageTaskInfo"},
        DamagedCase{"Garbage", "StorageAccountInfo", "\x01\x02garbage", "StorageAccountInfo"},
        DamagedCase{"NotAnObject", "StorageAccountInfo", "[1,2,3]", "StorageAccountInfo"},
        DamagedCase{"BadUserModule", "StorageData_1021", "StorageUserInfo:{\"m_level\":true};", "StorageUserInfo"},
        DamagedCase{"BadDictionaryKey", "StorageData_1021", "StorageUserInfo:{\"m_goodsDic\":{\"x\":1}};",
                    "StorageUserInfo"}),
    [](const auto& c) { return std::string(c.param.name); });

// Numbers that do not fit their field: the module is unreadable, never a cut or wrapped value.
INSTANTIATE_TEST_SUITE_P(
    DamagedNumbers, StorageDamageTest,
    ::testing::Values(
        DamagedCase{"IntAboveRange", "StorageTaskInfo", R"({"m_MainTaskID":2147483648})", "StorageTaskInfo"},
        DamagedCase{"IntBelowRange", "StorageTaskInfo", R"({"m_MainTaskID":-2147483649})", "StorageTaskInfo"},
        DamagedCase{"IntAsFraction", "StorageTaskInfo", R"({"m_MainTaskID":3.5})", "StorageTaskInfo"},
        DamagedCase{"IntAsWholeFloat", "StorageTaskInfo", R"({"m_MainTaskID":3.0})", "StorageTaskInfo"},
        DamagedCase{"LongAboveRange", "StorageData_1021", R"(StorageUserInfo:{"m_timeStamp":9223372036854775808};)",
                    "StorageUserInfo"},
        DamagedCase{"UnsignedNegative", "StorageData_1021", R"(StorageVersion:{"m_localStorageVersion":-1};)",
                    "StorageVersion"},
        DamagedCase{"UnsignedAboveRange", "StorageData_1021",
                    R"(StorageVersion:{"m_localLastSavedTicks":18446744073709551616};)", "StorageVersion"},
        DamagedCase{"FloatTooLarge", "StorageAccountInfo", R"({"m_Music":1e39})", "StorageAccountInfo"},
        DamagedCase{"FloatTooSmall", "StorageAccountInfo", R"({"m_Sound":-3.5e38})", "StorageAccountInfo"},
        DamagedCase{"FloatBeyondDouble", "StorageAccountInfo", R"({"m_Music":1e400})", "StorageAccountInfo"},
        DamagedCase{"FloatAsText", "StorageAccountInfo", R"({"m_Music":"0.5"})", "StorageAccountInfo"},
        DamagedCase{"BoolAsNumber", "StorageAccountInfo", R"({"m_Vibration":1})", "StorageAccountInfo"},
        DamagedCase{"DictionaryValueAboveRange", "StorageData_1021",
                    R"(StorageUserInfo:{"m_goodsDic":{"101":4294967296}};)", "StorageUserInfo"},
        DamagedCase{"DictionaryValueFraction", "StorageData_1021", R"(StorageUserInfo:{"m_goodsDic":{"101":1.5}};)",
                    "StorageUserInfo"},
        DamagedCase{"DictionaryValueBool", "StorageData_1021", R"(StorageUserInfo:{"m_goodsDic":{"101":true}};)",
                    "StorageUserInfo"},
        DamagedCase{"DictionaryKeyAboveRange", "StorageData_1021",
                    R"(StorageUserInfo:{"m_goodsDic":{"4294967297":1}};)", "StorageUserInfo"},
        DamagedCase{"DictionaryKeyWithSign", "StorageData_1021", R"(StorageUserInfo:{"m_goodsDic":{"+5":1}};)",
                    "StorageUserInfo"},
        DamagedCase{"DictionaryTextAsNumber", "StorageBarracksInfo", R"({"m_Barracks":{"1":5}})",
                    "StorageBarracksInfo"},
        DamagedCase{"ListItemAboveRange", "StorageData_1021", R"(StorageUserInfo:{"m_mapList":[1,4294967296]};)",
                    "StorageUserInfo"},
        DamagedCase{"ListItemFraction", "StorageTaskInfo", R"({"m_BranchUpgradeTaskList":[1.5]})", "StorageTaskInfo"},
        DamagedCase{"ListItemBool", "StorageTaskInfo", R"({"m_BranchUpgradeTaskList":[true]})", "StorageTaskInfo"}),
    [](const auto& c) { return std::string(c.param.name); });

// Text that is empty counts as no saved data, not as damage, so no error is logged and no field is
// lost. In the blob, "junk" has no colon and ":nokey" has no name; both are passed over and the
// valid entry before them still gives level 4.
TEST_F(StorageTest, EmptyTextAndMissingMembersKeepDefaults) {
  engine::MemoryPrefs prefs;
  prefs.SetString("StorageTaskInfo", "");
  prefs.SetString("StorageData_1021", "StorageUserInfo:{\"m_level\":4};junk;:nokey;");
  auto storage = Open(prefs);
  EXPECT_EQ(storage->GetStorage<StorageTaskInfo>(StorageKey::StorageTaskInfo)->MainTaskID(), 0);
  auto* user = storage->GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
  EXPECT_EQ(user->level(), 4);
  // The blob has no such member, so the default 0 remains.
  EXPECT_EQ(user->MaxLevelRecord(), 0);
  EXPECT_EQ(logs->Count(engine::LogLevel::Error), 0);
}

TEST_F(StorageTest, ChangesWithoutVersionModuleFailAndUnknownKeysAreLogged) {
  engine::MemoryPrefs prefs;
  StorageComponent storage(&prefs, [] { return std::uint64_t{0}; });
  // Before Initialization there are no modules to give out, even for a known key.
  EXPECT_EQ(storage.GetStorageByStorageKey("StorageUserInfo"), nullptr);
  storage.Initialization("1021");
  EXPECT_EQ(storage.GetStorageByStorageKey("Nope"), nullptr);
  EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "找不到名称为：Nope 的StorageModule"));
  auto* task = storage.GetStorage<StorageTaskInfo>(StorageKey::StorageTaskInfo);
  // The module under this key is loaded but is of another class; asking for the wrong type gives
  // null instead of a bad cast.
  EXPECT_EQ(storage.GetStorage<StorageUserInfo>(StorageKey::StorageTaskInfo), nullptr);  // another class
  // Drops the version module too. The task module held above then has nothing to record its change
  // against, so the setter throws.
  storage.Clear();
  try {
    task->SetMainTaskID(9);
    FAIL();
  } catch (const StorageError& e) {
    EXPECT_STREQ(e.what(), "StorageVersionData未实例化,本地存储失败");
  }
  // The setter stores the value before it notifies, so a caller that catches the error finds the
  // new value in memory but not in the store.
  EXPECT_EQ(task->MainTaskID(), 9);  // kept in memory
}

// One way for the component to let go of a loaded module while a caller still holds the pointer.
struct RetireCase {
  const char* name;
  // Makes the component drop its loaded user module; gives the module loaded in its place.
  std::function<StorageUserInfo*(StorageComponent&)> replace;
};

void PrintTo(const RetireCase& c, std::ostream* os) {
  *os << c.name;
}

class StorageRetiredModuleTest : public StorageTest, public ::testing::WithParamInterface<RetireCase> {};

// A module held after the component dropped it never writes over what the new one holds.
TEST_P(StorageRetiredModuleTest, AChangeThroughTheOldModuleIsLoggedAndDropped) {
  // The old pointer is used after the drop, so this test depends on the component keeping dropped
  // modules alive.
  engine::MemoryPrefs prefs;
  auto storage = Open(prefs);
  auto* old = storage->GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
  old->Setlevel(3);
  StorageUserInfo* fresh = GetParam().replace(*storage);
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(fresh, old);
  fresh->Setlevel(9);
  // In the "OverrideStorage" case the new module already has level 9 and setting it again saves
  // nothing; this second change makes sure that there is a save in all cases.
  fresh->Setexp(7);
  // Taken after the new module's own saves, so any later difference could come only from the old
  // module.
  const auto version = storage->LocalVersion();
  const std::string stored = prefs.GetString("StorageData_1021");

  old->Setlevel(4);
  old->goodsDic().Add(101, 1);
  // One error for the setter and one for the dictionary, since a change in a container takes the
  // same route as a setter.
  EXPECT_EQ(logs->Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                             "Storage module StorageUserInfo was changed through a module that is no longer loaded; "
                             "the change is not saved"));
  EXPECT_EQ(fresh->level(), 9);
  EXPECT_EQ(storage->LocalVersion(), version);
  EXPECT_EQ(prefs.GetString("StorageData_1021"), stored);

  // A save rewrites the blob, so a leftover link to the old module would show here as level 4 or
  // as goods entry 101.
  fresh->Setexp(8);  // a later save writes the new module only
  auto reopened = Open(prefs);
  auto* read = reopened->GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
  EXPECT_EQ(read->level(), 9);
  EXPECT_EQ(read->exp(), 8);
  EXPECT_EQ(read->goodsDic().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Retirements, StorageRetiredModuleTest,
    ::testing::Values(RetireCase{"Forget",
                                 [](StorageComponent& s) {
                                   // Only this module is dropped; the next request reads it again
                                   // from the store, where level 3 was saved.
                                   s.Forget(StorageKey::StorageUserInfo);
                                   return s.GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
                                 }},
                      RetireCase{"ClearAndInitialiseAgain",
                                 [](StorageComponent& s) {
                                   // Clear drops the version module as well, so the component must
                                   // be initialised again before a change can be saved.
                                   s.Clear();
                                   s.Initialization("1021");
                                   return s.GetStorage<StorageUserInfo>(StorageKey::StorageUserInfo);
                                 }},
                      RetireCase{"OverrideStorage",
                                 [](StorageComponent& s) {
                                   // Builds the new module from the given text instead of from the
                                   // store; members absent from the text keep their defaults.
                                   return s.OverrideStorage<StorageUserInfo>(
                                       StorageKey::StorageUserInfo, R"({"m_storageKey":"StorageUserInfo","m_level":9})");
                                 }}),
    [](const auto& c) { return std::string(c.param.name); });

// A container used by itself has nobody to tell about a change; it warns instead of failing.
TEST_F(StorageTest, ContainerWithoutHandlerWarns) {
  StorageList<int> list;
  list.Add(1);
  EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "StorageListOnStorageChanged Handler is Null"));
  StorageDictionary<int, int> dict;
  dict.Add(1, 1);
  EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "StorageDictionaryOnStorageChanged Handler is Null"));
}

// Enumeration follows slot order, not insertion order, and this order reaches the saved text. Keys
// 1 to 4 fill slots 0 to 3; removing 2 and then 3 frees slots 1 and 2. Key 5 takes slot 2, the one
// freed last, and key 6 takes slot 1, which gives 1, 6, 5, 4.
TEST_F(StorageTest, DictionaryReusesTheNewestFreedSlotWhenEnumerating) {
  StorageDictionary<int, int> d;
  // An empty handler is enough to keep the container from logging its missing-handler warning.
  d.SetOnStorageChangedEventHandler([] {});
  for (int k : {1, 2, 3, 4}) d.Add(k, k * 10);
  d.Remove(2);
  d.Remove(3);
  d.Add(5, 50);
  d.Add(6, 60);
  EXPECT_EQ(engine::json::WriteCompact(d.ToJson()), R"({"1":10,"6":60,"5":50,"4":40})");
  // Add refuses a key that is present, and reading a removed key throws instead of giving a
  // default.
  EXPECT_THROW(d.Add(5, 1), std::invalid_argument);
  EXPECT_THROW(d.Item(2), std::out_of_range);
}

// Opening the second user's blob must discard the entries of the first. "Extra" exists only for A,
// so finding it after the switch would mean that A's data could be saved under B's key.
TEST_F(StorageTest, AnotherUserKeyNeverMixesEntries) {
  engine::MemoryPrefs prefs;
  prefs.SetString("StorageData_A", "StorageUserInfo:{\"m_level\":1};Extra:{};");
  prefs.SetString("StorageData_B", "StorageUserInfo:{\"m_level\":2};");
  PrefsStorage p(prefs);
  p.InitUserData("StorageData_A");
  EXPECT_TRUE(p.ReadUserData("Extra"));
  p.InitUserData("StorageData_B");
  EXPECT_FALSE(p.ReadUserData("Extra"));
  EXPECT_EQ(p.ReadUserData("StorageUserInfo"), "{\"m_level\":2}");
}

}  // namespace
}  // namespace LocalStorage

namespace LocalStorage {
namespace {

// Without a clock argument the component takes its time from the engine, in whole Unix seconds.
TEST(StorageClockTest, SaveTimeComesFromTheEngineClock) {
  engine::MemoryPrefs prefs;
  StorageComponent storage(&prefs);
  storage.Initialization("1021");
  // A change is needed first, because the save time is set only when something is saved.
  storage.GetStorage<StorageTaskInfo>(StorageKey::StorageTaskInfo)->SetMainTaskID(3);
  const auto* version = storage.GetStorage<StorageVersionData>(StorageVersionData::STORAGE_KEY);
  EXPECT_EQ(version->LocalLastSaveTicks(), static_cast<std::uint64_t>(engine::platform::Clock::UtcNowUnixSeconds()));
  EXPECT_GE(version->LocalLastSaveTicks(), 1735689600u);  // the headless clock starts at 2025-01-01Z
}

}  // namespace
}  // namespace LocalStorage
