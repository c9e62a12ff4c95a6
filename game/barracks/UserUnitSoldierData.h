#pragma once
// One owned or lined-up unit: its unique id, kind, level and hex cell. Stored as compact JSON with
// the members UniqueID, BaseID, Lv and GridPos {x, y}, in this order.

#include "engine/json/Json.h"
#include "engine/math/Vector2Int.h"

class UserUnitSoldierData {
 public:
  int UniqueID = 0;
  // The unit kind: a row id of ConfUnitBasic.
  int BaseID = 0;
  // 1 to 5.
  int Lv = 0;
  // x column, y row; the player's rows are negative. (0, 0) on an owned record.
  engine::Vector2Int GridPos;

  void Init(int uniqueID, int baseID, int lv, engine::Vector2Int pos);

  friend bool operator==(const UserUnitSoldierData&, const UserUnitSoldierData&) = default;
};

// The stored form. Reading takes members by name, ignores unknown ones and leaves missing ones at
// zero; a member of the wrong kind or out of range is an error (engine::json::Error).
void to_json(engine::json::Json& j, const UserUnitSoldierData& unit);
void from_json(const engine::json::Json& j, UserUnitSoldierData& unit);
