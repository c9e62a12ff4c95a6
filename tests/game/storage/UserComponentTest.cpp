/*
 * Runs UserComponent against an in-memory preference store, with small settings and tables given
 * as text, and checks the profile in memory, the stored text, the number of writes and the
 * published events. The fixture makes its store the current one before a component starts; Start
 * then plays one run of the game, and calling it again plays the next run over whatever the
 * current store holds. Events are recorded from the moment OpenBus is called, so tests that don't
 * want earlier ones open the bus after their setup. Stored state is read through a separate
 * StorageComponent, so it shows what reached the store and not what the live component remembers.
 */
#include "game/storage/UserComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "game/config/ConfExpLevel.h"
#include "game/config/ConfMap.h"
#include "game/config/ConfigTypes.h"
#include "game/config/MissingConfRowError.h"
#include "game/shell/EventBusObj.h"
#include "game/shell/SceneEventBus.h"
#include "game/shell/events/ExpLvUpgradeEvent.h"
#include "game/shell/events/RecoverStaminaEvent.h"
#include "game/shell/events/ResGoodsChangeEvent.h"
#include "game/storage/PrefsStorage.h"
#include "game/storage/StorageKey.h"

namespace {

using LocalStorage::StorageAccountInfo;
using LocalStorage::StorageUserInfo;

// Experience level 2 unlocks maps 1, 3 and 4 of the table below but not map 2, which needs 3. The
// single SoundVolume fills both volumes, and the language "Cn" is expected back as 1.
constexpr const char* kUserDefaults = R"({
  "level": 1, "mapId": 1, "expLevel": 2, "DefaultGoods": "101:100,102:30", "UserName": "Captain",
  "UserID": 77, "Exp": 5, "SoundVolume": 0.8, "Vibration": false, "LanguageType": "Cn"
})";
// Map 3 comes first in the table; map 2 needs more experience than a new profile has.
constexpr const char* kMaps = "ID,UnlockExpLv,Size,Icon\n3,1,3,a\n1,1,3,b\n2,3,3,c\n4,2,3,d\n";
// The table ends at level 3, which lets a test reach a level that has no row.
constexpr const char* kExpLevels = "ID,Exp\n1,10\n2,20\n3,30\n";

// A preference store kept across simulated runs that can cut a run off at its n-th write.
class InterruptingPrefs : public engine::IPrefsStore {
 public:
  // Keeps a reference and owns nothing, so the backing store must outlive this object. What was
  // written before a cut stays in the backing store for the next run.
  explicit InterruptingPrefs(engine::IPrefsStore& backing) : backing_(backing) {}
  std::optional<int> failAt;  // 1-based write number that never happens
  int writes = 0;

  // Reads are passed on without being counted, so a run can be cut off at a change but not at a
  // read.
  std::string GetString(std::string_view k, std::string_view d = {}) const override { return backing_.GetString(k, d); }
  int GetInt(std::string_view k, int d = 0) const override { return backing_.GetInt(k, d); }
  float GetFloat(std::string_view k, float d = 0.f) const override { return backing_.GetFloat(k, d); }
  bool HasKey(std::string_view k) const override { return backing_.HasKey(k); }
  // Write comes before the change is passed on. When it throws, the backing store still holds
  // exactly the earlier writes, as if the process had stopped just before this one. The other
  // changing methods follow the same order.
  void SetString(std::string_view k, std::string_view v) override {
    Write();
    backing_.SetString(k, v);
  }
  void SetInt(std::string_view k, int v) override {
    Write();
    backing_.SetInt(k, v);
  }
  void SetFloat(std::string_view k, float v) override {
    Write();
    backing_.SetFloat(k, v);
  }
  void DeleteKey(std::string_view k) override {
    Write();
    backing_.DeleteKey(k);
  }
  void DeleteAll() override {
    Write();
    backing_.DeleteAll();
  }
  // Neither counted nor passed on: a cut falls on a change of a key, not on a flush.
  void Save() override {}

 private:
  // The counter goes up before the comparison, so failAt = 1 stops the very first write. Only the
  // write with that exact number throws; with failAt unset the class is a plain counter.
  void Write() {
    ++writes;
    if (failAt && writes == *failAt) throw std::runtime_error("the process died");
  }
  engine::IPrefsStore& backing_;
};

using Published = std::variant<ResGoodsChangeEvent, ExpLvUpgradeEvent, RecoverStaminaEvent>;

// Turns an event into short text, so that expected events can be written as strings. A goods event
// lists id, new count and change: going from 100 to 1 of goods 101 gives "goods(101,1,-99)".
// Whatever is neither of the first two types is the stamina event, which has no values to show.
std::string Describe(const Published& p) {
  if (auto* g = std::get_if<ResGoodsChangeEvent>(&p))
    return "goods(" + std::to_string(g->GoodsID) + "," + std::to_string(g->GoodsNum) + "," +
           std::to_string(g->ChangeNum) + ")";
  if (auto* e = std::get_if<ExpLvUpgradeEvent>(&p)) return "expLv(" + std::to_string(e->ExpLV) + ")";
  return "stamina";
}

// Keeps the order of publishing, so comparing the result also checks which event came first.
std::vector<std::string> Describe(const std::vector<Published>& list) {
  std::vector<std::string> out;
  for (const auto& p : list) out.push_back(Describe(p));
  return out;
}

// Holds one simulated device for each test: the engine, the store and the record of events.
// GoogleTest builds a new fixture object per test, so neither stored data nor recorded events pass
// from one test to the next.
class UserComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterConfigTypes(engine::TypeRegistry::Instance());
    // The tests step no frame, so the store installed here stays the current one.
    engine::Prefs::SetCurrent(&store);
    // The tables and settings are put in place before Start, because Initialization reads them
    // when it fills a new profile.
    assets.Clear();
    // With the root at a folder name meant to hold no resources, the settings come from the text
    // added here and not from files on disk.
    resources.SetRoot(std::filesystem::temp_directory_path() / "hex-no-resources");
    resources.AddText("Settings/UserDefaultConfig", kUserDefaults);
    assets.AddText("ConfMap", kMaps);
    assets.AddText("ConfExpLevel", kExpLevels);
  }
  // The test engine's resets drop the tables loaded here.
  void TearDown() override { engine::Prefs::SetCurrent(nullptr); }

  // One start of the game over the current store.
  // The previous run's client goes first.
  UserComponent& Start() {
    // The old client is destroyed at once, so two profiles don't work on the store side by side. A
    // reference returned by an earlier Start must not be used after this point.
    if (client_) engine::DestroyImmediate(*client_);
    // client_ is set before Initialization runs. If that throws, as in the interrupted starts, the
    // half-started client is still known here and the next Start removes it.
    client_ = engine.Create("GameClient");
    UserComponent& user = client_->AddComponent<UserComponent>();
    user.Initialization();
    return user;
  }

  // Records what the profile publishes from now on.
  void OpenBus() {
    // Events published before this call are not recorded. Tests therefore set up their goods first
    // and open the bus last.
    auto holder = engine.Create("EventBus");
    EventBusObj& obj = holder->AddComponent<EventBusObj>();
    obj.MyEventBus = engine::MakeRef(holder->AddComponent<SceneEventBus>());
    // All three handlers append to the same list, which keeps the order between events of
    // different types. They capture the fixture, which owns that list.
    obj.MyEventBus->Subscribe<ResGoodsChangeEvent>(EventBus::EventHandler<ResGoodsChangeEvent>::FromCallable(
        [this](const ResGoodsChangeEvent& e) { published.push_back(e); }));
    obj.MyEventBus->Subscribe<ExpLvUpgradeEvent>(EventBus::EventHandler<ExpLvUpgradeEvent>::FromCallable(
        [this](const ExpLvUpgradeEvent& e) { published.push_back(e); }));
    obj.MyEventBus->Subscribe<RecoverStaminaEvent>(EventBus::EventHandler<RecoverStaminaEvent>::FromCallable(
        [this](const RecoverStaminaEvent& e) { published.push_back(e); }));
  }

  // The modules as a fresh run reads them back from the store.
  std::string StoredModule(const char* key) {
    // A second StorageComponent with the same id loads from the fixture's own store, even while a
    // wrapper is the current one. A value that was changed in memory but not saved would therefore
    // show up as a difference.
    LocalStorage::StorageComponent reader(&store);
    reader.Initialization("1021");
    return reader.GetStorageByStorageKey(key)->SerializeStorageData();
  }

  // Declared first because the two references below are taken from it when the fixture is
  // constructed.
  engine::test::TestEngine engine;
  engine::AssetStore& assets = engine.Assets();
  engine::BuiltinResources& resources = engine.Resources();
  engine::MemoryPrefs store;
  std::vector<Published> published;
  engine::Ref<engine::SceneObject> client_;
};

TEST_F(UserComponentTest, FirstStartFillsANewProfileFromTheSettings) {
  UserComponent& user = Start();
  StorageUserInfo& info = *user.UserInfo;
  EXPECT_EQ(info.level(), 1);
  EXPECT_EQ(info.mapId(), 1);
  EXPECT_EQ(info.expLv(), 2);
  // The table order of the unlocked maps is 3, 1, 4. The profile keeps them sorted, while the list
  // of new unlocks below keeps the order in which they were found.
  EXPECT_EQ(info.mapList().Items(), (std::vector<int>{1, 3, 4})) << "unlocked maps, ascending";
  EXPECT_EQ(user.NewUnlockMapIds(), (std::vector<int>{3, 1, 4})) << "in unlock (table) order";
  EXPECT_EQ(user.GetGoodsCount(101), 100);
  EXPECT_EQ(user.GetGoodsCount(102), 30);
  EXPECT_EQ(info.timeStamp(), engine::platform::Clock::UtcNowUnixSeconds());
  EXPECT_EQ(info.playerName(), "Captain");
  EXPECT_EQ(info.playerID(), 77);
  EXPECT_EQ(info.exp(), 5);
  EXPECT_EQ(user.SoundVolume(), 0.8f);
  EXPECT_EQ(user.MusicVolume(), 0.8f) << "one default volume for both";
  EXPECT_FALSE(user.VibrationSwitch());
  EXPECT_EQ(user.LanguageType(), 1);
  ASSERT_NE(user.BarracksInfo, nullptr);
  // The pending mark must be gone once the profile is complete; if it stayed, the next start would
  // not take the profile as finished.
  EXPECT_FALSE(store.HasKey(UserComponent::NewProfilePendingKey));

  // Everything reached the store, the map list in its sorted order.
  EXPECT_EQ(StoredModule(LocalStorage::StorageKey::StorageUserInfo), info.SerializeStorageData());
  EXPECT_EQ(StoredModule(LocalStorage::StorageKey::StorageAccountInfo), user.AccountInfo->SerializeStorageData());
  // Both sides of the comparisons above could share a wrong order, so the sorted list is also
  // looked for literally in the text.
  EXPECT_NE(info.SerializeStorageData().find(R"("m_mapList":[1,3,4])"), std::string::npos);
}

// Changes the profile away from its settings first, so that filling it a second time would be
// noticed in the level, goods, volume or maps.
TEST_F(UserComponentTest, ASecondStartKeepsTheStoredProfileAndWritesNothing) {
  {
    UserComponent& first = Start();
    first.UserInfo->Setlevel(3);
    first.SetGoodsCount(101, 7);
    first.SetMusicVolume(0.f);
    // The experience level still qualifies for map 4. If the second start ran the unlock step
    // again, the map would come back and the texts would differ.
    first.UserInfo->mapList().Remove(4);
  }
  const std::string user = StoredModule(LocalStorage::StorageKey::StorageUserInfo);
  const std::string account = StoredModule(LocalStorage::StorageKey::StorageAccountInfo);
  // No failAt is set, so this wrapper just counts. It stands in front of the same store and the
  // second start sees the saved data through it.
  InterruptingPrefs counting(store);
  engine::Prefs::SetCurrent(&counting);
  UserComponent& second = Start();
  EXPECT_EQ(counting.writes, 0);
  EXPECT_EQ(second.UserInfo->level(), 3);
  EXPECT_EQ(second.GetGoodsCount(101), 7);
  EXPECT_TRUE(second.IsMusicMute());
  EXPECT_EQ(second.UserInfo->SerializeStorageData(), user);
  EXPECT_EQ(second.AccountInfo->SerializeStorageData(), account);
}

TEST_F(UserComponentTest, TheNewProfilePublishesNothingWhileTheBusIsMissing) {
  UserComponent& user = Start();
  // The bus opens after the profile was filled, so the empty list shows that the earlier changes
  // are not kept and delivered late.
  OpenBus();
  EXPECT_TRUE(published.empty());
  user.SetGoodsCount(101, 1);
  // The change is measured from the default count: 1 - 100 = -99.
  EXPECT_EQ(Describe(published), std::vector<std::string>{"goods(101,1,-99)"});
}

// A start interrupted at any write of the new profile is completed by the next start.
TEST_F(UserComponentTest, AnInterruptedNewProfileIsCompletedAtTheNextStart) {
  // An undisturbed start on a store of its own supplies both the number of writes to cut at and
  // the text that each repaired profile must match.
  engine::MemoryPrefs reference;
  InterruptingPrefs counter(reference);
  engine::Prefs::SetCurrent(&counter);
  Start();
  const int writes = counter.writes;
  // Guards the loop below: with few or no writes it would pass while testing next to nothing.
  ASSERT_GT(writes, 10);
  engine::Prefs::SetCurrent(&reference);
  // Like StoredModule, but takes the store as an argument, because each cut works on its own
  // device.
  const auto readBack = [](engine::IPrefsStore& from, const char* key) {
    LocalStorage::StorageComponent reader(&from);
    reader.Initialization("1021");
    return reader.GetStorageByStorageKey(key)->SerializeStorageData();
  };
  const std::string wantUser = readBack(reference, LocalStorage::StorageKey::StorageUserInfo);
  const std::string wantAccount = readBack(reference, LocalStorage::StorageKey::StorageAccountInfo);

  // Tries each write in turn. A cut at 1 leaves the device empty, and a cut at the last number
  // leaves everything but the final write.
  for (int cut = 1; cut <= writes; ++cut) {
    SCOPED_TRACE("cut at write " + std::to_string(cut) + " of " + std::to_string(writes));
    engine::MemoryPrefs device;
    InterruptingPrefs dying(device);
    dying.failAt = cut;
    engine::Prefs::SetCurrent(&dying);
    // The exception leaves Initialization midway, and what was written up to then stays on the
    // device.
    EXPECT_THROW(Start(), std::runtime_error);

    // The next run uses the device directly, without the wrapper, so nothing stops it from
    // completing the profile.
    engine::Prefs::SetCurrent(&device);
    UserComponent& next = Start();
    // The whole text is compared, time stamp included, so each run has to see the same clock
    // second as the reference run. The module in memory and the one in the store are checked
    // separately.
    EXPECT_EQ(next.UserInfo->SerializeStorageData(), wantUser);
    EXPECT_EQ(readBack(device, LocalStorage::StorageKey::StorageUserInfo), wantUser);
    EXPECT_EQ(readBack(device, LocalStorage::StorageKey::StorageAccountInfo), wantAccount);
    EXPECT_FALSE(device.HasKey(UserComponent::NewProfilePendingKey));

    // And the start after that one treats it as a stored profile.
    InterruptingPrefs counting(device);
    // Zero writes shows that the repair happens once: a start after it neither fills the profile
    // again nor touches the pending mark.
    engine::Prefs::SetCurrent(&counting);
    Start();
    EXPECT_EQ(counting.writes, 0);
  }
}

// Without the settings the profile stays at class defaults, such as level 0, and an error is
// logged. Once the text is back, the next start must fill it as if it were the first.
TEST_F(UserComponentTest, AMissingSettingsAssetLeavesTheProfileNewForTheNextStart) {
  resources.Clear();
  UserComponent& first = Start();
  EXPECT_EQ(first.UserInfo->level(), 0);
  EXPECT_TRUE(
      engine.Logs().Contains(engine::LogLevel::Error,
                             "UserDefaultConfig is missing: the new profile is not written and is tried again at "
                             "the next start"));
  resources.AddText("Settings/UserDefaultConfig", kUserDefaults);
  UserComponent& second = Start();
  EXPECT_EQ(second.UserInfo->level(), 1);
  EXPECT_EQ(second.GetGoodsCount(101), 100);
}

// ------------------------------------------------------------------------------------------
// Goods

enum class Op { Set, Change };

// One call on goods 101 or on id 0, with the state before it and everything it may affect: the
// count, the number of saves and the events.
struct GoodsCase {
  const char* name;
  std::optional<int> stored;  // count of goods 101 before the call; none: no entry
  Op op;
  int goodsId;
  // The new count for Op::Set, the signed amount to add for Op::Change.
  int count;
  std::optional<int> expectStored;  // none: still no entry
  // Counted as the rise of the local storage version. A new entry takes one save even for count 0
  // and a second one if the count is not 0; an equal count takes none.
  int expectSaves;
  // The change in the text is the one that really took place after clamping: 40 changed by -50
  // stores 0 and publishes -40.
  std::vector<std::string> expectEvents;
};
void PrintTo(const GoodsCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture with the parameter interface, because TestWithParam would bring in a second
// Test base.
class GoodsTest : public UserComponentTest, public ::testing::WithParamInterface<GoodsCase> {};

TEST_P(GoodsTest, CountsSavesAndEvents) {
  const GoodsCase& c = GetParam();
  // Fields the asset leaves out keep the class defaults.
  resources.Clear();
  // Replaces the usual defaults so that goods 101 has no entry at the start, which the cases
  // without a stored count depend on. Goods 102 is there to show that other entries are left
  // alone.
  resources.AddText("Settings/UserDefaultConfig", R"({"DefaultGoods": "102:1"})");
  UserComponent& user = Start();
  // Runs before the bus opens and before the version is noted, so this preparation adds neither
  // events nor saves to the result.
  if (c.stored) user.SetGoodsCount(101, *c.stored);
  OpenBus();
  const auto before = user.StorageComponent()->LocalVersion();
  if (c.op == Op::Set)
    user.SetGoodsCount(c.goodsId, c.count);
  else
    user.ChangeGoodsCount(c.goodsId, c.count);
  EXPECT_EQ(user.StorageComponent()->LocalVersion() - before, static_cast<std::uint64_t>(c.expectSaves));
  EXPECT_EQ(Describe(published), c.expectEvents);
  // Checked apart from the count, since an entry that holds 0 and a missing entry are different
  // states.
  EXPECT_EQ(user.m_goodsDict().ContainsKey(101), c.expectStored.has_value());
  if (c.expectStored) {
    EXPECT_EQ(user.GetGoodsCount(101), *c.expectStored);
  }
  // Id 0 stands for no goods: a call with it must not leave an entry behind.
  EXPECT_FALSE(user.m_goodsDict().ContainsKey(0));
  EXPECT_EQ(user.GetGoodsCount(102), 1) << "other goods untouched";
}

// Counts stay within 0 and this value. 2147483640 + 10 would be 2147483650, so 2147483647 is
// stored and the published change is 7.
constexpr int kMax = std::numeric_limits<int>::max();
// The largest count plus this value is -1, which is stored as 0 with a change of -2147483647.
// Negating this value in an int would overflow.
constexpr int kMin = std::numeric_limits<int>::min();

// A set publishes an event even when the count stays equal and nothing is saved, so listeners
// can't take an event as proof of a change. The same holds for a change at the upper limit. Id 0
// is the exception: it neither saves nor publishes.
INSTANTIATE_TEST_SUITE_P(Cases, GoodsTest,
                         ::testing::Values(GoodsCase{.name = "NewEntrySavesTwice",
                                                     .stored = std::nullopt,
                                                     .op = Op::Set,
                                                     .goodsId = 101,
                                                     .count = 7,
                                                     .expectStored = 7,
                                                     .expectSaves = 2,
                                                     .expectEvents = {"goods(101,7,7)"}},
                                           GoodsCase{.name = "NewEntryOfZeroSavesOnce",
                                                     .stored = std::nullopt,
                                                     .op = Op::Set,
                                                     .goodsId = 101,
                                                     .count = 0,
                                                     .expectStored = 0,
                                                     .expectSaves = 1,
                                                     .expectEvents = {"goods(101,0,0)"}},
                                           GoodsCase{.name = "EqualCountSavesNothingButPublishes",
                                                     .stored = 40,
                                                     .op = Op::Set,
                                                     .goodsId = 101,
                                                     .count = 40,
                                                     .expectStored = 40,
                                                     .expectSaves = 0,
                                                     .expectEvents = {"goods(101,40,0)"}},
                                           GoodsCase{.name = "NegativeCountStoresZero",
                                                     .stored = 40,
                                                     .op = Op::Set,
                                                     .goodsId = 101,
                                                     .count = -5,
                                                     .expectStored = 0,
                                                     .expectSaves = 1,
                                                     .expectEvents = {"goods(101,0,-40)"}},
                                           GoodsCase{.name = "NegativeCountOnNewEntry",
                                                     .stored = std::nullopt,
                                                     .op = Op::Set,
                                                     .goodsId = 101,
                                                     .count = -5,
                                                     .expectStored = 0,
                                                     .expectSaves = 1,
                                                     .expectEvents = {"goods(101,0,0)"}},
                                           GoodsCase{.name = "SetOfGoodsZeroIsIgnored",
                                                     .stored = 40,
                                                     .op = Op::Set,
                                                     .goodsId = 0,
                                                     .count = 10,
                                                     .expectStored = 40,
                                                     .expectSaves = 0,
                                                     .expectEvents = {}},
                                           GoodsCase{.name = "ChangeOfGoodsZeroIsIgnored",
                                                     .stored = 40,
                                                     .op = Op::Change,
                                                     .goodsId = 0,
                                                     .count = 10,
                                                     .expectStored = 40,
                                                     .expectSaves = 0,
                                                     .expectEvents = {}},
                                           GoodsCase{.name = "ChangeAdds",
                                                     .stored = 40,
                                                     .op = Op::Change,
                                                     .goodsId = 101,
                                                     .count = 2,
                                                     .expectStored = 42,
                                                     .expectSaves = 1,
                                                     .expectEvents = {"goods(101,42,2)"}},
                                           GoodsCase{.name = "ChangeBelowZeroStoresZero",
                                                     .stored = 40,
                                                     .op = Op::Change,
                                                     .goodsId = 101,
                                                     .count = -50,
                                                     .expectStored = 0,
                                                     .expectSaves = 1,
                                                     .expectEvents = {"goods(101,0,-40)"}},
                                           GoodsCase{.name = "ChangeOfAMissingEntry",
                                                     .stored = std::nullopt,
                                                     .op = Op::Change,
                                                     .goodsId = 101,
                                                     .count = 3,
                                                     .expectStored = 3,
                                                     .expectSaves = 2,
                                                     .expectEvents = {"goods(101,3,3)"}},
                                           GoodsCase{.name = "ChangeSumsBeyond32Bits",
                                                     .stored = 2147483640,
                                                     .op = Op::Change,
                                                     .goodsId = 101,
                                                     .count = 10,
                                                     .expectStored = kMax,
                                                     .expectSaves = 1,
                                                     .expectEvents = {"goods(101,2147483647,7)"}},
                                           GoodsCase{.name = "ChangeAtTheTopStaysThere",
                                                     .stored = kMax,
                                                     .op = Op::Change,
                                                     .goodsId = 101,
                                                     .count = kMax,
                                                     .expectStored = kMax,
                                                     .expectSaves = 0,
                                                     .expectEvents = {"goods(101,2147483647,0)"}},
                                           GoodsCase{.name = "ChangeByTheLowestInt",
                                                     .stored = kMax,
                                                     .op = Op::Change,
                                                     .goodsId = 101,
                                                     .count = kMin,
                                                     .expectStored = 0,
                                                     .expectSaves = 1,
                                                     .expectEvents = {"goods(101,0,-2147483647)"}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UserComponentTest, GoodsEnoughNeedsAnEntryOfAtLeastTheCount) {
  UserComponent& user = Start();
  // Goods 101 starts at 100, so 100 is enough, 101 is not, and a negative need is met. Goods 103
  // has no entry and fails even for a need of 0.
  const std::vector<std::tuple<int, int, bool>> cases = {
      {101, 100, true}, {101, 101, false}, {101, -1, true}, {103, 0, false}, {0, 0, false}};
  for (const auto& [id, count, enough] : cases) EXPECT_EQ(user.GoodsEnough(id, count), enough) << id << ":" << count;
}

// Stamina is kept as goods 102, so spending it goes through the same counts and events as other
// goods.
TEST_F(UserComponentTest, CostStaminaSpendsOnlyWhatIsThere) {
  UserComponent& user = Start();
  user.SetGoodsCount(102, 4);
  OpenBus();
  const auto before = user.StorageComponent()->LocalVersion();
  // 5 is more than the 4 there are. A refusal must leave no trace, so the count, the events and
  // the storage version are all checked.
  EXPECT_FALSE(user.CostStamina(5));
  EXPECT_EQ(user.GetGoodsCount(102), 4);
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(user.StorageComponent()->LocalVersion(), before);

  user.SetGoodsCount(102, 5);
  // Setting the count to 5 published an event of its own, which is dropped here so that the list
  // holds just what CostStamina publishes.
  published.clear();
  EXPECT_TRUE(user.CostStamina(5));
  EXPECT_EQ(user.GetGoodsCount(102), 0);
  // The goods event comes first, so a listener to the stamina event finds the count already
  // lowered.
  EXPECT_EQ(Describe(published), (std::vector<std::string>{"goods(102,0,-5)", "stamina"}));

  published.clear();
  // A cost of 0 succeeds at a count of 0 and still publishes both events, with a change of 0.
  EXPECT_TRUE(user.CostStamina(0)) << "free with nothing left";
  EXPECT_EQ(Describe(published), (std::vector<std::string>{"goods(102,0,0)", "stamina"}));
}

// The default profile has 30 stamina, so the first call spends all of it and the second is
// refused. No bus exists here, and that must not stop the spending.
TEST_F(UserComponentTest, CostStaminaWithoutTheBusStillSpends) {
  UserComponent& user = Start();
  EXPECT_TRUE(user.CostStamina(30));
  EXPECT_EQ(user.GetGoodsCount(102), 0);
  EXPECT_FALSE(user.CostStamina(1));
}

TEST_F(UserComponentTest, PendingGoodsChangesAreEmpty) {
  UserComponent& user = Start();
  EXPECT_EQ(user.GetToChangeGoodsCount(101), 0);
  // Clearing an id that has nothing pending is allowed and leaves its count at 0.
  user.ClearToChangeGoods(101);
  EXPECT_EQ(user.GetToChangeGoodsCount(101), 0);
}

// ------------------------------------------------------------------------------------------
// Experience and maps

TEST_F(UserComponentTest, ExperienceLevelsUpOneStepAtATimeAndUnlocksMaps) {
  UserComponent& user = Start();  // experience level 2 (needs 20), experience 5
  OpenBus();
  // 5 + 15 = 20 meets the Exp of row 2 exactly, which is not enough: the level rises from 21 on.
  user.AddExp(15);
  EXPECT_EQ(user.UserInfo->exp(), 20);
  EXPECT_FALSE(user.IsExpEnoughUpgradeLv()) << "strictly more than the row's Exp";
  // Called without enough experience, the update leaves the level as it is.
  user.UpdateExpLv();
  EXPECT_EQ(user.UserInfo->expLv(), 2);
  // With 120 in total the experience exceeds the rows of both level 2 (20) and level 3 (30), so an
  // update that looped would go past level 3.
  user.AddExp(100);
  EXPECT_TRUE(user.IsExpEnoughUpgradeLv());
  EXPECT_FALSE(user.IsMapUnlock(2));
  user.UpdateExpLv();
  EXPECT_EQ(user.UserInfo->expLv(), 3) << "one level per call";
  EXPECT_TRUE(user.IsMapUnlock(2));
  EXPECT_EQ(user.UserInfo->mapList().Items(), (std::vector<int>{1, 2, 3, 4}));
  // Map 2 is appended to the new unlocks, while the profile's list takes it in at its sorted
  // place.
  EXPECT_EQ(user.NewUnlockMapIds(), (std::vector<int>{3, 1, 4, 2}));
  EXPECT_TRUE(published.empty()) << "UpdateExpLv publishes nothing";

  // Level 4 has no row: an error naming the table and key.
  user.UpdateExpLv();
  // The step from 3 to 4 is judged by row 3, which exists. The missing row matters when the level
  // is already 4 and the next check looks it up.
  EXPECT_EQ(user.UserInfo->expLv(), 4);
  try {
    user.IsExpEnoughUpgradeLv();
    ADD_FAILURE() << "no error for a missing row";
  } catch (const MissingConfRowError& e) {
    // Compares the characters of the message, not the pointers.
    EXPECT_STREQ(e.what(), "ConfExpLevel has no row 4");
  }
  // An unknown map id is an error too, not simply a locked map.
  EXPECT_THROW(user.IsMapUnlock(9), MissingConfRowError);
}

TEST_F(UserComponentTest, SetExpLvUnlocksAndPublishes) {
  UserComponent& user = Start();
  OpenBus();
  // Sets the level directly, whatever the experience is. Unlike UpdateExpLv it publishes the new
  // level, and it unlocks map 2 in the same call.
  user.SetExpLv(3);
  EXPECT_EQ(user.UserInfo->expLv(), 3);
  EXPECT_EQ(user.UserInfo->mapList().Items(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Describe(published), std::vector<std::string>{"expLv(3)"});
  // Level 1 no longer meets the needs of maps 2 and 4, but lowering the level takes nothing away.
  user.SetExpLv(1);
  EXPECT_EQ(user.UserInfo->mapList().Items(), (std::vector<int>{1, 2, 3, 4})) << "maps stay unlocked";
}

TEST_F(UserComponentTest, ExperienceSaturatesInsteadOfWrapping) {
  UserComponent& user = Start();
  // The profile already has 5, so a plain int sum would overflow. The result has to stop at the
  // largest int.
  user.AddExp(kMax);
  EXPECT_EQ(user.UserInfo->exp(), kMax);
}

// ------------------------------------------------------------------------------------------
// Settings

struct VolumeCase {
  const char* name;
  float set;
  float stored;
  // True for the rows whose stored volume is exactly 0, whether it was set so or clamped to it.
  bool mute;
};
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }

class VolumeTest : public UserComponentTest, public ::testing::WithParamInterface<VolumeCase> {};

// Runs each value through both setters. The music volume is set first, and the sound volume must
// still be at its default of 0.8 before its own turn.
TEST_P(VolumeTest, VolumesAreClampedToZeroToOne) {
  const VolumeCase& c = GetParam();
  UserComponent& user = Start();
  user.SetMusicVolume(c.set);
  EXPECT_EQ(user.MusicVolume(), c.stored);
  EXPECT_EQ(user.IsMusicMute(), c.mute);
  EXPECT_EQ(user.SoundVolume(), 0.8f) << "the other volume is untouched";
  user.SetSoundVolume(c.set);
  EXPECT_EQ(user.SoundVolume(), c.stored);
  EXPECT_EQ(user.IsSoundMute(), c.mute);
  // Shows that the clamped values were saved by the setters themselves, without a further call.
  EXPECT_EQ(StoredModule(LocalStorage::StorageKey::StorageAccountInfo), user.AccountInfo->SerializeStorageData());
}

// Tiny shows that mute means exactly 0 and not merely close to it. NotANumber has to become 0:
// comparisons with NaN are false, so a clamp made of plain comparisons alone could let it through.
INSTANTIATE_TEST_SUITE_P(Volumes, VolumeTest,
                         ::testing::Values(VolumeCase{"AboveOne", 1.7f, 1.f, false},
                                           VolumeCase{"BelowZero", -0.2f, 0.f, true},
                                           VolumeCase{"Zero", 0.f, 0.f, true}, VolumeCase{"Inside", 0.3f, 0.3f, false},
                                           VolumeCase{"Tiny", 1e-6f, 1e-6f, false},
                                           VolumeCase{"NotANumber", std::nanf(""), 0.f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Both values differ from the defaults, which are false and 1. Language 7 is kept as given, so the
// setter neither clamps nor rejects it.
TEST_F(UserComponentTest, VibrationAndLanguageAreStoredUnchanged) {
  UserComponent& user = Start();
  user.SetVibrationSwitch(true);
  user.SetLanguageType(7);
  EXPECT_TRUE(user.VibrationSwitch());
  EXPECT_EQ(user.LanguageType(), 7);
  EXPECT_EQ(StoredModule(LocalStorage::StorageKey::StorageAccountInfo), user.AccountInfo->SerializeStorageData());
}

}  // namespace
