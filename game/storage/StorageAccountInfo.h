/*
 * Holds the settings as plain fields whose setters go through SetValue, so setting an equal value
 * neither marks the module dirty nor calls its change handler.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/storage/StorageDictionary.h"
#include "game/storage/StorageList.h"
#include "game/storage/StorageModule.h"

namespace LocalStorage {

// Device account id and sound, vibration and language settings.
class StorageAccountInfo final : public StorageModule<StorageAccountInfo> {
 public:
  static constexpr const char* StorageModukeKey = "StorageAccountInfo";

  StorageAccountInfo() : StorageModule(StorageModukeKey) {}
  bool IsUserDataModule() const override { return false; }

  // An unset id reads as an empty text here; HasAccountID tells the two apart.
  std::string AccountID() const { return m_AccountID.value_or(std::string()); }
  bool HasAccountID() const { return m_AccountID.has_value(); }
  // Setting an empty text on an unset id counts as a change: the optional goes from none to "",
  // which is stored as "" rather than null.
  void SetAccountID(std::string value) { SetValue(m_AccountID, std::move(value)); }
  float Music() const { return m_Music; }
  void SetMusic(float value) { SetValue(m_Music, value); }
  float Sound() const { return m_Sound; }
  void SetSound(float value) { SetValue(m_Sound, value); }
  bool Vibration() const { return m_Vibration; }
  void SetVibration(bool value) { SetValue(m_Vibration, value); }
  int Language() const { return m_Language; }
  void SetLanguage(int value) { SetValue(m_Language, value); }

 private:
  friend class StorageModule<StorageAccountInfo>;
  // Self is deduced as const or non-const, so one list of names serves visitors that read the
  // fields and visitors that change them.
  template <class Self, class Visit>
  static void Members(Self& self, Visit&& visit) {
    visit("m_AccountID", self.m_AccountID);
    visit("m_Music", self.m_Music);
    visit("m_Sound", self.m_Sound);
    visit("m_Vibration", self.m_Vibration);
    visit("m_Language", self.m_Language);
  }

  std::optional<std::string> m_AccountID;
  float m_Music = 0.f;
  float m_Sound = 0.f;
  bool m_Vibration = false;
  int m_Language = 0;
};

}  // namespace LocalStorage
