/*
 * Gives game code static access to the current engine's scenes. Scene calls fetch the loader
 * afresh through one helper and forward to it, so no state is held here and the calls follow
 * whichever loader is current. Loads and unloads are handed over as requests. Keeping an object
 * goes to the scene world instead.
 */
#include "engine/scene/Scenes.h"

#include <stdexcept>

#include "engine/log/Debug.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace engine {

namespace {
// Turns a missing loader into std::logic_error, so the forwarding calls can use the reference
// unchecked.
SceneLoader& Loader() {
  SceneLoader* loader = SceneLoader::Current();
  if (!loader) throw std::logic_error("No engine is running: scenes need one");
  return *loader;
}
}  // namespace

void Scenes::Register(std::string name, int index, std::function<void()> builder) {
  Loader().Register(std::move(name), index, std::move(builder));
}

void Scenes::Load(std::string_view name) {
  Loader().RequestLoad(name);
}
void Scenes::Load(int index) {
  Loader().RequestLoad(index);
}
void Scenes::LoadAdditive(std::string_view name) {
  // The `true` is what sets an additive request apart from a plain load.
  Loader().RequestLoad(name, true);
}
void Scenes::LoadAdditive(int index) {
  Loader().RequestLoad(index, true);
}
bool Scenes::UnloadScene(std::string_view name, std::function<void()> done) {
  return Loader().RequestUnload(name, std::move(done));
}
bool Scenes::UnloadScene(int index, std::function<void()> done) {
  return Loader().RequestUnload(index, std::move(done));
}
std::vector<SceneInfo> Scenes::AdditiveScenes() {
  return Loader().AdditiveScenes();
}
const std::string& Scenes::ActiveName() {
  return Loader().Active().name;
}
int Scenes::ActiveIndex() {
  return Loader().Active().index;
}
int Scenes::Count() {
  return Loader().Count();
}
Event<const SceneInfo&>& Scenes::Loaded() {
  return Loader().Loaded();
}
void Scenes::RunAfterFirstSceneLoad(std::function<void()> fn) {
  Loader().RunAfterFirstSceneLoad(std::move(fn));
}

// Unlike the loader calls, this one does nothing, without throwing, when no world is current or
// the object is dead.
void Scenes::KeepAcrossSceneLoads(Object& object) {
  SceneWorld* world = SceneWorld::Current();
  if (!world || !object.IsAlive()) return;
  if (auto* o = dynamic_cast<SceneObject*>(&object)) {
    world->Keep(*o);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    // A component stands for its scene object, so passing a Transform works too.
    world->Keep(c->GetSceneObject());
  } else {
    Debug::LogWarning("KeepAcrossSceneLoads: '" + object.Name() + "' is not a scene object or component");
  }
}

}  // namespace engine
