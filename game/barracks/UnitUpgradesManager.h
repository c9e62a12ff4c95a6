#pragma once
// Merging two equal units into one of the next level: a unit dragged onto an equal unit on the
// board, a card dragged onto an equal unit on the board, and a card dropped onto an equal card.
// The army changes only through the barracks; a board merge shows a short effect where the target
// stands; every merge sends an analytics event and plays a sound. A refused merge changes,
// publishes, sends and plays nothing.

#include <optional>

#include "baselib/singletons/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/LifetimeScope.h"
#include "engine/tasks/Task.h"
#include "game/barracks/CardInfo.h"

class UIUnitCard;

namespace EasyBattleSystem {
class UnitView;
}  // namespace EasyBattleSystem

class UnitUpgradesManager : public Com::Qarn::AppBase::Singleton<UnitUpgradesManager> {
 public:
  // The merge effect's template and how long it stays (seconds of real time).
  static constexpr const char* UpgradeEffectAddress = "HeroUpgradeEffect";
  static constexpr float UpgradeEffectSeconds = 0.2f;

  // The effect of the last merge (or unset, or destroyed).
  engine::Ref<engine::SceneObject> upgradeEffectObj;

  // Dragged unit onto target unit: both of one camp, kind and level below the highest, other ids,
  // and the target still owned. The target keeps its id and cell and comes back a level higher;
  // the dragged unit is gone. True when merged.
  bool LineupUnitUpgrade(EasyBattleSystem::UnitView* drayUnit, EasyBattleSystem::UnitView* targetUnit);
  // Card onto a unit of its kind and level (no camp test); the card's unit is gone.
  bool CardWithModelUpgrades(UIUnitCard* drayCard, EasyBattleSystem::UnitView* targetUnit);
  // Card onto a card of its kind and level: both units are gone, a new one of the next level is
  // owned; its card data, or none when refused.
  std::optional<CardInfo> CardUpgrades(UIUnitCard* drayCard, UIUnitCard* targetCard);

  // A new instance of the effect at the world point, kept in upgradeEffectObj.
  void LoadUpgradeEffect(engine::Vector3 point);
  // After delaySeconds of real time, DestroyEffect (whatever effect the field holds then).
  void StartDelayedFunction(float delaySeconds);
  void DestroyEffect();

 private:
  friend class Com::Qarn::AppBase::Singleton<UnitUpgradesManager>;
  UnitUpgradesManager() = default;

  static engine::Task<> DestroyEffectLater(float delaySeconds, engine::CancellationToken token);
  // The board half of both board merges, once the equality holds.
  bool MergeOnBoard(int draggedId, EasyBattleSystem::UnitView& targetUnit, int targetBaseId, int targetLv);

  engine::LifetimeScope lifetime_;
};
