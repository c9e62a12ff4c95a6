/*
 * Ties the modules to the preference store. Initialization must run first: it sets up the
 * provider, the module table and the version module, without which requests return null and
 * changes throw. A module is then read on its first request and given a change handler; a change
 * it reports writes its text to the provider, counts as unsaved and starts a save step that stamps
 * the version counters and serializes. Modules dropped by Clear or Forget lose their way to the
 * store but stay alive, since callers hold raw pointers.
 */
#include "game/storage/StorageComponent.h"

#include <utility>

#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"
#include "game/storage/PrefsStorage.h"
#include "game/storage/StorageAccountInfo.h"
#include "game/storage/StorageBarracksInfo.h"
#include "game/storage/StorageClock.h"
#include "game/storage/StorageError.h"
#include "game/storage/StorageMapGridInfo.h"
#include "game/storage/StorageTaskInfo.h"
#include "game/storage/StorageUserInfo.h"

namespace LocalStorage {

namespace {
// Fills both maps under the same key, which lets ReadModule use its type lookup unchecked once the
// attribute was found.
template <class T>
void Register(std::map<std::string, std::function<std::unique_ptr<StorageBase>()>, std::less<>>& types,
              std::map<std::string, StorageModuleAttribute, std::less<>>& attributes, bool isUser) {
  types.emplace(T::StorageModukeKey, [] { return std::make_unique<T>(); });
  attributes.emplace(T::StorageModukeKey, StorageModuleAttribute{T::StorageModukeKey, isUser});
}
}  // namespace

// An empty nowUnixSeconds falls back to StorageClock, so the save step can call now_ unchecked.
StorageComponent::StorageComponent(engine::IPrefsStore* prefs, std::function<std::uint64_t()> nowUnixSeconds)
    : prefs_(prefs),
      now_(nowUnixSeconds ? std::move(nowUnixSeconds) : std::function<std::uint64_t()>(&StorageClock::NowUnixSeconds)) {
}

void StorageComponent::RegisterModules() {
  // A second Initialization keeps the table built by the first.
  if (!m_storageModuleTypeDict.empty()) return;
  std::map<std::string, std::function<std::unique_ptr<StorageBase>()>, std::less<>> types;
  Register<StorageUserInfo>(types, m_storageModuleAttributeDict, true);
  Register<StorageAccountInfo>(types, m_storageModuleAttributeDict, false);
  Register<StorageBarracksInfo>(types, m_storageModuleAttributeDict, false);
  Register<StorageMapGridInfo>(types, m_storageModuleAttributeDict, false);
  Register<StorageTaskInfo>(types, m_storageModuleAttributeDict, false);
  if (!types.count(StorageVersionData::STORAGE_KEY))
    Register<StorageVersionData>(types, m_storageModuleAttributeDict, true);
  for (auto& [k, f] : types) m_storageModuleTypeDict.emplace(k, ModuleClass{std::move(f)});
}

void StorageComponent::Initialization(std::string_view userID) {
  engine::IPrefsStore& store = prefs_ ? *prefs_ : engine::Prefs::InUse();
  m_localStorage = std::make_unique<PrefsStorage>(store);
  RegisterModules();
  // User id "42" gives the name "StorageData_42". It is set before the version module is
  // requested, because that module is registered as user data and is read through ReadUserData.
  m_localStorage->InitUserData("StorageData_" + std::string(userID));
  m_localStorageVersionData = GetStorage<StorageVersionData>(StorageVersionData::STORAGE_KEY);
}

std::unique_ptr<StorageBase> StorageComponent::ReadModule(const std::string& key,
                                                          const StorageModuleAttribute& attribute) {
  auto module = m_storageModuleTypeDict.find(key)->second.create();
  std::optional<std::string> text = attribute.m_isUserData ? m_localStorage->ReadUserData(key)
                                                           : std::optional<std::string>(m_localStorage->ReadData(key));
  // With no stored text the module keeps its default values.
  if (!text || text->empty()) return module;
  try {
    module->FromJson(engine::json::Parse(*text));
  } catch (const std::exception& e) {
    // The stored text stays readable for recovery under a key of its own; play goes on with a
    // fresh module.
    const std::string backupKey = KeepUnreadableText(key);
    engine::Debug::LogError("Storage module " + key + " cannot be read (" + e.what() +
                            "); its stored text is kept under " + backupKey + " and a new module is used");
    // FromJson may have filled some members before it threw, so the half-read module is replaced.
    module = m_storageModuleTypeDict.find(key)->second.create();
  }
  return module;
}

std::string StorageComponent::KeepUnreadableText(std::string_view storageKey) {
  const auto attribute = m_storageModuleAttributeDict.find(storageKey);
  const bool isUser = attribute != m_storageModuleAttributeDict.end() && attribute->second.m_isUserData;
  const std::string prefKey = isUser && m_localStorage ? static_cast<PrefsStorage&>(*m_localStorage).UserInfoKey()
                                                       : std::string(storageKey);
  engine::IPrefsStore& store = prefs_ ? *prefs_ : engine::Prefs::InUse();
  const std::string backupKey = prefKey + ".unreadable";
  // An earlier backup wins, so a later failure cannot overwrite the first text kept. With nothing
  // stored no backup is written, though its name is still returned.
  if (!store.HasKey(backupKey) && store.HasKey(prefKey)) store.SetString(backupKey, store.GetString(prefKey, ""));
  return backupKey;
}

// Returned pointers stay valid while the list grows, because the modules sit on the heap behind
// unique_ptr.
StorageBase* StorageComponent::GetStorageByStorageKey(std::string_view storageKey) {
  for (auto& [k, m] : m_storageDataDict)
    if (k == storageKey) return m.get();
  auto attribute = m_storageModuleAttributeDict.find(storageKey);
  if (attribute == m_storageModuleAttributeDict.end() || !m_localStorage) {
    engine::Debug::LogError("找不到名称为：" + std::string(storageKey) + " 的StorageModule");
    return nullptr;
  }
  const std::string key(storageKey);
  auto module = ReadModule(key, attribute->second);
  // Attached only after reading, so loading a module cannot start a save.
  module->OnStorageChangedEvent = [this](StorageBase& m) { OnStorageDataChangedHandler(m); };
  StorageBase* raw = module.get();
  m_storageDataDict.emplace_back(key, std::move(module));
  return raw;
}

// The module's own IsUserDataModule picks the place to write, while ReadModule goes by the
// registered attribute; the two must agree for a saved text to be found again.
void StorageComponent::WriteModule(StorageBase& module, const std::string& json) {
  if (module.IsUserDataModule())
    m_localStorage->SaveUserData(module.StorageKey(), json);
  else
    m_localStorage->SaveData(module.StorageKey(), json);
}

// By the time this throws, the module already holds its new value and is dirty; the exception
// passes through the setter or container edit to the caller.
void StorageComponent::OnStorageDataChangedHandler(StorageBase& module) {
  if (!m_localStorageVersionData || !m_localStorage) throw StorageError("StorageVersionData未实例化,本地存储失败");
  WriteModule(module, module.SerializeStorageData());
  ++unsavedChanges_;
  // The save step below takes this module's text as just written.
  const StorageBase* previous = std::exchange(justWritten_, &module);
  SaveDataToLocal(false);
  justWritten_ = previous;
}

void StorageComponent::SaveDataToLocal(bool isMustSave) {
  if (!m_localStorageVersionData || !m_localStorage) return;
  StorageVersionData& version = *m_localStorageVersionData;
  // With version 5, last saved 5 and one unsaved change the target is 6 and the step runs; with no
  // unsaved change it is 5 and an optional step returns below. After a failed step the count stays
  // at 1, so the next change aims at 7.
  const std::uint64_t target = version.LocalStorageVersion() + unsavedChanges_;
  if (!isMustSave && version.LocalLastSavedVersion() >= target) return;
  const std::uint64_t oldVersion = version.LocalStorageVersion();
  const std::uint64_t oldSaved = version.LocalLastSavedVersion();
  const std::uint64_t oldTicks = version.LocalLastSaveTicks();
  // The counters are set before the loop so that the version module's new text goes into the same
  // Serialize as the changed modules.
  version.SetLocalStorageVersion(target);
  version.SetLocalLastSavedVersion(target);
  version.SetLocalLastSaveTicks(now_());
  std::vector<StorageBase*> written;
  for (auto& [key, module] : m_storageDataDict) {
    if (!module->IsDirty()) continue;
    // The version counters were just set: that module is written again whatever happened.
    const bool fresh = module.get() == justWritten_ && module.get() != static_cast<StorageBase*>(&version);
    if (!fresh) WriteModule(*module, module->SerializeStorageData());
    written.push_back(module.get());
  }
  if (m_localStorage->Serialize()) {
    for (StorageBase* m : written) m->ClearDirty();
    unsavedChanges_ = 0;
    return;
  }
  // Not on file: the counters go back (which keeps the version module dirty), the modules stay
  // dirty, and the next save step writes them all again.
  version.SetLocalStorageVersion(oldVersion);
  version.SetLocalLastSavedVersion(oldSaved);
  version.SetLocalLastSaveTicks(oldTicks);
}

std::uint64_t StorageComponent::LocalVersion() const {
  return m_localStorageVersionData ? m_localStorageVersionData->LocalStorageVersion() : 0;
}
std::uint64_t StorageComponent::LocalLastSavedVersion() const {
  return m_localStorageVersionData ? m_localStorageVersionData->LocalLastSavedVersion() : 0;
}

// The version pointer is reset along with the modules it belongs to. From here the counters read 0
// and save steps return at once until Initialization loads a version module again.
void StorageComponent::Clear() {
  if (!m_localStorage) return;
  m_localStorage->ClearUserData();
  for (auto& [key, module] : m_storageDataDict) Retire(std::move(module));
  m_storageDataDict.clear();
  m_localStorageVersionData = nullptr;
  unsavedChanges_ = 0;
}

// The save has to be forced: with num 7 both counters and the target are 7, so an optional step
// would see nothing to do. Zeroing the unsaved count keeps the target from passing num.
void StorageComponent::SetLocalVersion(std::uint64_t num) {
  if (!m_localStorageVersionData) return;
  m_localStorageVersionData->SetLocalLastSavedVersion(num);
  m_localStorageVersionData->SetLocalStorageVersion(num);
  unsavedChanges_ = 0;
  SaveDataToLocal(true);
}

void StorageComponent::ReduceLocalVersionData(std::uint64_t num) {
  if (!m_localStorageVersionData) return;
  // Stops at 0 instead of wrapping the unsigned value: lowering 10 by 3 gives 7, lowering 3 by 10
  // gives 0.
  auto lower = [num](std::uint64_t v) { return v > num ? v - num : 0; };
  m_localStorageVersionData->SetLocalLastSavedVersion(lower(m_localStorageVersionData->LocalLastSavedVersion()));
  m_localStorageVersionData->SetLocalStorageVersion(lower(m_localStorageVersionData->LocalStorageVersion()));
  unsavedChanges_ = 0;
  SaveDataToLocal(true);
}

void StorageComponent::Forget(std::string_view key) {
  for (auto it = m_storageDataDict.begin(); it != m_storageDataDict.end(); ++it) {
    if (it->first != key) continue;
    // This pointer does not own the module, so it is dropped with the entry; otherwise save steps
    // would go on stamping a retired module.
    if (it->second.get() == m_localStorageVersionData) m_localStorageVersionData = nullptr;
    Retire(std::move(it->second));
    m_storageDataDict.erase(it);
    return;
  }
}

// Swapping the handler sends changes made through old pointers to OnRetiredModuleChanged. The
// module is then kept until the component is destroyed, so those pointers stay valid.
void StorageComponent::Retire(std::unique_ptr<StorageBase> module) {
  module->OnStorageChangedEvent = [this](StorageBase& m) { OnRetiredModuleChanged(m); };
  retired_.push_back(std::move(module));
}

// A held module that is no longer the loaded one never reaches the store, where it would write
// over what the loaded module holds.
void StorageComponent::OnRetiredModuleChanged(StorageBase& module) {
  // Without a version module even a retired module's change throws, the same as for a loaded one.
  if (!m_localStorageVersionData || !m_localStorage) throw StorageError("StorageVersionData未实例化,本地存储失败");
  engine::Debug::LogError("Storage module " + module.StorageKey() +
                          " was changed through a module that is no longer loaded; the change is not saved");
}

}  // namespace LocalStorage
