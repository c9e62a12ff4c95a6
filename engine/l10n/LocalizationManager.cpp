/*
 * Builds a term table and a language list from two CSV texts and answers translations from them.
 * LoadFromText empties the old tables, reads terms and then languages, collects the enabled names
 * and lets RestoreLanguage choose the current one. Load also notes the store and its generation,
 * by which EnsureLoaded knows when to load again. A term's texts are stored in the order of
 * columns_, so an index from ColumnOf fits every term.
 */
#include "engine/l10n/LocalizationManager.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/assets/SafePath.h"
#include "engine/core/Lifecycle.h"
#include "engine/l10n/CsvCells.h"
#include "engine/log/Debug.h"
#include "engine/prefs/Prefs.h"

namespace engine::l10n {

namespace {
// Changes only ASCII letters, so the bytes of other UTF-8 characters pass through intact.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return out;
}

std::string Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

// Gives none for anything unknown, an empty cell included, so that the caller can tell a bad flag
// from false.
std::optional<bool> ParseFlag(std::string_view text) {
  const std::string v = Lower(Trimmed(text));
  if (v == "true" || v == "1" || v == "yes") return true;
  if (v == "false" || v == "0" || v == "no") return false;
  return std::nullopt;
}

bool ReadRows(std::string_view asset, std::string_view text, CsvRows& rows) {
  std::string error;
  if (ReadCsvCells(text, rows, error)) return true;
  Debug::LogError("Localisation asset '" + std::string(asset) + "' is malformed: " + error);
  return false;
}

}  // namespace

// Leaves languageChanged_ alone, so listeners stay attached when the tables are loaded again.
void LocalizationManager::Clear() {
  languages_.clear();
  enabled_.clear();
  current_.clear();
  columns_.clear();
  terms_.clear();
  texts_.clear();
}

bool LocalizationManager::Load(AssetStore& assets) {
  const bool ok = LoadFromText(assets.LoadText(kLanguagesAsset), assets.LoadText(kTermsAsset));
  // Must follow LoadFromText, which sets loadedFrom_ to null. The source is noted even when
  // loading failed, so a bad asset is not read again until the store's generation changes.
  loadedFrom_ = &assets;
  loadedGeneration_ = assets.Generation();
  return ok;
}

bool LocalizationManager::LoadFromText(const std::optional<std::string>& languagesCsv,
                                       const std::optional<std::string>& termsCsv) {
  Clear();
  loaded_ = true;
  loadedFrom_ = nullptr;
  bool ok = true;
  // Terms come before languages because both the fallback list and the missing column warning
  // below need columns_.
  if (!termsCsv) {
    Debug::LogError("Localisation asset '" + std::string(kTermsAsset) + "' is missing: every text shows its term");
    ok = false;
  } else if (!ReadTerms(StripByteOrderMark(*termsCsv))) {
    ok = false;
  }
  bool haveList = false;
  if (!languagesCsv) {
    Debug::LogError("Localisation asset '" + std::string(kLanguagesAsset) +
                    "' is missing: the term table's languages are used");
    ok = false;
  } else if (!ReadLanguages(StripByteOrderMark(*languagesCsv))) {
    ok = false;
  } else {
    haveList = true;
  }
  // Without a usable list, a term header "Term,English,German" gives the enabled languages English
  // and German, with empty codes.
  if (!haveList) {
    languages_.clear();
    for (const auto& c : columns_) languages_.push_back({c, {}, true});
  }
  for (const auto& l : languages_) {
    if (!l.enabled) continue;
    enabled_.push_back(l.name);
    // The language stays enabled; its terms then show as themselves. An empty term table is not
    // reported again for each language.
    if (haveList && ColumnOf(l.name) < 0 && !columns_.empty())
      Debug::LogWarning("Localisation: language '" + l.name + "' has no column in '" + std::string(kTermsAsset) + "'");
  }
  RestoreLanguage();
  return ok;
}

bool LocalizationManager::ReadLanguages(std::string_view text) {
  CsvRows rows;
  if (!ReadRows(kLanguagesAsset, text, rows)) return false;
  if (rows.empty()) {
    Debug::LogError("Localisation asset '" + std::string(kLanguagesAsset) + "' has no header row");
    return false;
  }
  int nameCol = -1, codeCol = -1, enabledCol = -1;
  for (std::size_t c = 0; c < rows[0].size(); ++c) {
    const std::string h = Lower(Trimmed(rows[0][c]));
    int* slot = h == "name" ? &nameCol : h == "code" ? &codeCol : h == "enabled" ? &enabledCol : nullptr;
    // Headers match in any letter case and column order; the first of two equal headers wins.
    if (slot && *slot < 0) *slot = static_cast<int>(c);
  }
  if (nameCol < 0) {
    Debug::LogError("Localisation asset '" + std::string(kLanguagesAsset) + "' has no Name column");
    return false;
  }
  // An absent column and a row too short to reach it both read as an empty cell.
  auto cell = [](const std::vector<std::string>& row, int col) -> std::string {
    return col >= 0 && static_cast<std::size_t>(col) < row.size() ? Trimmed(row[static_cast<std::size_t>(col)]) : "";
  };
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // Counts from 1 with the header as row 1, so r = 1 is reported as row 2. Blank lines were
    // dropped earlier and are not counted.
    const std::string where = "Localisation asset '" + std::string(kLanguagesAsset) + "' row " + std::to_string(r + 1);
    LanguageInfo info{cell(row, nameCol), cell(row, codeCol), true};
    if (info.name.empty()) {
      Debug::LogError(where + ": empty language name, row skipped");
      continue;
    }
    // Without an Enabled column every language is enabled; with one, an empty cell is an error and
    // the row is skipped.
    if (enabledCol >= 0) {
      const auto flag = ParseFlag(cell(row, enabledCol));
      if (!flag) {
        Debug::LogError(where + ": Enabled '" + cell(row, enabledCol) + "' is not true or false, row skipped");
        continue;
      }
      info.enabled = *flag;
    }
    if (FindLanguage(info.name)) {
      Debug::LogError(where + ": language '" + info.name + "' listed twice, the first is kept");
      continue;
    }
    languages_.push_back(std::move(info));
  }
  return true;
}

bool LocalizationManager::ReadTerms(std::string_view text) {
  CsvRows rows;
  if (!ReadRows(kTermsAsset, text, rows)) return false;
  // Reading cell 0 needs no size check, here or for the rows below, since ReadCsvCells stores no
  // row without a cell.
  if (rows.empty() || Lower(Trimmed(rows[0][0])) != "term") {
    Debug::LogError("Localisation asset '" + std::string(kTermsAsset) + "' must start with a header row 'Term,<Language>,...'");
    return false;
  }
  const auto& header = rows[0];
  // Column index in the table for each header cell (-1: ignored).
  std::vector<int> columnOf(header.size(), -1);
  // For the header "Term,English,,German", columnOf becomes -1, 0, -1, 1 and columns_ holds
  // English and German. The row "HI,Hello,x,Hallo" then stores Hello and Hallo and drops x.
  for (std::size_t c = 1; c < header.size(); ++c) {
    const std::string name = Trimmed(header[c]);
    if (name.empty()) {
      Debug::LogWarning("Localisation asset '" + std::string(kTermsAsset) + "': column " + std::to_string(c + 1) +
                        " has no language name and is ignored");
      continue;
    }
    if (std::find(columns_.begin(), columns_.end(), name) != columns_.end()) {
      Debug::LogError("Localisation asset '" + std::string(kTermsAsset) + "': language column '" + name +
                      "' appears twice, the first is kept");
      continue;
    }
    columnOf[c] = static_cast<int>(columns_.size());
    columns_.push_back(name);
  }
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // The term is used untrimmed, so spaces around it are part of the key.
    const std::string& term = row[0];
    if (term.empty()) {
      Debug::LogWarning("Localisation asset '" + std::string(kTermsAsset) + "' row " + std::to_string(r + 1) +
                        ": empty term, row skipped");
      continue;
    }
    if (texts_.find(term) != texts_.end()) {
      Debug::LogWarning("Localisation asset '" + std::string(kTermsAsset) + "': term '" + term +
                        "' defined twice, the first is kept");
      continue;
    }
    // Sized to the columns, not to the row, so a short row leaves empty texts, which count as
    // missing; cells past the header are ignored.
    std::vector<std::string> texts(columns_.size());
    for (std::size_t c = 1; c < row.size() && c < header.size(); ++c)
      if (columnOf[c] >= 0) texts[static_cast<std::size_t>(columnOf[c])] = row[c];
    terms_.push_back(term);
    texts_.emplace(term, std::move(texts));
  }
  return true;
}

// Picks the kept language if it is enabled, else the first enabled one, else none. The fallback is
// not written to Prefs, so the kept choice applies again once a later load enables that language.
void LocalizationManager::RestoreLanguage() {
  current_.clear();
  const std::string kept = Prefs::GetString(kLanguageKey);
  if (!kept.empty()) {
    if (std::find(enabled_.begin(), enabled_.end(), kept) != enabled_.end()) {
      current_ = kept;
      return;
    }
    Debug::LogWarning("Localisation: kept language '" + kept + "' is not an enabled language");
  }
  if (!enabled_.empty()) current_ = enabled_.front();
}

// The pointer goes into languages_ and is good only until the next load or Clear.
const LanguageInfo* LocalizationManager::FindLanguage(std::string_view name) const {
  for (const auto& l : languages_)
    if (l.name == name) return &l;
  return nullptr;
}

int LocalizationManager::ColumnOf(std::string_view language) const {
  for (std::size_t c = 0; c < columns_.size(); ++c)
    if (columns_[c] == language) return static_cast<int>(c);
  return -1;
}

bool LocalizationManager::SetCurrentLanguage(std::string_view language) {
  if (std::find(enabled_.begin(), enabled_.end(), language) == enabled_.end()) {
    Debug::LogError("Localisation: '" + std::string(language) + "' is not an enabled language");
    return false;
  }
  if (language == current_) return true;
  // The name is set and stored before the event is raised, so a listener that calls Translate gets
  // the new language.
  current_ = std::string(language);
  Prefs::SetString(kLanguageKey, current_);
  languageChanged_.Invoke();
  return true;
}

std::optional<std::string> LocalizationManager::TryGetTranslation(std::string_view term,
                                                                  std::string_view language) const {
  const auto it = texts_.find(term);
  const int col = ColumnOf(language);
  if (it == texts_.end() || col < 0) return std::nullopt;
  const std::string& text = it->second[static_cast<std::size_t>(col)];
  // An empty text counts as missing, so Translate shows the term instead of a blank label.
  if (text.empty()) return std::nullopt;
  return text;
}

std::string LocalizationManager::Translate(std::string_view term) const {
  if (auto text = TryGetTranslation(term, current_)) return *std::move(text);
  return std::string(term);
}

bool LocalizationManager::HasTerm(std::string_view term) const { return texts_.find(term) != texts_.end(); }

// Cheap to call before each use: it loads only if needed. Tables read at generation 3 are loaded
// again once the store reports 4, while LoadFromText leaves a null source that matches no store.
void LocalizationManager::EnsureLoaded() {
  AssetStore* store = AssetStore::Current();
  if (!store) return;  // nothing to load from
  // Tables given explicitly (another store, texts) stay; those of the current store follow it.
  if (!loaded_ || (loadedFrom_ == store && loadedGeneration_ != store->Generation())) Load(*store);
}

LocalizationManager& LocalizationManager::InUse() {
  if (LocalizationManager* current = Current()) return *current;
  static LocalizationManager fallback;
  // The static initialiser registers the reset once, on the first call that needs the fallback.
  // The lambda can name fallback without a capture because it is static.
  static const bool hooked = Lifecycle::OnReset([] {
    fallback.LanguageChanged().Clear();
    // The fresh manager has loaded_ false, so the next EnsureLoaded reads the tables again.
    fallback = LocalizationManager();
  });
  (void)hooked;
  return fallback;
}

}  // namespace engine::l10n
