#include "engine/loop/DataServices.h"

#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefs.h"

namespace engine {

DataServices::DataServices(const std::filesystem::path& dataPath, const std::filesystem::path& persistentPath,
                           std::unique_ptr<IPrefsStore> prefs)
    : prefs_(std::move(prefs)) {
  // A folder or file that cannot be used is reported by the store itself, which then keeps its
  // values in memory and says that they are not saved.
  if (!prefs_) prefs_ = std::make_unique<SqlitePrefs>(persistentPath / kPrefsFile);
  assets_.SetRoot(dataPath / "bundles");
  assets_.SetOverrideRoot(persistentPath / "Bundles");
  resources_.SetRoot(dataPath / "resources");
}

DataServices::~DataServices() {
  if (engine::Prefs::Current() == prefs_.get()) Uninstall();
}

void DataServices::Install() {
  engine::Prefs::SetCurrent(prefs_.get());
  AssetStore::SetCurrent(&assets_);
  BuiltinResources::SetCurrent(&resources_);
  l10n::LocalizationManager::SetCurrent(&localization_);
  RuntimeAssets::SetCurrent(&runtime_);
}

void DataServices::Uninstall() {
  engine::Prefs::SetCurrent(nullptr);
  AssetStore::SetCurrent(nullptr);
  BuiltinResources::SetCurrent(nullptr);
  l10n::LocalizationManager::SetCurrent(nullptr);
  RuntimeAssets::SetCurrent(nullptr);
}

}  // namespace engine
