#pragma once
// Localised texts: the term table ("L10nTerms": CSV `Term,<Language>,...`) and the language list
// ("L10nLanguages": CSV with the columns Name, Code, Enabled), both text assets. The current
// language is kept in the preference store under its own key and restored when loading.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/l10n/LanguageInfo.h"
#include "engine/log/CurrentOf.h"

namespace engine {
class AssetStore;
}

namespace engine::l10n {

class LocalizationManager : public CurrentOf<LocalizationManager> {
 public:
  static constexpr std::string_view kTermsAsset = "L10nTerms";
  static constexpr std::string_view kLanguagesAsset = "L10nLanguages";
  static constexpr std::string_view kLanguageKey = "engine.l10n.language";

  // Reads both text assets from `assets` and restores the kept language. A missing or malformed
  // asset is logged: without a language list every column of the term table counts as an enabled
  // language; without a term table every text is its term. False when either asset was unusable.
  bool Load(AssetStore& assets);
  // The same from the two texts (a null text counts as a missing asset).
  bool LoadFromText(const std::optional<std::string>& languagesCsv, const std::optional<std::string>& termsCsv);
  void Clear();

  // Names of the enabled languages, in file order.
  const std::vector<std::string>& Languages() const { return enabled_; }
  // Every language of the list, enabled or not.
  const std::vector<LanguageInfo>& AllLanguages() const { return languages_; }
  const LanguageInfo* FindLanguage(std::string_view name) const;

  // Empty when no language is enabled.
  const std::string& CurrentLanguage() const { return current_; }
  // Sets and keeps the language and raises the change notification. An unknown or disabled
  // language is logged and changes nothing (false); the current one changes nothing (true).
  bool SetCurrentLanguage(std::string_view language);

  // The term's text in the current language; the term itself when it, or its text in that
  // language, is missing.
  std::string Translate(std::string_view term) const;
  // The term's text in `language`, none when either is missing or the text is empty.
  std::optional<std::string> TryGetTranslation(std::string_view term, std::string_view language) const;
  bool HasTerm(std::string_view term) const;
  // Every term, in file order.
  const std::vector<std::string>& Terms() const { return terms_; }

  // Raised after every change of the current language.
  Event<>& LanguageChanged() { return languageChanged_; }

  bool IsLoaded() const { return loaded_; }
  // Loads from the current asset store when nothing was loaded yet, or again when the tables
  // came from that store and it changed since (indexed again, assets added).
  void EnsureLoaded();

  // Current(), else a process-wide manager without tables (a missing term shows the term); a
  // lifecycle reset empties it.
  static LocalizationManager& InUse();

 private:
  bool ReadLanguages(std::string_view text);
  bool ReadTerms(std::string_view text);
  void RestoreLanguage();
  int ColumnOf(std::string_view language) const;

  std::vector<LanguageInfo> languages_;
  std::vector<std::string> enabled_;
  std::string current_;

  std::vector<std::string> columns_;                          // languages of the term table
  std::vector<std::string> terms_;                            // file order
  std::map<std::string, std::vector<std::string>, std::less<>> texts_;  // term -> text per column

  Event<> languageChanged_;
  bool loaded_ = false;
  const AssetStore* loadedFrom_ = nullptr;
  std::uint64_t loadedGeneration_ = 0;
};

}  // namespace engine::l10n
