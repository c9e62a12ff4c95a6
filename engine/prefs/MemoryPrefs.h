/*
 * A complete store with no file behind it, whose map can also be inspected directly through Find
 * and Count. Save has nothing to retry and the inherited IsHealthy stays true, so the inherited
 * WriteBatch applies its entries and reports success.
 */
#pragma once
// Preference store kept in memory (tests, tools).

#include <map>
#include <string>

#include "engine/prefs/IPrefsStore.h"
#include "engine/prefs/PrefsValue.h"

namespace engine {

class MemoryPrefs : public IPrefsStore {
 public:
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override {}

  std::size_t Count() const { return values_.size(); }
  // The stored value of `key`, or null.
  bool HoldsString(std::string_view key, std::string_view text) const override {
    // A missing key and a value of another kind both end as a null pointer and so as false; the
    // text is compared in place.
    const PrefsValue* value = Find(key);
    const auto* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored && *stored == text;
  }
  // The pointer leads into the map: it stays valid while other keys come and go, but not once this
  // key is erased.
  const PrefsValue* Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }

 protected:
  // std::less<> lets find() take a string_view without building a std::string.
  std::map<std::string, PrefsValue, std::less<>> values_;
};

}  // namespace engine
