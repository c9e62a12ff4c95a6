#pragma once
// Static facade over the current LocalizationManager.

#include <string>
#include <string_view>
#include <vector>

#include "engine/l10n/LocalizationManager.h"

namespace engine::l10n {

struct Localization {
  static const std::vector<std::string>& Languages() { return LocalizationManager::Current().Languages(); }
  static const std::string& CurrentLanguage() { return LocalizationManager::Current().CurrentLanguage(); }
  static bool SetCurrentLanguage(std::string_view language) {
    return LocalizationManager::Current().SetCurrentLanguage(language);
  }
  static std::string Translate(std::string_view term) { return LocalizationManager::Current().Translate(term); }
  static const std::vector<std::string>& Terms() { return LocalizationManager::Current().Terms(); }
};

}  // namespace engine::l10n
