#pragma once
// A projectile's data record; it holds nothing yet and nothing creates it.

namespace EasyBattleSystem::Bullet {

class BulletData {};

}  // namespace EasyBattleSystem::Bullet
