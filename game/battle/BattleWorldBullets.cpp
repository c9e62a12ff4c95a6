// The battle world's projectiles: launch after a small real-time delay, arrival with its
// removal and the fly-over effect of a few unit keys.

#include <algorithm>
#include <string>

#include "engine/tasks/Awaitable.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/ParticleComponent.h"
#include "game/battle/PooledEffect.h"
#include "game/battle/UnitAgent.h"
#include "game/battle/UnitBulletItem.h"
#include "game/config/ConstUtils.h"
#include "game/shell/MonoReferencePoolManager.h"

namespace EasyBattleSystem {

engine::Task<engine::Ref<UnitBulletItem>> BattleWorld::GenOneBullet(std::shared_ptr<UnitAgent> senderAgent,
                                                                    std::shared_ptr<UnitAgent> targetAgent,
                                                                    engine::Vector3 initPos, engine::Quaternion initRot,
                                                                    float delayTime) {
  // Both agents are held by value in the coroutine, so they outlive the wait. Their positions are
  // read only afterwards, so the projectile starts where the sender stands at launch, not where it
  // stood at the call.
  co_await engine::Delay(delayTime, engine::TimeBase::Unscaled, engine::Timing::FixedUpdate, LifetimeToken());
  if (!senderAgent) co_return engine::Ref<UnitBulletItem>();
  engine::Ref<UnitBulletItem> bullet = MonoReferencePoolManager::Instance().Acquire<UnitBulletItem>(
      std::string(ConstUtils::UnitEffectPre) + std::to_string(senderAgent->BaseLongID()));
  UnitBulletItem* item = bullet.Get();
  if (!item) co_return engine::Ref<UnitBulletItem>();  // the pool has logged the missing template
  engine::Transform& transform = item->GetTransform();
  const engine::Vector3 from = senderAgent->Position();
  transform.SetPosition(from);
  if (targetAgent) {
    const engine::Vector3 towards = targetAgent->Position() - from;
    // Sender and target at the same spot give a zero vector, which has no direction; the
    // projectile then keeps its rotation.
    if (towards.SqrMagnitude() > 0.f) transform.SetForward(towards);
  }
  // Unsigned arithmetic lets the counter pass the largest int without undefined behaviour.
  BulletCounter = static_cast<int>(static_cast<unsigned>(BulletCounter) + 1u);
  const int id = BulletCounter;
  // The finish call is bound to this world, so the projectile reports its end to OnBulletFlyOver.
  item->Init(id, senderAgent, targetAgent, initPos, initRot,
             UnitBulletItem::FinishCall(this, &BattleWorld::OnBulletFlyOver));
  BulletsDic.Set(id, bullet);
  co_return bullet;
}

void BattleWorld::OnBulletFlyOver(int bulletId, int senderAgentId) {
  // Only queued, so the projectile stays in BulletsDic until FrameEnd and the next call can still
  // read its position.
  toRemoveBulletIds.push_back(bulletId);
  CheckBulletExploreEffect(bulletId, senderAgentId);
}

void BattleWorld::CheckBulletExploreEffect(int bulletId, int senderAgentId) {
  // A sender already removed from the world leaves no key to look up, so its late projectile ends
  // without an effect.
  const std::shared_ptr<UnitAgent> sender = GetAgent(senderAgentId);
  if (!sender) return;
  const int key = sender->BaseLongID();
  if (std::find(tempExplorIds.begin(), tempExplorIds.end(), key) == tempExplorIds.end()) return;
  const engine::Ref<UnitBulletItem>* bullet = BulletsDic.Find(bulletId);
  // Two tests, since the id may be missing from the dictionary or its reference may be empty.
  if (!bullet || !*bullet) return;
  // The identity rotation keeps the effect's own.
  PlayPooledEffect(std::string(ConstUtils::UnitEffectFinishPre) + std::to_string(key),
                   (*bullet)->GetTransform().Position(), engine::Quaternion::Identity());
}

}  // namespace EasyBattleSystem
