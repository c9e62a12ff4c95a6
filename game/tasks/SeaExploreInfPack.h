#pragma once
// The exploration records of every sea area, keyed by area id in the order they were made.
// Stored as {"info": ...}: an empty object for no records, else an array of {"Key", "Value"}
// pairs in record order; both forms (and an object keyed by area id) are read.

#include <cstddef>
#include <list>
#include <utility>

#include "engine/json/Json.h"
#include "game/tasks/SeaExploreInfo.h"

class SeaExploreInfPack;
void from_json(const engine::json::Json& j, SeaExploreInfPack& pack);

class SeaExploreInfPack {
 public:
  // Area id to its record, enumerated in insertion order; a record keeps its place while others
  // are added.
  class InfoMap {
   public:
    using value_type = std::pair<const int, SeaExploreInfo>;
    using iterator = std::list<value_type>::iterator;
    using const_iterator = std::list<value_type>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    iterator find(int key);
    const_iterator find(int key) const;
    bool contains(int key) const { return find(key) != end(); }
    std::size_t count(int key) const { return contains(key) ? 1 : 0; }
    // std::out_of_range when the key is missing.
    SeaExploreInfo& at(int key);
    const SeaExploreInfo& at(int key) const;
    // Appends unless the key is present; the entry of the key and whether it was added.
    std::pair<iterator, bool> emplace(int key, const SeaExploreInfo& record);

   private:
    // The reader checks the keys itself.
    friend void from_json(const engine::json::Json& j, SeaExploreInfPack& pack);
    void AppendNew(int key, const SeaExploreInfo& record) { entries_.emplace_back(key, record); }

    std::list<value_type> entries_;
  };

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
