#include "engine/physics/Collider.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace engine {

namespace {
struct Entry {
  SceneWorld* world;
  Collider* collider;
};

// Every collider made, in creation order, with the world it was made in.
std::vector<Entry>& Colliders() {
  static std::vector<Entry> colliders;
  return colliders;
}
}  // namespace

Collider::Collider() {
  Colliders().push_back({SceneWorld::Current(), this});
}

Collider::~Collider() {
  std::erase_if(Colliders(), [this](const Entry& e) { return e.collider == this; });
}

bool Collider::CanBeHit() const {
  return enabled_ && IsAlive() && GetSceneObject().ActiveInHierarchy();
}

void Collider::ForEach(const std::function<void(Collider&)>& fn) {
  SceneWorld* world = SceneWorld::Current();
  // A snapshot: the callback may add or remove colliders.
  std::vector<Ref<Collider>> live;
  for (const Entry& e : Colliders())
    if (e.world == world && e.collider->IsAlive()) live.emplace_back(e.collider);
  for (const Ref<Collider>& c : live)
    if (Collider* p = c.Get()) fn(*p);
}

}  // namespace engine
