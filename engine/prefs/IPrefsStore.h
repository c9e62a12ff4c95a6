#pragma once
// Key-value preference store: string, int and float values by key.

#include <string>
#include <string_view>

#include "engine/log/CurrentOf.h"
#include "engine/prefs/PrefsBatch.h"

namespace engine {

// Current(): the store of the running engine (the Prefs facade writes there).
class IPrefsStore : public CurrentOf<IPrefsStore> {
 public:
  virtual ~IPrefsStore() = default;

  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.f) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes again whatever an earlier write failed to store; every write that succeeds is
  // durable on return.
  virtual void Save() = 0;

  // Every write of `batch` in order, all reaching durable storage or none of them; the values
  // are kept for reading either way. True when they reached it (with every earlier write).
  // This default applies them one by one and reports IsHealthy().
  virtual bool WriteBatch(const PrefsBatch& batch);
  // Whether every write so far has reached durable storage.
  virtual bool IsHealthy() const { return true; }
  // The key holds exactly this text (compared without copying it where the store can).
  virtual bool HoldsString(std::string_view key, std::string_view text) const {
    return HasKey(key) && GetString(key) == text;
  }
};

// Applies one batch entry to `store` through its own setters.
void ApplyPrefsWrite(IPrefsStore& store, const PrefsBatch::Entry& entry);

}  // namespace engine
