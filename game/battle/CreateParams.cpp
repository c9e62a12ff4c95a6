/*
 * Gives a spawn request its equality, its hash and a combined unit key, so that it can serve as a
 * key in hashed containers. A field added to operator== should be mixed into Hash as well, and one
 * left out of the comparison must stay out of the hash.
 */
#include "game/battle/CreateParams.h"

#include <bit>
#include <cstdint>
#include <functional>

namespace EasyBattleSystem::Data {

namespace {

// Equal floats hash alike (0 and -0 included).
std::size_t FloatHash(float f) {
  return f == 0.f ? 0 : std::hash<std::uint32_t>{}(std::bit_cast<std::uint32_t>(f));
}

// Depends on order, so swapped values such as GridPos (1, 2) and (2, 1) normally hash differently.
void Mix(std::size_t& h, std::size_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

}  // namespace

int CreateParams::UnitKey() const {
  // Unsigned arithmetic, since signed overflow is undefined. BaseId 12 with Lv 3 gives 1203. Keys
  // stay distinct only while Lv is 0 to 99.
  return static_cast<int>(static_cast<std::uint32_t>(BaseId) * 100u + static_cast<std::uint32_t>(Lv));
}

bool operator==(const CreateParams& a, const CreateParams& b) {
  return a.uniqueID_ == b.uniqueID_ && a.BaseId == b.BaseId && a.Lv == b.Lv && a.EmCampType == b.EmCampType &&
         a.GridPos == b.GridPos && a.Position == b.Position && a.Rotation == b.Rotation && a.SkinId == b.SkinId &&
         a.LoadSuccessCall == b.LoadSuccessCall;
}

std::size_t CreateParams::Hash() const {
  std::size_t h = std::hash<int>{}(uniqueID_);
  Mix(h, std::hash<int>{}(BaseId));
  Mix(h, std::hash<int>{}(Lv));
  Mix(h, std::hash<int>{}(static_cast<int>(EmCampType)));
  Mix(h, std::hash<int>{}(GridPos.x));
  Mix(h, std::hash<int>{}(GridPos.y));
  Mix(h, FloatHash(Position.x));
  Mix(h, FloatHash(Position.y));
  Mix(h, FloatHash(Position.z));
  Mix(h, FloatHash(Rotation.x));
  Mix(h, FloatHash(Rotation.y));
  Mix(h, FloatHash(Rotation.z));
  Mix(h, FloatHash(Rotation.w));
  Mix(h, std::hash<int>{}(SkinId));
  Mix(h, LoadSuccessCall.HashCode());
  return h;
}

}  // namespace EasyBattleSystem::Data
