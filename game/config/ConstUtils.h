#pragma once
// Fixed values that are part of the code.

#include <string>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

class ConstUtils {
 public:
  // Size of a hex cell.
  static constexpr float HexGridSize = 0.5f;
  // Walk layers of a hex cell.
  static constexpr int HexGrid_WalkLayer = 1;
  static constexpr int HexGrid_PlayerEditor = 2;
  static constexpr int HexGrid_UnWalkLayer = 1000;

  // Highest unit level; merging stops there.
  static constexpr int CurrentUnitMaxLv = 5;
  static constexpr int RageNum = 1;
  // The cell (x, y) of the player's island that cannot be edited.
  static constexpr engine::Vector2Int HexGrid_PlayerForbidEditor{2, 4};

  static constexpr engine::Vector3 MainBtnScaleFactor{0.1f, 0.1f, 0.1f};
  // Height added to a unit standing on a stairs cell.
  static constexpr engine::Vector3 StairsOffsetY{0.f, 0.25f, 0.f};
  static constexpr engine::Vector3 LineupBtnScale{0.08f, 0.08f, 0.08f};
  // Lift of a dragged unit above its cell.
  static constexpr engine::Vector3 DragOffsetY{0.f, 0.6f, 0.f};
  // Local position of a scenery object on its cell.
  static constexpr engine::Vector3 SceneryPoint{0.f, -0.2f, 0.f};

  // Animator states and triggers of unit models.
  static constexpr const char* Animator_Idle = "Idle";
  static constexpr const char* Animator_Run = "Run";
  static constexpr const char* Animator_Attack = "Attack";
  static constexpr const char* Animator_Die = "Die";
  static constexpr const char* Animator_Victory = "Victory";
  static constexpr const char* Animator_Reset = "Reset";
  static constexpr const char* Animator_Skill1 = "Skill1";

  static constexpr const char* TempArcherEffectName = "Bullet_2_1_Archer_Attack_Cube";
  static constexpr const char* TempMageEffectName = "CrematorSkillBullet";
  // Death effects of friendly and enemy soldiers, and of buildings.
  static constexpr const char* TempEffect_Soldier_Die_Blue = "Soldier_Die_B";
  static constexpr const char* TempEffect_Soldier_Die_Red = "Soldier_Die_R";
  static constexpr const char* TempEffect_BuildDestroy = "BuildingDestruction";
  // Address prefixes of projectile effects and of their impact effects.
  static constexpr const char* UnitEffectPre = "UnitBullet_";
  static constexpr const char* UnitEffectFinishPre = "UnitBulletFlyOver_";

  // Text of a task condition status: 0 not active, 1 in progress, 2 completed, 3 reward
  // claimed; "" for any other value.
  static std::string GetStatusStr(int status);
};
