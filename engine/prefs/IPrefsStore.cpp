/*
 * Replays gathered writes on any store through its virtual setters, choosing the setter by the
 * kind held in each entry.
 */
#include "engine/prefs/IPrefsStore.h"

#include <variant>

namespace engine {

// An entry without a value is a deletion, so that is tested before the value is opened.
void ApplyPrefsWrite(IPrefsStore& store, const PrefsBatch::Entry& entry) {
  if (!entry.value)
    store.DeleteKey(entry.key);
  else if (const auto* s = std::get_if<std::string>(&*entry.value))
    store.SetString(entry.key, *s);
  else if (const auto* i = std::get_if<int>(&*entry.value))
    store.SetInt(entry.key, *i);
  else
    store.SetFloat(entry.key, std::get<float>(*entry.value));
}

bool IPrefsStore::WriteBatch(const PrefsBatch& batch) {
  for (const PrefsBatch::Entry& e : batch.Entries()) ApplyPrefsWrite(*this, e);
  return IsHealthy();
}

}  // namespace engine
