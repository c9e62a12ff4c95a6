#pragma once
// Static facade over the current preference store (the engine installs its own).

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

  static IPrefsStore& Current();
  // Installs `store` as current (nullptr restores a process-wide in-memory store).
  static void SetCurrent(IPrefsStore* store);
};

}  // namespace engine
