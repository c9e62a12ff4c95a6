#pragma once
// Everything needed to spawn one unit; the key of the unit loader's queue. Two requests are
// equal when all nine fields are (callbacks: the same method on the same object, or copies of
// one callable), and the hash covers all nine.

#include <cstddef>
#include <utility>

#include "engine/core/Delegate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "game/level/EmCampType.h"

class UnitComponent;

namespace EasyBattleSystem::Data {

class CreateParams {
 public:
  // Called with the loaded model once the unit is registered.
  using LoadedCall = engine::Delegate<void(UnitComponent&)>;

  CreateParams() = default;
  CreateParams(int uniqueID, int baseId, int lv, ::EmCampType campType, engine::Vector2Int gridPos,
               engine::Vector3 position, engine::Quaternion rotation, int skinId, LoadedCall loadSuccessCall)
      : BaseId(baseId),
        Lv(lv),
        EmCampType(campType),
        GridPos(gridPos),
        Position(position),
        Rotation(rotation),
        SkinId(skinId),
        LoadSuccessCall(std::move(loadSuccessCall)),
        uniqueID_(uniqueID) {}

  // The unit's unique id for a friend; 0 for enemies (the battle world numbers them).
  int UniqueID() const { return uniqueID_; }
  void SetUniqueID(int value) { uniqueID_ = value; }

  int BaseId = 0;
  int Lv = 0;
  ::EmCampType EmCampType = ::EmCampType::None;
  engine::Vector2Int GridPos{};
  engine::Vector3 Position{};
  engine::Quaternion Rotation = engine::Quaternion::Identity();
  int SkinId = 0;
  LoadedCall LoadSuccessCall;

  // BaseId * 100 + Lv, wrapping instead of overflowing.
  int UnitKey() const;

  friend bool operator==(const CreateParams& a, const CreateParams& b);
  std::size_t Hash() const;

 private:
  int uniqueID_ = 0;
};

struct CreateParamsHash {
  std::size_t operator()(const CreateParams& p) const { return p.Hash(); }
};

}  // namespace EasyBattleSystem::Data
