#include "game/tasks/SeaExploreInfPack.h"

#include <stdexcept>
#include <string>
#include <unordered_set>

#include "game/storage/StorageJson.h"

namespace {

using engine::json::Json;

void AddRead(SeaExploreInfPack& pack, std::unordered_set<int>& seen, int key, const Json* value) {
  if (!seen.insert(key).second) throw engine::json::Error("sea area " + std::to_string(key) + " appears twice");
  SeaExploreInfo record;
  if (value && !value->is_null()) record = value->get<SeaExploreInfo>();
  pack.info.emplace_back(key, record);
}

}  // namespace

SeaExploreInfo* SeaExploreInfPack::Find(int id) {
  for (auto& [key, record] : info)
    if (key == id) return &record;
  return nullptr;
}

void SeaExploreInfPack::CreatOneInfoItem(int area) {
  if (Find(area)) throw std::invalid_argument("SeaExploreInfPack: sea area " + std::to_string(area) + " already has a record");
  SeaExploreInfo record;
  record.SetseaAreaID(area);
  info.emplace_back(area, record);
}

SeaExploreInfo& SeaExploreInfPack::GetInfoBySeaArea(int id) {
  if (SeaExploreInfo* record = Find(id)) return *record;
  CreatOneInfoItem(id);
  return info.back().second;
}

void to_json(Json& j, const SeaExploreInfPack& pack) {
  j = Json::object();
  if (pack.info.empty()) {
    j["info"] = Json::object();
    return;
  }
  Json entries = Json::array();
  for (const auto& [key, record] : pack.info) {
    Json entry = Json::object();
    entry["Key"] = key;
    entry["Value"] = record;
    entries.push_back(std::move(entry));
  }
  j["info"] = std::move(entries);
}

void from_json(const Json& j, SeaExploreInfPack& pack) {
  if (!j.is_object()) throw engine::json::Error("a sea exploration pack is not a JSON object");
  pack = SeaExploreInfPack();
  auto it = j.find("info");
  if (it == j.end() || it->is_null()) return;
  std::unordered_set<int> seen;
  if (it->is_object()) {
    for (auto member = it->begin(); member != it->end(); ++member)
      AddRead(pack, seen, LocalStorage::StorageJson::Key<int>(member.key()), &member.value());
    return;
  }
  if (!it->is_array()) throw engine::json::Error("info is neither an object nor an array");
  for (const Json& entry : *it) {
    if (!entry.is_object()) throw engine::json::Error("an info entry is not a JSON object");
    auto key = entry.find("Key");
    auto value = entry.find("Value");
    AddRead(pack, seen, key == entry.end() ? 0 : LocalStorage::StorageJson::Value<int>(*key, "Key"),
            value == entry.end() ? nullptr : &*value);
  }
}
