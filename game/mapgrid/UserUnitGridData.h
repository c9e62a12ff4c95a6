#pragma once
// One cell of the player's island: floor count, stair directions, position and scenery.
// Stored as compact JSON with the members Floor, Stairs, Pos {x, y} and Scene, in this order.

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/Vector2Int.h"

class UserUnitGridData {
 public:
  // Floors of the cell (1 or more).
  int Floor = 0;
  // Stair directions 1..6; empty for none.
  std::vector<int> Stairs;
  // x column, y row; the player's rows are negative.
  engine::Vector2Int Pos;
  // Scenery on the top floor; none (null) or empty for no scenery.
  std::optional<std::string> Scene;

  UserUnitGridData() = default;
  UserUnitGridData(int floor, const std::vector<int>& stairs, engine::Vector2Int pos, std::optional<std::string> scene) {
    Init(floor, stairs, pos, std::move(scene));
  }

  // Sets the four fields; the cell gets its own copy of the stairs.
  void Init(int floor, const std::vector<int>& stairs, engine::Vector2Int pos, std::optional<std::string> scene);

  // A scenery name that is neither null nor empty.
  bool HasScene() const { return Scene.has_value() && !Scene->empty(); }

  friend bool operator==(const UserUnitGridData&, const UserUnitGridData&) = default;
};

// The stored form. Reading takes members by name and leaves missing ones at zero; a member of
// the wrong kind or out of range is an error (engine::json::Error).
void to_json(engine::json::Json& j, const UserUnitGridData& cell);
void from_json(const engine::json::Json& j, UserUnitGridData& cell);
