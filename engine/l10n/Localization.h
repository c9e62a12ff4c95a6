#pragma once
// Static facade over the current LocalizationManager (LocalizationManager::InUse()).

#include <string>
#include <string_view>
#include <vector>

#include "engine/l10n/LocalizationManager.h"

namespace engine::l10n {

// Each call first loads the tables from the current asset store when that was not done yet.
struct Localization {
  static LocalizationManager& Manager() {
    LocalizationManager& m = LocalizationManager::InUse();
    m.EnsureLoaded();
    return m;
  }
  static const std::vector<std::string>& Languages() { return Manager().Languages(); }
  static const std::string& CurrentLanguage() { return Manager().CurrentLanguage(); }
  static bool SetCurrentLanguage(std::string_view language) { return Manager().SetCurrentLanguage(language); }
  static std::string Translate(std::string_view term) { return Manager().Translate(term); }
  static const std::vector<std::string>& Terms() { return Manager().Terms(); }
  static Event<>& LanguageChanged() { return Manager().LanguageChanged(); }
};

}  // namespace engine::l10n
