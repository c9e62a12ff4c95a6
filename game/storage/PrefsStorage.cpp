/*
 * Keeps user and global entries in two in-memory lists and moves them to and from the preference
 * store. InitUserData must come first for user data, since it sets the blob's key and loads its
 * entries. Saves change memory only, until Serialize sends what differs in one batch;
 * ClearUserData instead acts on the store at once. Global entries are loaded one by one, when
 * ReadData first asks for them.
 */
#include "game/storage/PrefsStorage.h"

#include <algorithm>

namespace LocalStorage {

void PrefsStorage::Set(Entries& entries, std::string_view key, std::string_view value) {
  for (auto& e : entries)
    if (e.first == key) {
      e.second = std::string(value);
      return;
    }
  // Keys stay unique because this is reached only when no entry matched.
  entries.emplace_back(std::string(key), std::string(value));
}

const std::string* PrefsStorage::Get(const Entries& entries, std::string_view key) {
  for (const auto& e : entries)
    if (e.first == key) return &e.second;
  return nullptr;
}

void PrefsStorage::Erase(Entries& entries, std::string_view key) {
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; }),
                entries.end());
}

// Splits at each ';' and then at the first ':' only, so colons inside the JSON survive:
// "a:{"x":1};b:2;" gives a with {"x":1} and b with 2. Pieces without a colon or with an empty key
// are dropped, and a repeated key keeps its last value.
std::vector<std::pair<std::string, std::string>> PrefsStorage::ParseUserBlob(std::string_view blob) {
  Entries entries;
  std::size_t start = 0;
  while (start <= blob.size()) {
    std::size_t end = blob.find(';', start);
    if (end == std::string_view::npos) end = blob.size();
    const std::string_view piece = blob.substr(start, end - start);
    const std::size_t colon = piece.find(':');
    if (colon != std::string_view::npos && colon > 0) Set(entries, piece.substr(0, colon), piece.substr(colon + 1));
    start = end + 1;
  }
  return entries;
}

std::string PrefsStorage::BuildUserBlob() const {
  std::string blob;
  // Keys are written unescaped, so they must contain neither ':' nor ';' to read back intact.
  for (const auto& [key, json] : m_userLocalStorageDict) {
    blob += key;
    blob += ':';
    for (char c : json) {
      if (c == ';')
        blob += "\\u003b";
      else
        blob += c;
    }
    blob += ';';
  }
  return blob;
}

void PrefsStorage::InitUserData(std::string_view userKey) {
  // Repeating the current key keeps unsaved entries instead of reloading over them.
  if (hasUserKey_ && m_userInfoKey == userKey) return;
  // Another user's entries are never mixed into this user's blob.
  m_userLocalStorageDict.clear();
  m_userInfoKey = std::string(userKey);
  hasUserKey_ = true;
  for (auto& [k, v] : ParseUserBlob(prefs_.GetString(m_userInfoKey, ""))) Set(m_userLocalStorageDict, k, v);
}

void PrefsStorage::SaveUserData(std::string_view dataKey, std::string_view dataContent) {
  // Empty content is ignored, so saving it leaves the earlier entry; DeleteData is the way to
  // remove one.
  if (dataContent.empty()) return;
  Set(m_userLocalStorageDict, dataKey, dataContent);
}

void PrefsStorage::SaveData(std::string_view dataKey, std::string_view dataContent) {
  if (dataContent.empty()) return;
  Set(m_globalLocalStorageDict, dataKey, dataContent);
}

std::string PrefsStorage::ReadData(std::string_view dataKey) {
  if (const std::string* v = Get(m_globalLocalStorageDict, dataKey)) return *v;
  std::string text = prefs_.GetString(dataKey, "");
  // Caches the text even when the key had none, so later reads are answered from memory.
  Set(m_globalLocalStorageDict, dataKey, text);
  return text;
}

std::optional<std::string> PrefsStorage::ReadUserData(std::string_view dataKey) {
  if (const std::string* v = Get(m_userLocalStorageDict, dataKey)) return *v;
  return std::nullopt;
}

void PrefsStorage::DeleteData(std::string_view dataKey) {
  Erase(m_userLocalStorageDict, dataKey);
  Erase(m_globalLocalStorageDict, dataKey);
}

void PrefsStorage::ClearUserData() {
  m_userLocalStorageDict.clear();
  prefs_.DeleteKey(m_userInfoKey);
  prefs_.Save();
}

// Every entry is written, in one batch; one that already holds its text is left out of it (the
// store writes again by itself whatever it failed to write before).
bool PrefsStorage::Serialize() {
  engine::PrefsBatch batch;
  auto write = [this, &batch](const std::string& key, const std::string& text) {
    if (!prefs_.HoldsString(key, text)) batch.SetString(key, text);
  };
  const std::string blob = BuildUserBlob();
  // With no user entries nothing is written, so a key removed by ClearUserData is not created
  // again.
  if (!blob.empty()) write(m_userInfoKey, blob);
  for (const auto& [key, json] : m_globalLocalStorageDict) write(key, json);
  return prefs_.WriteBatch(batch);
}

std::string PrefsStorage::ReadAllData() {
  // Reads the store, not memory, so changes since the last Serialize are absent.
  return prefs_.GetString(m_userInfoKey, "");
}

}  // namespace LocalStorage
