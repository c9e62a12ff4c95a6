/*
 * Connects the debug panel to the live profile and managers. RegisterStartupHook schedules
 * OnStartup, which registers the entries built by Options(); from then on the panel works through
 * their lambdas. Those capture this, so the container must outlive the registry's entries, which
 * the function-local static in Current() provides for. Gold and level first go through mUser(),
 * which opens the profile if need be and throws when that fails.
 */
#include "game/shell/DebugOptions.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/MissingObjectError.h"
#include "engine/framework/DebugOptions.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "game/barracks/BarracksManager.h"
#include "game/config/ConstGoodsID.h"
#include "game/level/GameLevelModule.h"
#include "game/level/IntClamp.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/shell/GameClient.h"
#include "game/storage/StorageUserInfo.h"
#include "game/storage/UserComponent.h"

namespace {

constexpr const char* kPlayerData = "玩家数据";
constexpr const char* kBarracksData = "军营数据";
constexpr const char* kSystemSettings = "系统设置";

UserComponent& Profile() {
  engine::Ref<UserComponent> user = GameClient::User();
  if (!user) throw engine::MissingObjectError("DebugOptions: GameClient.User is not set");
  return *user;
}

// Metadata from the member's attributes.
template <class... A>
engine::DebugOptionInfo Info(const A&... attributes) {
  // The comma fold applies the attributes from left to right, so of two that set the same field
  // the later would win. Fields without an attribute keep the defaults of DebugOptionInfo.
  engine::DebugOptionInfo info;
  (attributes.ApplyTo(info), ...);
  return info;
}

}  // namespace

DebugOptions& DebugOptions::Current() {
  static DebugOptions current;
  // The static initialiser registers the hook on the first call only, however often Current()
  // runs.
  static const bool resetHooked = engine::Lifecycle::OnReset([] { current.mInputUnitID = 0; });
  (void)resetHooked;
  return current;
}

void DebugOptions::OnStartup() { engine::DebugOptions::Instance().Register(ContainerName, Current().Options()); }

void DebugOptions::RegisterStartupHook() { engine::Scenes::RunAfterFirstSceneLoad(&DebugOptions::OnStartup); }

LocalStorage::StorageUserInfo& DebugOptions::mUser() const {
  UserComponent& user = Profile();
  if (!user.UserInfo) user.Initialization();
  // Initialization may return without having set UserInfo, so it is tested again before the
  // dereference.
  if (!user.UserInfo) throw engine::MissingObjectError("DebugOptions: the profile could not be opened");
  return *user.UserInfo;
}

int DebugOptions::Gold() const {
  // Called for its side effect, opening the profile before the goods are counted; the result is
  // dropped.
  mUser();
  return Profile().GetGoodsCount(ConstGoodsID::Coin);
}

void DebugOptions::SetGold(int value) {
  mUser();
  UserComponent& user = Profile();
  // ChangeGoodsCount takes a change, not a total: with 250 coins held, a value of 1000 passes
  // +750. The subtraction runs in 64 bits because the difference of two ints can exceed an int.
  user.ChangeGoodsCount(ConstGoodsID::Coin, ClampToInt(std::int64_t{value} - user.GetGoodsCount(ConstGoodsID::Coin)));
}

int DebugOptions::Level() const { return mUser().level(); }

void DebugOptions::SetLevel(int value) {
  // Read before GmSetLevelID, as the comparison at the end needs the level from before the change.
  const int old = mUser().level();
  GameLevelModule* module = GameLevelModule::Running();
  // Tested before the first write, so a missing module throws with the level and the grid
  // untouched.
  if (!module) throw engine::MissingObjectError("DebugOptions: GameClient.Level has no level module");
  module->GmSetLevelID(value);
  MapGridManager::Instance().GmChangeLevelSaveAwardGrid();
  if (value < old) BarracksManager::Instance().GmLineDownUnits();
}

void DebugOptions::BarracksAddUnit() {
  // The key packs two numbers: 1203 gives kind 12 and level 3.
  BarracksManager::Instance().AddBarracksUnit(mInputUnitID / 100, mInputUnitID % 100);
}

void DebugOptions::ClearUserLevel() {
  // This also removes the device id that DefaultAPI keeps in the preferences, if one was stored.
  engine::Prefs::DeleteAll();
  engine::platform::Application::Quit();
}

void DebugOptions::OnPropertyChanged(const std::string& propertyName) {
  PropertyChanged.Invoke(*this, propertyName);
  InterfacePropertyChangedEventHandler.Invoke(propertyName);
}

std::vector<engine::DebugOption> DebugOptions::Options() {
  using engine::DebugOption;
  std::vector<DebugOption> options;
  // Getter and setter run when the panel calls them, so it reads the current count rather than a
  // copy taken at registration. Sort numbers start again at 0 for the barracks category.
  options.push_back(DebugOption::Int(
      "Gold",
      Info(CategoryAttribute(kPlayerData), DisplayNameAttribute("金币"), SortAttribute(0), IncrementAttribute(100),
           NumberRangeAttribute(0, 1000000)),
      [this] { return Gold(); }, [this](int v) { SetGold(v); }));
  options.push_back(DebugOption::Int(
      "Level",
      Info(CategoryAttribute(kPlayerData), DisplayNameAttribute("关卡"), SortAttribute(1), IncrementAttribute(1),
           NumberRangeAttribute(0, 1000000)),
      [this] { return Level(); }, [this](int v) { SetLevel(v); }));
  options.push_back(DebugOption::Int(
      "BarracksAddUnitIDInput",
      Info(CategoryAttribute(kBarracksData), DisplayNameAttribute("角色ID输入"), SortAttribute(0),
           IncrementAttribute(1), NumberRangeAttribute(0, 1000000)),
      [this] { return BarracksAddUnitIDInput(); }, [this](int v) { SetBarracksAddUnitIDInput(v); }));
  options.push_back(DebugOption::Action(
      "BarracksAddUnit", Info(CategoryAttribute(kBarracksData), DisplayNameAttribute("添加单位"), SortAttribute(1)),
      [this] { BarracksAddUnit(); }));
  options.push_back(DebugOption::Action(
      "ClearUserLevel", Info(CategoryAttribute(kSystemSettings), DisplayNameAttribute("NewAccount"), SortAttribute(4)),
      [this] { ClearUserLevel(); }));
  return options;
}
