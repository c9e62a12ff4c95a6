#pragma once
// The exploration state of one sea area. Stored as a JSON object with the members startTime,
// remainingTime, exploreType, exploreProgressType, seaAreaID and islandAreaID in this order, the
// two enumerations by name.

#include "engine/json/Json.h"
#include "game/tasks/ExploreProgressType.h"
#include "game/tasks/ExploreType.h"

class SeaExploreInfo {
 public:
  SeaExploreInfo() = default;
  SeaExploreInfo(int startTime, int remainingTime, ExploreType exploreType, ExploreProgressType exploreProgressType,
                 int seaAreaID, int islandAreaID)
      : startTime_(startTime),
        remainingTime_(remainingTime),
        exploreType_(exploreType),
        exploreProgressType_(exploreProgressType),
        seaAreaID_(seaAreaID),
        islandAreaID_(islandAreaID) {}

  int startTime() const { return startTime_; }
  void SetstartTime(int value) { startTime_ = value; }
  int remainingTime() const { return remainingTime_; }
  void SetremainingTime(int value) { remainingTime_ = value; }
  ExploreType exploreType() const { return exploreType_; }
  void SetexploreType(ExploreType value) { exploreType_ = value; }
  ExploreProgressType exploreProgressType() const { return exploreProgressType_; }
  void SetexploreProgressType(ExploreProgressType value) { exploreProgressType_ = value; }
  int seaAreaID() const { return seaAreaID_; }
  void SetseaAreaID(int value) { seaAreaID_ = value; }
  int islandAreaID() const { return islandAreaID_; }
  void SetislandAreaID(int value) { islandAreaID_ = value; }

  friend bool operator==(const SeaExploreInfo&, const SeaExploreInfo&) = default;

 private:
  int startTime_ = 0;
  int remainingTime_ = 0;
  ExploreType exploreType_ = ExploreType::None;
  ExploreProgressType exploreProgressType_ = ExploreProgressType::None;
  int seaAreaID_ = 0;
  int islandAreaID_ = 0;
};

// Reading takes members by name and leaves missing ones at their defaults; an enumeration reads
// from its name or its number. Anything else is an error (engine::json::Error).
void to_json(engine::json::Json& j, const SeaExploreInfo& info);
void from_json(const engine::json::Json& j, SeaExploreInfo& info);
