/*
 * Carries a change from a module to its handler, and turns a module into JSON and back around the
 * member functions the derived class supplies.
 */
#include "game/storage/StorageBase.h"

#include "game/storage/StorageJson.h"

namespace LocalStorage {

void StorageBase::SendNotifyOnStorageContentChanged() {
  // Set before the handler runs, because a save step started there skips modules that are not
  // dirty.
  m_isDirty = true;
  if (OnStorageChangedEvent) OnStorageChangedEvent(*this);
}

engine::json::Json StorageBase::ToJson() const {
  engine::json::Json j = engine::json::Json::object();
  j["m_storageKey"] = m_storageKey;
  WriteMembers(j);
  return j;
}

void StorageBase::FromJson(const engine::json::Json& j) {
  if (!j.is_object()) throw engine::json::Error("a storage module is not a JSON object");
  // Starting from the current key, a missing or null "m_storageKey" leaves it unchanged.
  std::optional<std::string> key = m_storageKey;
  StorageJson::Take(j, "m_storageKey", key);
  m_storageKey = key.value_or(m_storageKey);
  ReadMembers(j);
}

std::string StorageBase::SerializeStorageData() const {
  return engine::json::WriteCompact(ToJson());
}

bool StorageBase::TrySerializeStorageData(std::string& text) {
  if (!m_isDirty) {
    text.clear();
    return false;
  }
  m_isDirty = false;
  text = SerializeStorageData();
  return true;
}

}  // namespace LocalStorage
