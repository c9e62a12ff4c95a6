#pragma once
// Values a new player profile starts with.

#include <string>
#include <string_view>

#include "game/config/ConfigBase.h"
#include "game/config/EmLanguageType.h"

class UserDefaultConfig : public ConfigBase<UserDefaultConfig> {
 public:
  static constexpr std::string_view TypeName = "UserDefaultConfig";

  int level = 1;
  int mapId = 1;
  int expLevel = 1;
  // Starting goods: "id:count" pairs separated by ','.
  std::string DefaultGoods = "1:50,2:30";
  std::string UserName = "User_123";
  int UserID = 1111117452;
  int Exp = 5;
  // Starting sound volume, and starting music volume too.
  float SoundVolume = 0.5f;
  bool Vibration = true;
  EmLanguageType LanguageType = EmLanguageType::En;
};
