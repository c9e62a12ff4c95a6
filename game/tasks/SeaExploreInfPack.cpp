/*
 * Keeps sea area records in an insertion-ordered list and converts the pack to and from JSON.
 * Lookups by area id go through InfoMap::find, a scan from the front; emplace scans before it
 * appends, which keeps ids unique for records made at run time. The reader appends without that
 * scan and instead tracks the ids it has met in a hash set, so loading does not rescan the list
 * for each entry. Because the records live in list nodes, pointers and references handed out by
 * Find and GetInfoBySeaArea survive later additions, but not a clear or a reload of the pack.
 */
#include "game/tasks/SeaExploreInfPack.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "game/storage/StorageJson.h"

namespace {

using engine::json::Json;

// A key of the stored pack, once.
void Claim(std::unordered_set<int>& seen, int key) {
  // insert reports false in second when the id was already in the set, so the second entry for
  // area 7 throws while the first passes.
  if (!seen.insert(key).second) throw engine::json::Error("sea area " + std::to_string(key) + " appears twice");
}

// An absent or null value yields a default record. The entry's key is not copied into it, so its
// seaAreaID stays 0.
SeaExploreInfo ReadRecord(const Json* value) {
  SeaExploreInfo record;
  if (value && !value->is_null()) record = value->get<SeaExploreInfo>();
  return record;
}

}  // namespace

SeaExploreInfPack::InfoMap::iterator SeaExploreInfPack::InfoMap::find(int key) {
  return std::find_if(entries_.begin(), entries_.end(), [key](const value_type& e) { return e.first == key; });
}

SeaExploreInfPack::InfoMap::const_iterator SeaExploreInfPack::InfoMap::find(int key) const {
  return std::find_if(entries_.begin(), entries_.end(), [key](const value_type& e) { return e.first == key; });
}

// Throws instead of adding, unlike GetInfoBySeaArea, which makes the missing record.
SeaExploreInfo& SeaExploreInfPack::InfoMap::at(int key) {
  auto it = find(key);
  if (it == end()) throw std::out_of_range("SeaExploreInfPack: no record of sea area " + std::to_string(key));
  return it->second;
}

const SeaExploreInfo& SeaExploreInfPack::InfoMap::at(int key) const {
  auto it = find(key);
  if (it == end()) throw std::out_of_range("SeaExploreInfPack: no record of sea area " + std::to_string(key));
  return it->second;
}

std::pair<SeaExploreInfPack::InfoMap::iterator, bool> SeaExploreInfPack::InfoMap::emplace(
    int key, const SeaExploreInfo& record) {
  // An existing entry is returned untouched and the passed record is ignored.
  if (auto it = find(key); it != end()) return {it, false};
  entries_.emplace_back(key, record);
  // The new entry went to the back, so the node before end() is the one just added.
  return {std::prev(entries_.end()), true};
}

SeaExploreInfo* SeaExploreInfPack::Find(int id) {
  auto it = info.find(id);
  return it == info.end() ? nullptr : &it->second;
}

// The area id is stored twice, as the map key and inside the record, and both are set here so that
// they agree.
void SeaExploreInfPack::CreatOneInfoItem(int area) {
  SeaExploreInfo record;
  record.SetseaAreaID(area);
  if (!info.emplace(area, record).second)
    throw std::invalid_argument("SeaExploreInfPack: sea area " + std::to_string(area) + " already has a record");
}

SeaExploreInfo& SeaExploreInfPack::GetInfoBySeaArea(int id) {
  // Looking first matters: CreatOneInfoItem throws for an area that already has a record.
  if (SeaExploreInfo* record = Find(id)) return *record;
  CreatOneInfoItem(id);
  return info.at(id);
}

// One record of area 3 becomes {"info": [{"Key": 3, "Value": {...}}]}.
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
  // The pack is emptied before anything is read, so old records never mix with loaded ones. If a
  // later entry throws, the pack holds just the entries read before it.
  pack = SeaExploreInfPack();
  auto it = j.find("info");
  if (it == j.end() || it->is_null()) return;
  std::unordered_set<int> seen;
  if (it->is_object()) {
    for (auto member = it->begin(); member != it->end(); ++member) {
      const int key = LocalStorage::StorageJson::Key<int>(member.key());
      // The key must be claimed before AppendNew, which does no duplicate check of its own.
      Claim(seen, key);
      pack.info.AppendNew(key, ReadRecord(&member.value()));
    }
    return;
  }
  if (!it->is_array()) throw engine::json::Error("info is neither an object nor an array");
  for (const Json& entry : *it) {
    if (!entry.is_object()) throw engine::json::Error("an info entry is not a JSON object");
    auto keyMember = entry.find("Key");
    auto value = entry.find("Value");
    // A missing Key counts as area 0, so two entries without one collide in Claim and the second
    // is refused.
    const int key = keyMember == entry.end() ? 0 : LocalStorage::StorageJson::Value<int>(*keyMember, "Key");
    Claim(seen, key);
    pack.info.AppendNew(key, ReadRecord(value == entry.end() ? nullptr : &*value));
  }
}
