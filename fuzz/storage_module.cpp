// Stored module texts from outside (a damaged or edited save), read back through the storage
// layer: reading never crashes; a module read from it, saved and read again, is the same module.
// The first byte picks the module; the rest is its stored text (for a user module, the blob).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/Debug.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game/storage/StorageComponent.h"
#include "game/storage/StorageKey.h"
#include "game/storage/StorageVersionData.h"

namespace {

struct Place {
  const char* module;
  bool inBlob;
};
constexpr Place kPlaces[] = {{LocalStorage::StorageKey::StorageUserInfo, true},
                             {LocalStorage::StorageVersionData::STORAGE_KEY, true},
                             {LocalStorage::StorageKey::StorageAccountInfo, false},
                             {LocalStorage::StorageKey::StorageBarracksInfo, false},
                             {LocalStorage::StorageKey::StorageMapGridInfo, false},
                             {LocalStorage::StorageKey::StorageTaskInfo, false}};
constexpr const char* kBlobKey = "StorageData_1021";

std::uint64_t Now() {
  return 1735689600;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Logger quiet;  // no sinks: messages are dropped
  engine::Logger::SetCurrent(&quiet);
  if (size == 0) return 0;
  const Place& place = kPlaces[data[0] % std::size(kPlaces)];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  engine::MemoryPrefs prefs;
  prefs.SetString(place.inBlob ? kBlobKey : place.module, text);
  std::string first;
  {
    LocalStorage::StorageComponent storage(&prefs, &Now);
    storage.Initialization("1021");
    LocalStorage::StorageBase* module = storage.GetStorageByStorageKey(place.module);
    if (!module) std::abort();
    first = module->SerializeStorageData();
    module->SendNotifyOnStorageContentChanged();  // saved through the provider
  }
  LocalStorage::StorageComponent again(&prefs, &Now);
  again.Initialization("1021");
  LocalStorage::StorageBase* module = again.GetStorageByStorageKey(place.module);
  if (!module) std::abort();
  // The version module's counters move with the save; every other module reads back as it was.
  if (place.module != LocalStorage::StorageVersionData::STORAGE_KEY && module->SerializeStorageData() != first)
    std::abort();
  return 0;
}
