#pragma once
// Static facade over the preference store of the running engine. With none installed every call
// is refused: a write is dropped and a read gives the default, and the first refusal of each
// kind since the last lifecycle reset logs an error.

#include <string>
#include <string_view>

#include "engine/prefs/IPrefsStore.h"

namespace engine {

struct Prefs {
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
  static bool WriteBatch(const PrefsBatch& batch);
  static bool IsHealthy();

  // The installed store; nullptr when none is.
  static IPrefsStore* Current() { return IPrefsStore::Current(); }
  static void SetCurrent(IPrefsStore* store) { IPrefsStore::SetCurrent(store); }
  // Current(), else the refusing store described above.
  static IPrefsStore& InUse();
};

}  // namespace engine
