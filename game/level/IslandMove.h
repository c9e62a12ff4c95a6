#pragma once
// The island effects: the player's island standing back from the seam in the lobby, sliding
// forward when a battle starts, and on contact the jolt of its group, the row-by-row bounce of
// the tiles away from the seam and smoke where the front rows meet.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class IslandMove {
 public:
  // How far the split island stands back (units) and the splice speed (units per second).
  static constexpr float offset = 3;
  static constexpr float speed = 3;
  // The jolt along z and the tiles' punch.
  static constexpr float ShakeDistance = 0.45f;
  static constexpr float PunchDuration = 0.8f;
  static constexpr int PunchVibrato = 4;
  static constexpr float PunchElasticity = 1;
  static constexpr float PunchDelay = 0.1f;
  static constexpr float PunchRowDelay = 0.15f;
  static constexpr const char* SmokeLeft = "FX_Smoke";
  static constexpr const char* SmokeRight = "FX_SmokeAndStone";

  // The island that moves (the player island's root).
  static inline engine::Ref<engine::Transform> _hexGrids;

  // Remembers the transform and moves its local z back by `offset` (isSplit) or forward.
  static void SplitIsland(engine::Ref<engine::Transform> transform, bool isSplit);
  // Splits at once (isSplit: remembers `transform`, a zero-length move) or splices the
  // remembered island forward over offset / speed seconds of game time; `duration` is written
  // before the move starts. When a splice completes: the island-hit cue, IslandHitShake(), then
  // `finishCallBack`.
  static void SplicingByParents(engine::Ref<engine::Transform> transform, bool isSplit, float& duration,
                                std::function<void()> finishCallBack);
  // The jolt of the player island's group and the bounce of both islands' rows, with smoke at
  // the seam. `finishCallBack` is not used.
  static void IslandHitShake(std::function<void()> finishCallBack = {});
  // Smoke at the seam side of a front tile: "FX_Smoke" to the left, "FX_SmokeAndStone" to the
  // right, children of the tile.
  static void SetHitEffect(const engine::Ref<engine::SceneObject>& hex, bool left, bool right);
  // Moves every object's local z by -10 (isSplit) or +10 over 2 s. No caller in the game.
  static void Splicing(const std::vector<engine::Ref<engine::SceneObject>>& hexGrids, bool isSplit);
};
