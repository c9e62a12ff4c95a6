#include "engine/prefs/Prefs.h"

#include "engine/prefs/MemoryPrefs.h"

namespace engine {

namespace {
IPrefsStore* g_current = nullptr;
}

IPrefsStore& Prefs::Current() {
  static MemoryPrefs fallback;
  return g_current ? *g_current : fallback;
}
void Prefs::SetCurrent(IPrefsStore* store) {
  g_current = store;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
int Prefs::GetInt(std::string_view key, int defaultValue) {
  return Current().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
  return Current().GetFloat(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
  Current().SetString(key, value);
}
void Prefs::SetInt(std::string_view key, int value) {
  Current().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
  Current().SetFloat(key, value);
}
bool Prefs::HasKey(std::string_view key) {
  return Current().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
  Current().DeleteKey(key);
}
void Prefs::DeleteAll() {
  Current().DeleteAll();
}
void Prefs::Save() {
  Current().Save();
}
bool Prefs::WriteBatch(const PrefsBatch& batch) {
  return Current().WriteBatch(batch);
}
bool Prefs::IsHealthy() {
  return Current().IsHealthy();
}

}  // namespace engine
