#pragma once
// The data side of one engine: the preference store (opened at engine start, closed at its end),
// the asset store over "<data>/bundles", the built-in resources under "<data>/resources", the
// localisation tables and the assets made at run time. Installed as the current ones while their
// engine is current.

#include <filesystem>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/assets/RuntimeAssets.h"
#include "engine/l10n/LocalizationManager.h"
#include "engine/prefs/IPrefsStore.h"

namespace engine {

class DataServices {
 public:
  // `prefs` unset: a SQLite store at "<persistent>/prefs.db" (the folder is made when missing; one
  // that cannot be made leaves the store in memory, unsaved and unhealthy).
  DataServices(const std::filesystem::path& dataPath, const std::filesystem::path& persistentPath,
               std::unique_ptr<IPrefsStore> prefs);
  DataServices(const DataServices&) = delete;
  DataServices& operator=(const DataServices&) = delete;
  ~DataServices();

  IPrefsStore& Prefs() { return *prefs_; }
  AssetStore& Assets() { return assets_; }
  BuiltinResources& Resources() { return resources_; }
  l10n::LocalizationManager& Localization() { return localization_; }
  // Assets made at run time (downloaded pictures and the like).
  RuntimeAssets& Runtime() { return runtime_; }

  // Makes these the current stores; Uninstall() leaves none.
  void Install();
  static void Uninstall();

  static constexpr const char* kPrefsFile = "prefs.db";

 private:
  std::unique_ptr<IPrefsStore> prefs_;
  AssetStore assets_;
  BuiltinResources resources_;
  l10n::LocalizationManager localization_;
  RuntimeAssets runtime_;
};

}  // namespace engine
