/*
 * Moves the player's island and plays the effects of its contact with the enemy's. SplitIsland or
 * a splitting SplicingByParents stores the island in the static `_hexGrids`; a later splice moves
 * that stored island, whatever transform it is given. When the slide ends, its completion callback
 * starts IslandHitShake, which jolts the island's group, bounces the tiles in rows and asks
 * SetHitEffect for smoke along the front row. These tweens run on by themselves after the call
 * returns.
 */
#include "game/level/IslandMove.h"

#include <algorithm>
#include <exception>
#include <string>
#include <tuple>

#include "engine/log/Debug.h"
#include "engine/random/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "game/level/GameMapController.h"
#include "game/mapgrid/MapGridManager.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/shell/AssetUtils.h"

namespace {

// A cell of either island by its distance from the seam: row distance i (player row -(i + 1),
// enemy row i), column j, the player's side first.
struct SeamCell {
  int i = 0;
  int j = 0;
  int side = 0;  // 0 player, 1 enemy
  const IslandShakeBase* shake = nullptr;
};

void PlaceSmoke(const char* address, const engine::Vector3& at, engine::Transform& hex) {
  engine::Ref<engine::SceneObject> smoke = AssetUtils::XLoadSceneObject(address);
  if (!smoke) {
    engine::Debug::LogWarning(std::string("IslandMove: no effect '") + address + "'");
    return;
  }
  smoke->GetTransform().SetPosition(at);
  smoke->GetTransform().SetParent(hex, true);
}

}  // namespace

// The shift is relative to the present position, so calls must alternate: two splits in a row put
// the island 6 units back. A null transform also clears the remembered island.
void IslandMove::SplitIsland(engine::Ref<engine::Transform> transform, bool isSplit) {
  _hexGrids = transform;
  if (!transform) {
    engine::Debug::LogWarning("IslandMove: no island to split");
    return;
  }
  engine::Vector3 p = transform->LocalPosition();
  p.z += isSplit ? -offset : offset;
  transform->SetLocalPosition(p);
}

void IslandMove::SplicingByParents(engine::Ref<engine::Transform> transform, bool isSplit, float& duration,
                                   std::function<void()> finishCallBack) {
  if (isSplit) _hexGrids = transform;
  // A splice takes 3 / 3 = 1 second. The value is written before the null check, so the caller has
  // a duration even when there is no island.
  duration = isSplit ? 0.0f : offset / speed;
  if (!_hexGrids) {
    // Nothing to move: the battle is not held up.
    engine::Debug::LogError("IslandMove: no island to splice");
    if (!isSplit && finishCallBack) finishCallBack();
    return;
  }
  engine::Transform& island = *_hexGrids;
  const float z = island.LocalPosition().z;
  const float target = isSplit ? z - offset : z + offset;
  engine::tween::NewSequence()
      .Append(engine::tween::MoveLocalZ(island, target, duration).Ease(engine::tween::Ease::Linear))
      .LinkTo(island.GetSceneObject())
      .OnComplete([isSplit, finish = std::move(finishCallBack)] {
        // The zero-length split completes through this callback too, and must end without sound,
        // shake or finish call.
        if (isSplit) return;
        MusicListener::PlayIslandHitBattleBg();
        IslandHitShake();
        // Runs as soon as the shake has been set going, so whatever waits for the splice does not
        // wait for the tiles to settle.
        if (finish) finish();
      });
}

void IslandMove::IslandHitShake(std::function<void()> finishCallBack) {
  (void)finishCallBack;
  GameMapController* map = GameMapController::OfLevel();
  if (!map) {
    engine::Debug::LogError("IslandMove: no map controller; the islands do not shake");
    return;
  }
  // Index 1 is the player's island. Its parent is what jolts, so the tiles' own punches can play
  // on top of that movement.
  const engine::Ref<engine::Transform> island = map->GetGridParent()[1];
  const engine::Ref<engine::Transform> group = island ? island->Parent() : engine::Ref<engine::Transform>();
  if (!group) {
    engine::Debug::LogError("IslandMove: the player's island has no group to jolt");
    return;
  }
  // Both jolt moves are absolute and built from this one reading, which brings the group back
  // exactly to where it started.
  const float z0 = group->Position().z;
  MapGridManager& maps = MapGridManager::Instance();
  const int rows = std::max(maps.PlayerTerrainValidRow(), maps.EnemyTerrainRowLimit());
  const int cols = std::max(maps.PlayerTerrainColumnLimit(), maps.EnemyTerrainColLimit());

  engine::tween::Sequence jolt = engine::tween::NewSequence();
  // The push takes 0.45 / 3 * 6 = 0.9 seconds and the return at the end, with factor 12, takes
  // 1.8.
  jolt.Append(
      engine::tween::MoveZ(*group, z0 + ShakeDistance, ShakeDistance / speed * 6).Ease(engine::tween::Ease::OutBack));

  // The cells within rows x cols of the seam, visited row distance first, then column, the
  // player's cell before the enemy's (the cells that exist, not every place of the range).
  std::vector<SeamCell> cells;
  cells.reserve(map->mapGridForShake.size());
  for (const auto& [cell, shake] : map->mapGridForShake) {
    if (!shake) continue;
    const bool player = cell.y < 0;
    // Rows count away from the seam on both sides: player row -1 and enemy row 0 both give 0,
    // player row -3 gives 2.
    const int i = player ? -(cell.y + 1) : cell.y;
    if (i >= rows || cell.x < 0 || cell.x >= cols) continue;
    cells.push_back({i, cell.x, player ? 0 : 1, shake.get()});
  }
  std::sort(cells.begin(), cells.end(), [](const SeamCell& a, const SeamCell& b) {
    return std::tie(a.i, a.j, a.side) < std::tie(b.i, b.j, b.side);
  });

  // The outer loop has no step of its own; the inner one advances `k` past all cells that share a
  // row distance and column. Sorting must come first, since it places a player cell next to the
  // enemy cell with the same pair.
  for (std::size_t k = 0; k < cells.size();) {
    const int i = cells[k].i;
    const int j = cells[k].j;
    const IslandShakeBase* playerCell = nullptr;
    for (; k < cells.size() && cells[k].i == i && cells[k].j == j; ++k) {
      if (cells[k].side == 0) playerCell = cells[k].shake;
      for (const engine::Ref<engine::SceneObject>& obj : cells[k].shake->GetAllItem()) {
        // Drawn before the null check, so an unset object still uses up one random number.
        const int r = engine::Random::Range(0, 2);
        if (!obj) continue;
        // The wave runs outward from the seam with a little disorder: row distance 2 with r = 1
        // waits 0.1 + 0.3 + 0.15 = 0.55 seconds.
        const float delay = PunchDelay + PunchRowDelay * static_cast<float>(i) + PunchRowDelay * static_cast<float>(r);
        engine::tween::PunchPosition(obj->GetTransform(), {0, -0.15f, 0}, PunchVibrato, PunchElasticity, PunchDuration)
            .Ease(engine::tween::Ease::Linear)
            .Delay(delay);
      }
    }
    // Only a player cell in the front row can make smoke. Column j there borders enemy columns j -
    // 1 and j of row 0, so column 4 looks at cells (3, 0) and (4, 0).
    if (i == 0 && playerCell && !playerCell->GetAllItem().empty()) {
      const bool left = map->mapGridForShake.Contains({j - 1, 0});
      const bool right = map->mapGridForShake.Contains({j, 0});
      SetHitEffect(playerCell->GetFloor(), left, right);
    }
  }

  jolt.Append(engine::tween::MoveZ(*group, z0, ShakeDistance / speed * 12).Ease(engine::tween::Ease::Linear));
  jolt.LinkTo(group->GetSceneObject());
}

void IslandMove::SetHitEffect(const engine::Ref<engine::SceneObject>& hex, bool left, bool right) {
  if (!hex) return;
  const GameMapController* map = GameMapController::OfLevel();
  if (!map) {
    engine::Debug::LogError("IslandMove: no map controller; no smoke");
    return;
  }
  try {
    const float w = map->HexGrid_width();
    const float l = map->HexGrid_length();
    engine::Transform& t = hex->GetTransform();
    const engine::Vector3 p = t.Position();
    // The offsets scale with the cell size: with width 2 and length 2 the smoke sits 0.5 to the
    // side and 1 towards the enemy from the tile's centre.
    if (left) PlaceSmoke(SmokeLeft, {p.x - 0.25f * w, p.y, p.z + 0.5f * l}, t);
    if (right) PlaceSmoke(SmokeRight, {p.x + 0.25f * w, p.y, p.z + 0.5f * l}, t);
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    // Logged here for the context and then passed on, so the caller does not continue as if the
    // smoke had been placed.
    throw;
  }
}

void IslandMove::Splicing(const std::vector<engine::Ref<engine::SceneObject>>& hexGrids, bool isSplit) {
  // Targets are relative to each object's own z, so objects in different rows keep their spacing.
  // The remembered island plays no part here.
  for (const auto& obj : hexGrids) {
    if (!obj) continue;
    engine::Transform& t = obj->GetTransform();
    const float z = t.LocalPosition().z + (isSplit ? -10.0f : 10.0f);
    engine::tween::MoveLocalZ(t, z, 2.0f).Ease(engine::tween::Ease::Linear);
  }
}
