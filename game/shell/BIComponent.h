#pragma once
// Analytics: wires AnalyticsUtil to the game during start-up; every game event goes through
// SendEvent and carries the basic information "level@map@gold".

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/framework/FrameworkComponent.h"
#include "game/storage/StorageAccountInfo.h"
#include "game/storage/StorageUserInfo.h"

class BIComponent : public engine::FrameworkComponent {
 public:
  // The profile's user and account modules (GameClient::User() must be set).
  LocalStorage::StorageUserInfo& User() const;
  LocalStorage::StorageAccountInfo& Account() const;

  // Installs the basic-info and time providers and the platform's sender; when the stored
  // account id is empty, asks the platform for the device id, saves it there and stores it.
  virtual void Initialization();
  // "{0}@{1}@{2}": the profile's level, current map id and gold (goods 101).
  std::string GetBasicInfo() const;
  // The current Unix time in whole seconds.
  std::int64_t GetServerTime() const;
  void SendEvent(std::string_view eventName, std::string_view args);
  // Without the basic information.
  void SimpleSendEvent(std::string_view eventName, std::string_view args);
};
