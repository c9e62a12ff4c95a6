#pragma once

#include <string>

namespace LocalStorage {

// A module class's key and whether it lives in the user blob.
struct StorageModuleAttribute {
  std::string m_storageModuleName;
  bool m_isUserData = false;
};

}  // namespace LocalStorage
