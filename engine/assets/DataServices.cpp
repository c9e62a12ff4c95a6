/*
 * Owns the preferences, asset store, resources and localization, points them at their folders, and
 * publishes them as the current services. Constructing does not publish; Install does, and the
 * bundles still need an Initialize.
 */
#include "engine/assets/DataServices.h"

#include <system_error>

#include "engine/log/Debug.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefs.h"

namespace engine {

DataServices::DataServices(const std::filesystem::path& dataPath, const std::filesystem::path& persistentPath,
                           std::unique_ptr<IPrefsStore> prefs)
    : prefs_(std::move(prefs)) {
  // A store passed in is used as it is, and the persistent folder is then not created here. A
  // folder that already exists is no error.
  if (!prefs_) {
    std::error_code ec;
    std::filesystem::create_directories(persistentPath, ec);
    if (ec) {
      Debug::LogError("Persistent data folder " + persistentPath.string() + " cannot be made: " + ec.message() +
                      "; preferences are kept in memory only");
      prefs_ = std::make_unique<MemoryPrefs>();
    } else {
      prefs_ = std::make_unique<SqlitePrefs>(persistentPath / kPrefsFile);
    }
  }
  assets_.SetRoot(dataPath / "bundles");
  assets_.SetOverrideRoot(persistentPath / "Bundles");
  resources_.SetRoot(dataPath / "resources");
}

DataServices::~DataServices() {
  // Clears the current services only if this object's preferences are the current ones, so
  // destroying an older instance leaves a newer one installed.
  if (&engine::Prefs::Current() == prefs_.get()) Uninstall();
}

void DataServices::Install() {
  engine::Prefs::SetCurrent(prefs_.get());
  AssetStore::SetCurrent(&assets_);
  BuiltinResources::SetCurrent(&resources_);
  l10n::LocalizationManager::SetCurrent(&localization_);
}

void DataServices::Uninstall() {
  engine::Prefs::SetCurrent(nullptr);
  AssetStore::SetCurrent(nullptr);
  BuiltinResources::SetCurrent(nullptr);
  l10n::LocalizationManager::SetCurrent(nullptr);
}

}  // namespace engine
