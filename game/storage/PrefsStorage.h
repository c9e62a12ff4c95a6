#pragma once
// Local storage over the preference store: the user modules together in one text entry (the user
// blob, "key:json;" per module), every other module under a preference key of its own.

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/IPrefsStore.h"
#include "game/storage/ILocalStorageProvider.h"

namespace LocalStorage {

class PrefsStorage final : public ILocalStorageProvider {
 public:
  explicit PrefsStorage(engine::IPrefsStore& prefs) : prefs_(prefs) {}

  void InitUserData(std::string_view userKey) override;
  void SaveUserData(std::string_view dataKey, std::string_view dataContent) override;
  void SaveData(std::string_view dataKey, std::string_view dataContent) override;
  std::string ReadData(std::string_view dataKey) override;
  std::optional<std::string> ReadUserData(std::string_view dataKey) override;
  void DeleteData(std::string_view dataKey) override;
  void ClearUserData() override;
  bool Serialize() override;
  std::string ReadAllData() override;

  const std::string& UserInfoKey() const { return m_userInfoKey; }
  // The blob text of the current user entries. A ';' inside a JSON text is written as \u003b so
  // that it cannot split the blob; the JSON reads back unchanged.
  std::string BuildUserBlob() const;
  static std::vector<std::pair<std::string, std::string>> ParseUserBlob(std::string_view blob);

 private:
  using Entries = std::vector<std::pair<std::string, std::string>>;  // insertion order
  static void Set(Entries& entries, std::string_view key, std::string_view value);
  static const std::string* Get(const Entries& entries, std::string_view key);
  static void Erase(Entries& entries, std::string_view key);

  engine::IPrefsStore& prefs_;
  std::string m_userInfoKey;
  bool hasUserKey_ = false;
  Entries m_userLocalStorageDict;
  Entries m_globalLocalStorageDict;
};

}  // namespace LocalStorage
