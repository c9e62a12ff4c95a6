#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace LocalStorage {

// Back end of the local storage.
class ILocalStorageProvider {
 public:
  virtual ~ILocalStorageProvider() = default;
  virtual void InitUserData(std::string_view userKey) = 0;
  virtual void SaveUserData(std::string_view dataKey, std::string_view dataContent) = 0;
  virtual void SaveData(std::string_view dataKey, std::string_view dataContent) = 0;
  virtual std::string ReadData(std::string_view dataKey) = 0;
  virtual std::optional<std::string> ReadUserData(std::string_view dataKey) = 0;
  virtual void DeleteData(std::string_view dataKey) = 0;
  virtual void ClearUserData() = 0;
  // Writes every entry to the back end in one transaction; true when they reached durable storage.
  virtual bool Serialize() = 0;
  virtual std::string ReadAllData() = 0;
};

}  // namespace LocalStorage
