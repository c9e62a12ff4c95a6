/*
 * Converts a unit record to and from its stored JSON object, with the cell as a nested object.
 * Reading starts from a default record and overwrites the members it finds, each through a checked
 * conversion that is given the member's name.
 */
#include "game/barracks/UserUnitSoldierData.h"

#include "game/storage/StorageJson.h"

namespace {

using engine::json::Json;
using LocalStorage::StorageJson::Value;

// The result points into j and lives no longer than it; null means the member is absent.
const Json* Member(const Json& j, const char* name) {
  auto it = j.find(name);
  return it == j.end() ? nullptr : &*it;
}

}  // namespace

void UserUnitSoldierData::Init(int uniqueID, int baseID, int lv, engine::Vector2Int pos) {
  UniqueID = uniqueID;
  BaseID = baseID;
  Lv = lv;
  GridPos = pos;
}

void to_json(Json& j, const UserUnitSoldierData& unit) {
  j = Json::object();
  j["UniqueID"] = unit.UniqueID;
  j["BaseID"] = unit.BaseID;
  j["Lv"] = unit.Lv;
  Json pos = Json::object();
  pos["x"] = unit.GridPos.x;
  pos["y"] = unit.GridPos.y;
  j["GridPos"] = std::move(pos);
}

void from_json(const Json& j, UserUnitSoldierData& unit) {
  if (!j.is_object()) throw engine::json::Error("a unit record is not a JSON object");
  // Clears what the caller's object held, so missing members read as zero and not as old values. A
  // later throw leaves the record partly filled.
  unit = UserUnitSoldierData();
  if (const Json* id = Member(j, "UniqueID")) unit.UniqueID = Value<int>(*id, "UniqueID");
  if (const Json* base = Member(j, "BaseID")) unit.BaseID = Value<int>(*base, "BaseID");
  if (const Json* lv = Member(j, "Lv")) unit.Lv = Value<int>(*lv, "Lv");
  // A null GridPos counts as missing and gives (0, 0). The coordinates are independent: an object
  // with only x = 3 gives (3, 0).
  if (const Json* pos = Member(j, "GridPos"); pos && !pos->is_null()) {
    if (!pos->is_object()) throw engine::json::Error("GridPos is not an object");
    if (const Json* x = Member(*pos, "x")) unit.GridPos.x = Value<int>(*x, "GridPos.x");
    if (const Json* y = Member(*pos, "y")) unit.GridPos.y = Value<int>(*y, "GridPos.y");
  }
}
