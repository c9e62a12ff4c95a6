#pragma once
// The exploration records of every sea area, keyed by area id in the order they were made.
// Stored as {"info": ...}: an empty object for no records, else an array of {"Key", "Value"}
// pairs in record order; both forms (and an object keyed by area id) are read.

#include <list>
#include <utility>

#include "engine/json/Json.h"
#include "game/tasks/SeaExploreInfo.h"

class SeaExploreInfPack {
 public:
  // Area id to its record, in insertion order; a record keeps its place while others are added.
  using InfoMap = std::list<std::pair<int, SeaExploreInfo>>;

  SeaExploreInfPack() = default;
  explicit SeaExploreInfPack(InfoMap map) : info(std::move(map)) {}

  InfoMap info;

  // Adds a new record of the area (every other value 0 or None); std::invalid_argument when the
  // area has one already.
  void CreatOneInfoItem(int area);
  // The area's record, made first when missing.
  SeaExploreInfo& GetInfoBySeaArea(int id);
  // The area's record; null when missing.
  SeaExploreInfo* Find(int id);
};

// Duplicate area ids, or anything the record reader rejects, are an error (engine::json::Error).
void to_json(engine::json::Json& j, const SeaExploreInfPack& pack);
void from_json(const engine::json::Json& j, SeaExploreInfPack& pack);
