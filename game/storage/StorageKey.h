#pragma once

namespace LocalStorage {

// The module keys of the game's storage modules.
struct StorageKey {
  static constexpr const char* StorageUserInfo = "StorageUserInfo";
  static constexpr const char* StorageAccountInfo = "StorageAccountInfo";
  static constexpr const char* StorageBarracksInfo = "StorageBarracksInfo";
  static constexpr const char* StorageMapGridInfo = "StorageMapGridInfo";
  static constexpr const char* StorageTaskInfo = "StorageTaskInfo";
};

}  // namespace LocalStorage
