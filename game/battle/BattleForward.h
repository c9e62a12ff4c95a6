#pragma once
// Forward declarations of the battle's classes, for headers that only name them.
// Types defined globally (UnitComponent, UnitBulletItem, the Em* enumerations) are also visible
// as EasyBattleSystem::X through using-declarations in their own headers: include those headers
// rather than forward-declaring them inside the namespace.

enum class EmCampType;

class UnitComponent;
class UnitBulletItem;
class PlayerShadow;
class CameraOverlapRender;
class FlyEffect;

namespace EasyBattleSystem {

class BattleWorld;
class IBattleLifeCycle;
class UnitView;
class UnitAgent;
class NavAgent;
class AnimationAgent;
class AnimatorSetter;
class ParticleComponent;
class UnitEffectItem;

class UnitStateBase;
class UnitStateIdle;
class HeroViewHarald;
class BulletItem;
class ISkill;
class SkillBase;
class SkillProxy;

namespace Data {
class CreateParams;
class UnitData;
}  // namespace Data

namespace Proxy {
class UnitLoader;
}  // namespace Proxy

namespace Bullet {
class BulletData;
}  // namespace Bullet

}  // namespace EasyBattleSystem
