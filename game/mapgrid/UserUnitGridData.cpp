/*
 * Fills a cell and converts it to and from JSON. Writing puts out all four members, while reading
 * tolerates gaps but throws on members of the wrong kind.
 */
#include "game/mapgrid/UserUnitGridData.h"

#include <utility>

#include "game/storage/StorageJson.h"

namespace {

using engine::json::Json;
using LocalStorage::StorageJson::Value;

// The pointer refers into j, so it is valid only while j lives unchanged.
const Json* Member(const Json& j, const char* name) {
  auto it = j.find(name);
  return it == j.end() ? nullptr : &*it;
}

}  // namespace

void UserUnitGridData::Init(int floor, const std::vector<int>& stairs, engine::Vector2Int pos,
                            std::optional<std::string> scene) {
  Floor = floor;
  Stairs = stairs;
  Pos = pos;
  Scene = std::move(scene);
}

void to_json(Json& j, const UserUnitGridData& cell) {
  j = Json::object();
  j["Floor"] = cell.Floor;
  j["Stairs"] = cell.Stairs;
  Json pos = Json::object();
  pos["x"] = cell.Pos.x;
  pos["y"] = cell.Pos.y;
  j["Pos"] = std::move(pos);
  if (cell.Scene)
    j["Scene"] = *cell.Scene;
  else
    j["Scene"] = nullptr;
}

void from_json(const Json& j, UserUnitGridData& cell) {
  if (!j.is_object()) throw engine::json::Error("a cell is not a JSON object");
  // Resetting first gives missing members their defaults and keeps the new stairs from being
  // appended to old ones. If a later member throws, the cell stays partly filled.
  cell = UserUnitGridData();
  if (const Json* floor = Member(j, "Floor")) cell.Floor = Value<int>(*floor, "Floor");
  if (const Json* stairs = Member(j, "Stairs"); stairs && !stairs->is_null()) {
    if (!stairs->is_array()) throw engine::json::Error("Stairs is not an array");
    for (const Json& s : *stairs) cell.Stairs.push_back(Value<int>(s, "a stair"));
  }
  // Null counts as missing here, as for Stairs. A cell with Floor 2 and a Pos holding only x 3
  // ends up at (3, 0) without stairs.
  if (const Json* pos = Member(j, "Pos"); pos && !pos->is_null()) {
    if (!pos->is_object()) throw engine::json::Error("Pos is not an object");
    if (const Json* x = Member(*pos, "x")) cell.Pos.x = Value<int>(*x, "Pos.x");
    if (const Json* y = Member(*pos, "y")) cell.Pos.y = Value<int>(*y, "Pos.y");
  }
  if (const Json* scene = Member(j, "Scene")) cell.Scene = Value<std::optional<std::string>>(*scene, "Scene");
}
