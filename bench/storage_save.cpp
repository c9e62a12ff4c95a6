// One module change saved through to the SQLite store, against serialising the module plus one
// bare preference write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/prefs/SqlitePrefs.h"
#include "game/storage/StorageBarracksInfo.h"
#include "game/storage/StorageComponent.h"
#include "game/storage/StorageKey.h"
#include "game/storage/StorageUserInfo.h"

namespace {

// Two benchmarks measure what saving costs: one changes a module's value through the storage
// component, the other serialises the same module and writes the text straight to the preferences.
// Both fill the storage with the same profile before timing. Each uses its own database folder,
// named after the process and the benchmark and wiped first, so no run starts with rows left by an
// earlier one.
std::filesystem::path FreshDb(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("hexbench-storage-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir / name);
  std::filesystem::create_directories(dir / name);
  return dir / name / "prefs.db";
}

// A profile of a few dozen owned units, as after some play.
void Populate(LocalStorage::StorageComponent& storage) {
  auto* user = storage.GetStorage<LocalStorage::StorageUserInfo>(LocalStorage::StorageKey::StorageUserInfo);
  user->Setlevel(5);
  user->goodsDic().Add(101, 500);
  user->goodsDic().Add(102, 30);
  auto* barracks = storage.GetStorage<LocalStorage::StorageBarracksInfo>(LocalStorage::StorageKey::StorageBarracksInfo);
  // Keys run from 1 to 40, and each entry's UniqueID equals its key.
  for (int i = 1; i <= 40; ++i)
    barracks->Barracks().Add(i,
                             R"({"UniqueID":)" + std::to_string(i) + R"(,"BaseID":1,"Lv":2,"GridPos":{"x":1,"y":-2}})");
}

void BM_ModuleChangeSaved(benchmark::State& state) {
  // Declared before the storage, which is given a pointer to it, so it is destroyed later.
  engine::SqlitePrefs prefs(FreshDb("component"));
  // A clock that always returns the same number, so nothing the storage derives from it differs
  // between iterations.
  LocalStorage::StorageComponent storage(&prefs, [] { return std::uint64_t{1735689600}; });
  storage.Initialization("1021");
  Populate(storage);
  auto* user = storage.GetStorage<LocalStorage::StorageUserInfo>(LocalStorage::StorageKey::StorageUserInfo);
  int coins = 0;
  // The count rises on every pass, so each call sets a value different from the last one: 500 from
  // Populate, then 1, 2, 3.
  for (auto _ : state) user->goodsDic().SetItem(101, ++coins);
}
BENCHMARK(BM_ModuleChangeSaved);

void BM_SerialiseAndOneWrite(benchmark::State& state) {
  engine::SqlitePrefs prefs(FreshDb("bare"));
  LocalStorage::StorageComponent storage(&prefs, [] { return std::uint64_t{1735689600}; });
  storage.Initialization("1021");
  Populate(storage);
  auto* user = storage.GetStorage<LocalStorage::StorageUserInfo>(LocalStorage::StorageKey::StorageUserInfo);
  int i = 0;
  for (auto _ : state) {
    const std::string json = user->SerializeStorageData();
    // The appended counter makes every written string differ from the one before under the same
    // key.
    prefs.SetString("StorageData_1021", json + std::to_string(++i));
  }
}
BENCHMARK(BM_SerialiseAndOneWrite);

}  // namespace
