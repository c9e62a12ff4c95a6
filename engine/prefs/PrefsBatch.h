#pragma once
// Writes gathered to reach the preference store together, in one transaction.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefsValue.h"

namespace engine {

class PrefsBatch {
 public:
  struct Entry {
    std::string key;
    std::optional<PrefsValue> value;  // none: the key is deleted
  };

  void SetString(std::string_view key, std::string_view value) { Add(key, PrefsValue(std::string(value))); }
  void SetInt(std::string_view key, int value) { Add(key, PrefsValue(value)); }
  void SetFloat(std::string_view key, float value) { Add(key, PrefsValue(value)); }
  void DeleteKey(std::string_view key) { Add(key, std::nullopt); }

  // In the order they were added; a later entry of a key wins.
  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

 private:
  void Add(std::string_view key, std::optional<PrefsValue> value) {
    entries_.push_back({std::string(key), std::move(value)});
  }
  std::vector<Entry> entries_;
};

}  // namespace engine
