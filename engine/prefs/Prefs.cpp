#include "engine/prefs/Prefs.h"

#include "engine/core/NoEngine.h"

namespace engine {

namespace {
// Rebuilds the call for the error text, for example Prefs.GetInt("level").
std::string Call(std::string_view name, std::string_view key) {
  return "Prefs." + std::string(name) + "(\"" + std::string(key) + "\")";
}

// Stands for the store while no engine runs: nothing is kept.
class RefusingPrefs final : public IPrefsStore {
 public:
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    Read("GetString", key);
    return std::string(defaultValue);
  }
  int GetInt(std::string_view key, int defaultValue) const override {
    Read("GetInt", key);
    return defaultValue;
  }
  float GetFloat(std::string_view key, float defaultValue) const override {
    Read("GetFloat", key);
    return defaultValue;
  }
  void SetString(std::string_view key, std::string_view) override { Write("SetString", key); }
  void SetInt(std::string_view key, int) override { Write("SetInt", key); }
  void SetFloat(std::string_view key, float) override { Write("SetFloat", key); }
  bool HasKey(std::string_view key) const override {
    Read("HasKey", key);
    return false;
  }
  void DeleteKey(std::string_view key) override { Write("DeleteKey", key); }
  // Has no key to show, so it spells out its own message, yet it shares the "Prefs.write" kind
  // with the other writes.
  void DeleteAll() override { RefuseWithoutEngine("Prefs.write", "Prefs.DeleteAll()", "nothing is deleted"); }
  // Silent, since each dropped write has already gone through the refusal.
  void Save() override {}
  // Nothing reaches durable storage: a batch is reported as not stored.
  bool WriteBatch(const PrefsBatch& batch) override {
    // The first key stands for the whole batch in the message. An empty batch has no front entry
    // and drops nothing, so it is not reported, though the result is still false.
    if (!batch.Empty()) Write("WriteBatch", batch.Entries().front().key);
    return false;
  }
  bool IsHealthy() const override { return false; }

 private:
  // All reads share one kind, whichever getter or key was used, so a refused GetInt and a refused
  // HasKey count as the same kind.
  static void Read(std::string_view name, std::string_view key) {
    RefuseWithoutEngine("Prefs.read", Call(name, key), "the default value is given");
  }
  static void Write(std::string_view name, std::string_view key) {
    RefuseWithoutEngine("Prefs.write", Call(name, key), "the preference is not written");
  }
};

}  // namespace

IPrefsStore& Prefs::InUse() {
  if (IPrefsStore* current = Current()) return *current;
  static RefusingPrefs refusing;
  return refusing;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return InUse().GetString(key, defaultValue);
}
int Prefs::GetInt(std::string_view key, int defaultValue) {
  return InUse().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
  return InUse().GetFloat(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
  InUse().SetString(key, value);
}
void Prefs::SetInt(std::string_view key, int value) {
  InUse().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
  InUse().SetFloat(key, value);
}
bool Prefs::HasKey(std::string_view key) {
  return InUse().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
  InUse().DeleteKey(key);
}
void Prefs::DeleteAll() {
  InUse().DeleteAll();
}
void Prefs::Save() {
  InUse().Save();
}
bool Prefs::WriteBatch(const PrefsBatch& batch) {
  return InUse().WriteBatch(batch);
}
bool Prefs::IsHealthy() {
  return InUse().IsHealthy();
}

}  // namespace engine
