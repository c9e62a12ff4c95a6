/*
 * Keeps preferences in an ordered map from key to a value that remembers its kind. Reads share one
 * helper that looks the key up and checks the kind; writes replace the value together with its
 * kind.
 */
#include "engine/prefs/MemoryPrefs.h"

namespace engine {

namespace {
// Kinds are matched exactly, never converted: after SetInt("n", 3), GetFloat("n", 1.5f) gives 1.5.
// D may differ from V, so a string_view default is copied into a string only when it is needed.
template <class V, class Map, class D>
V Read(const Map& values, std::string_view key, D defaultValue) {
  auto it = values.find(key);
  if (it == values.end()) return V(defaultValue);
  if (const V* v = std::get_if<V>(&it->second)) return *v;
  return V(defaultValue);
}
}  // namespace

std::string MemoryPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  return Read<std::string>(values_, key, defaultValue);
}
int MemoryPrefs::GetInt(std::string_view key, int defaultValue) const {
  return Read<int>(values_, key, defaultValue);
}
float MemoryPrefs::GetFloat(std::string_view key, float defaultValue) const {
  return Read<float>(values_, key, defaultValue);
}
void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}
void MemoryPrefs::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
}
void MemoryPrefs::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
}
// True for a value of any kind, even where a getter of another kind would give its default.
bool MemoryPrefs::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}
// Erasing through the iterator needs no temporary string for the key; a missing key is left as a
// no-op.
void MemoryPrefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}
void MemoryPrefs::DeleteAll() {
  values_.clear();
}

}  // namespace engine
