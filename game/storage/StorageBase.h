#pragma once
// Base of every storage module: one record of saved state kept as one JSON text. Every change
// through a setter or an observed container marks the module dirty and calls its change handler.

#include <functional>
#include <string>

#include "engine/json/Json.h"

namespace LocalStorage {

class StorageBase {
 public:
  virtual ~StorageBase() = default;
  StorageBase(const StorageBase&) = delete;
  StorageBase& operator=(const StorageBase&) = delete;

  const std::string& StorageKey() const { return m_storageKey; }
  virtual bool IsUserDataModule() const = 0;
  bool IsDirty() const { return m_isDirty; }

  // Set by the storage component when it loads the module.
  std::function<void(StorageBase&)> OnStorageChangedEvent;

  // Marks dirty and calls the change handler (when set).
  void SendNotifyOnStorageContentChanged();
  void OnStorageCollectionChangedHandler() { SendNotifyOnStorageContentChanged(); }

  // The module as compact JSON.
  std::string SerializeStorageData() const;
  // When dirty: clears the flag, gives the JSON and true; otherwise an empty text and false.
  bool TrySerializeStorageData(std::string& text);
  void ClearDirty() { m_isDirty = false; }

  // Members in their stored order, "m_storageKey" first.
  engine::json::Json ToJson() const;
  // Reads the members present in `j` (an object); a member of the wrong kind raises json::Error.
  void FromJson(const engine::json::Json& j);

 protected:
  explicit StorageBase(std::string key) : m_storageKey(std::move(key)) {}
  virtual void WriteMembers(engine::json::Json& j) const = 0;
  virtual void ReadMembers(const engine::json::Json& j) = 0;

  // Stores `value` when it differs, then marks dirty and notifies.
  template <class V, class U>
  void SetValue(V& field, U&& value) {
    if (field == value) return;
    field = std::forward<U>(value);
    SendNotifyOnStorageContentChanged();
  }
  // Stores `value` and marks dirty without notifying (version counters).
  template <class V, class U>
  void SetQuiet(V& field, U&& value) {
    field = std::forward<U>(value);
    m_isDirty = true;
  }
  // The handler a module's containers report to.
  std::function<void()> CollectionHandler() {
    return [this] { OnStorageCollectionChangedHandler(); };
  }

  std::string m_storageKey;
  bool m_isDirty = false;
};

}  // namespace LocalStorage
