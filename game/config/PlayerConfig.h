#pragma once
// Unit movement tuning.

#include <string_view>

#include "game/config/ConfigBase.h"

class PlayerConfig : public ConfigBase<PlayerConfig> {
 public:
  static constexpr std::string_view TypeName = "PlayerConfig";

  // A running unit moves fixed step x MoveDelta x its MoveSpeed per rendered frame.
  float MoveDelta = 1.f;
  float JumpHeight = 0.5f;
  int HexGridRow = 5;
  int HexGridCol = 5;
};
