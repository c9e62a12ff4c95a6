#pragma once
// Front end of the local storage: loads each storage module on first request and saves
// write-through, every change raising the local version and rewriting the preference store.
// One save step is one transaction of the store: the changed modules and the version module
// reach the file together or not at all. The version counts the changes on file: a save step
// that does not reach the file leaves the counters as they were, keeps the modules dirty and is
// made good by the next save step.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/IPrefsStore.h"
#include "game/storage/ILocalStorageProvider.h"
#include "game/storage/StorageBase.h"
#include "game/storage/StorageModuleAttribute.h"
#include "game/storage/StorageVersionData.h"

namespace LocalStorage {

class StorageComponent {
 public:
  static constexpr const char* CustomeStorageModuleAssemblyName = "AssemblyStorageModule";

  // `prefs` defaults to the engine's current preference store; `nowUnixSeconds` to the engine clock.
  explicit StorageComponent(engine::IPrefsStore* prefs = nullptr, std::function<std::uint64_t()> nowUnixSeconds = {});
  StorageComponent(const StorageComponent&) = delete;
  StorageComponent& operator=(const StorageComponent&) = delete;

  void Initialization(std::string_view userID);

  template <class T>
  T* GetStorage(std::string_view storageKey) {
    return dynamic_cast<T*>(GetStorageByStorageKey(storageKey));
  }
  StorageBase* GetStorageByStorageKey(std::string_view storageKey);

  std::uint64_t LocalVersion() const;
  std::uint64_t LocalLastSavedVersion() const;
  void SaveDataToLocal(bool isMustSave);
  void ForceSave(bool isMust) { SaveDataToLocal(isMust); }
  void OnApplicationPause(bool /*pause*/) { SaveDataToLocal(false); }
  void OnApplicationQuit() { SaveDataToLocal(false); }
  void Clear();
  void SetLocalVersion(std::uint64_t num);
  void ReduceLocalVersionData(std::uint64_t num);
  template <class T>
  T* OverrideStorage(std::string_view storageKey, std::string_view storageContent) {
    if (!m_localStorage) return nullptr;
    m_localStorage->SaveUserData(storageKey, storageContent);
    Forget(storageKey);
    return GetStorage<T>(storageKey);
  }
  // Drops the loaded module of `key`; the next GetStorage reads it again. A forgotten module
  // (also one dropped by Clear or OverrideStorage) stays alive for callers that still hold it,
  // but a change made through it is logged and never saved.
  void Forget(std::string_view key);
  // Changes made since the last save step that reached the file.
  std::uint64_t UnsavedChanges() const { return unsavedChanges_; }

  // Keeps the raw value of the preference key holding module `storageKey` (the user blob for a
  // user module) under that key + ".unreadable", unless that key is set already, and returns the
  // backup key. For stored texts that cannot be read: the whole module, or an entry inside it.
  std::string KeepUnreadableText(std::string_view storageKey);

  // Saves one changed module (the modules' change handler).
  void OnStorageDataChangedHandler(StorageBase& module);

  ILocalStorageProvider* Provider() const { return m_localStorage.get(); }
  bool IsRegistered(std::string_view key) const { return m_storageModuleAttributeDict.count(std::string(key)) != 0; }

 private:
  struct ModuleClass {
    std::function<std::unique_ptr<StorageBase>()> create;
  };
  void RegisterModules();
  void Retire(std::unique_ptr<StorageBase> module);
  void OnRetiredModuleChanged(StorageBase& module);
  std::unique_ptr<StorageBase> ReadModule(const std::string& key, const StorageModuleAttribute& attribute);
  void WriteModule(StorageBase& module, const std::string& json);

  engine::IPrefsStore* prefs_;
  std::function<std::uint64_t()> now_;
  std::map<std::string, ModuleClass, std::less<>> m_storageModuleTypeDict;
  std::map<std::string, StorageModuleAttribute, std::less<>> m_storageModuleAttributeDict;
  std::vector<std::pair<std::string, std::unique_ptr<StorageBase>>> m_storageDataDict;  // load order
  std::vector<std::unique_ptr<StorageBase>> retired_;  // forgotten modules, cut off from the store
  std::unique_ptr<ILocalStorageProvider> m_localStorage;
  StorageVersionData* m_localStorageVersionData = nullptr;
  // The module whose change is being saved (its text is already with the store).
  const StorageBase* justWritten_ = nullptr;
  std::uint64_t unsavedChanges_ = 0;
};

}  // namespace LocalStorage
