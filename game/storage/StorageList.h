#pragma once
// List that reports every change to its module. In JSON: an array.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "game/storage/StorageJson.h"

namespace LocalStorage {

template <class T>
class StorageList {
 public:
  // Keeps the first handler it is given.
  void SetOnStorageChangedEventHandler(std::function<void()> handler) {
    if (!handler_) handler_ = std::move(handler);
  }
  bool HasHandler() const { return static_cast<bool>(handler_); }

  const T& operator[](std::size_t i) const { return items_.at(i); }
  const T& Item(std::size_t i) const { return items_.at(i); }
  void SetItem(std::size_t i, T value) {
    T& current = items_.at(i);
    if (current == value) return;
    current = std::move(value);
    Notify();
  }
  void Add(T value) {
    items_.push_back(std::move(value));
    Notify();
  }
  // One notification for the whole range.
  void AddRange(const std::vector<T>& values) {
    items_.insert(items_.end(), values.begin(), values.end());
    Notify();
  }
  void Insert(std::size_t i, T value) {
    if (i > items_.size()) throw std::out_of_range("StorageList: insert position out of range");
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), std::move(value));
    Notify();
  }
  void RemoveAt(std::size_t i) {
    if (i >= items_.size()) throw std::out_of_range("StorageList: index out of range");
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    Notify();
  }
  bool Remove(const T& value) {
    auto it = std::find(items_.begin(), items_.end(), value);
    if (it == items_.end()) return false;
    items_.erase(it);
    Notify();
    return true;
  }
  void Clear() {
    items_.clear();
    Notify();
  }
  bool Contains(const T& value) const { return std::find(items_.begin(), items_.end(), value) != items_.end(); }
  std::size_t Count() const { return items_.size(); }
  const std::vector<T>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  // Sorting and other reordering change the list without a notification.
  void Sort() { std::sort(items_.begin(), items_.end()); }

  engine::json::Json ToJson() const { return engine::json::Json(items_); }
  // Replaces the content without notifying (reading a stored module); an item that does not fit
  // T is an error and leaves the list as it was.
  void FromJson(const engine::json::Json& j) {
    if (!j.is_array()) throw engine::json::Error("a storage list is not a JSON array");
    std::vector<T> items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) items.push_back(StorageJson::Value<T>(j[i], "item " + std::to_string(i)));
    items_ = std::move(items);
  }

 private:
  void Notify() {
    if (handler_)
      handler_();
    else
      engine::Debug::LogWarning("StorageListOnStorageChanged Handler is Null");
  }

  std::vector<T> items_;
  std::function<void()> handler_;
};

}  // namespace LocalStorage
