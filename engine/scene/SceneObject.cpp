/*
 * Implements how scene objects are made, found, switched on and off, given components and
 * destroyed, while the current SceneWorld owns them and runs the tree-wide hooks. Create goes
 * through the world, and Find searches its two root lists. SetActive hands over to
 * RefreshActivity, and RunDestroy to DestroySubtree. The constructor makes the Transform as
 * component 0, and the subtree and ancestor walks follow its links. Later components go through
 * Attach, which holds their activation back during a build.
 */
#include "engine/scene/SceneObject.h"

#include <stdexcept>
#include <string>

#include "engine/log/Debug.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
SceneWorld& RequireWorld() {
  SceneWorld* world = SceneWorld::Current();
  if (!world) throw std::logic_error("No engine is running: scene objects need one");
  return *world;
}

// Splits "a/b/c" into its non-empty parts.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // After a trailing slash start equals size(); find then gives npos and the break ends the loop,
  // so "a/" yields just "a". The parts are views into the caller's path.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > start) parts.push_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

// Pre-order search that gives up a whole branch at the first dead or inactive object in it.
SceneObject* FindActiveByName(SceneObject& o, std::string_view name) {
  if (!o.IsAlive() || !o.ActiveInHierarchy()) return nullptr;
  if (o.Name() == name) return &o;
  Transform& t = o.GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    if (SceneObject* found = FindActiveByName(t.GetChild(i).GetSceneObject(), name)) return found;
  }
  return nullptr;
}
}  // namespace

namespace {
SceneObject::UiTransformFactory g_uiTransformFactory = nullptr;
}  // namespace

void SceneObject::SetUiTransformFactory(UiTransformFactory factory) {
  g_uiTransformFactory = factory;
}

SceneObject::SceneObject(Key, std::string name, bool ui) : ui_(ui) {
  SetName(std::move(name));
  std::unique_ptr<Transform> transform = ui && g_uiTransformFactory ? g_uiTransformFactory() : nullptr;
  if (ui && !transform) Debug::LogError("SceneObject '" + Name() + "': no UI transform can be made (no UI system)");
  // The fallback keeps the rule that an object has a Transform; GetTransform and the walks use
  // transform_ without a null check.
  if (!transform) transform = std::make_unique<Transform>();
  // Wired by hand and not through Attach, which needs transform_ to be set already. The
  // Transform's own transform_ points to itself, and being pushed first makes it component 0.
  transform->owner_ = this;
  transform->transform_ = transform.get();
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, Ref<Transform> parent, bool ui) {
  SceneWorld& world = RequireWorld();
  Transform* p = parent.Get();
  // Set but null means the given parent has been destroyed; the object is still made, as a root.
  // An unset parent asks for a root and logs nothing.
  if (parent.IsSet() && !p) {
    Debug::LogError("SceneObject '" + name + "' made as a root: its parent is destroyed");
  }
  return Ref<SceneObject>(&world.CreateObject(std::move(name), p, ui));
}

Ref<SceneObject> SceneObject::Find(std::string_view nameOrPath) {
  SceneWorld* world = SceneWorld::Current();
  if (!world || nameOrPath.empty()) return {};
  if (nameOrPath.find('/') != std::string_view::npos) {
    const auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return {};
    for (const auto* roots : {&world->SceneRoots(), &world->KeptRoots()}) {
      for (SceneObject* root : *roots) {
        if (!root->IsAlive() || !root->ActiveSelf() || root->Name() != parts[0]) continue;
        SceneObject* current = root;
        // ActiveSelf is enough at each step, because the walk has tested every level from the root
        // down. The first matching child is taken without going back to a later one of the same
        // name; a failed walk moves on to the next root.
        for (std::size_t i = 1; current && i < parts.size(); ++i) {
          SceneObject* next = nullptr;
          Transform& t = current->GetTransform();
          for (int c = 0; c < t.ChildCount() && !next; ++c) {
            SceneObject& child = t.GetChild(c).GetSceneObject();
            if (child.IsAlive() && child.ActiveSelf() && child.Name() == parts[i]) next = &child;
          }
          current = next;
        }
        if (current) return Ref<SceneObject>(current);
      }
    }
    return {};
  }
  for (const auto* roots : {&world->SceneRoots(), &world->KeptRoots()}) {
    const std::vector<SceneObject*> snapshot = *roots;
    for (SceneObject* root : snapshot) {
      if (SceneObject* found = FindActiveByName(*root, nameOrPath)) return Ref<SceneObject>(found);
    }
  }
  return {};
}

void SceneObject::SetActive(bool active) {
  if (!IsAlive() || activeSelf_ == active) return;
  activeSelf_ = active;
  // activeInHierarchy_ is left untouched here, because RefreshActivity compares it with the new
  // state to find which objects changed.
  if (SceneWorld* world = SceneWorld::Current()) world->RefreshActivity(*this);
}

void SceneObject::SetLayer(int layer, bool recursive) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("Layer " + std::to_string(layer) + " is out of range 0..31");
    return;
  }
  layer_ = layer;
  if (!recursive) return;
  for (Transform* child : transform_->children_) child->GetSceneObject().SetLayer(layer, true);
}

Component& SceneObject::AddComponentInstance(std::unique_ptr<Component> component) {
  if (!component) throw std::invalid_argument("AddComponentInstance: no component");
  // The run-time form of the static_assert in AddComponent, since the type is not known at compile
  // time here.
  if (dynamic_cast<Transform*>(component.get()))
    throw std::invalid_argument("a scene object has exactly one Transform");
  Component& added = *component;
  Attach(std::move(component));
  return added;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  if (!IsAlive()) {
    throw MissingObjectError("AddComponent on a destroyed scene object '" + Name() + "'");
  }
  Component* c = component.get();
  c->owner_ = this;
  c->transform_ = transform_;
  // An object waiting to be destroyed passes its state on, as MarkDestroyPending did for the
  // components present then.
  if (DestroyPendingFlag()) DestroyAccess::SetPending(*c, true);
  components_.push_back(std::move(component));
  Transform::NoteHierarchyChanged(transform_);
  SceneWorld* world = SceneWorld::Current();
  // A hook run now would see a half-built tree. The object is noted instead, and the outermost
  // EndBuild activates its components.
  if (world && world->IsBuilding()) {
    world->NoteBuilt(*this);
    return;
  }
  // On an inactive object the component waits until RefreshActivity finds the object active.
  if (activeInHierarchy_) c->HandleActivation();
}

std::vector<Ref<Component>> SceneObject::Components() const {
  std::vector<Ref<Component>> all;
  for (const auto& c : components_)
    if (c->IsAlive()) all.push_back(Ref<Component>(c.get()));
  return all;
}

void SceneObject::VisitSubtree(bool inactiveToo, const std::function<bool(const SceneObject&)>& visit) const {
  if (!IsAlive()) return;
  if (!inactiveToo && !activeInHierarchy_) return;
  if (visit(*this)) return;
  // Depth-first, pre-order; a stop anywhere ends the walk.
  std::vector<const Transform*> stack;
  // Pushed in reverse so that the first child is popped first: for children A, B the stack holds
  // B, A, and A's subtree is finished before B.
  for (auto it = transform_->children_.rbegin(); it != transform_->children_.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    const SceneObject& o = *t->owner_;
    // Skipping here leaves out the whole branch, since its children are not pushed.
    if (!o.IsAlive() || (!inactiveToo && !o.activeInHierarchy_)) continue;
    if (visit(o)) return;
    for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
  }
}

void SceneObject::VisitAncestors(bool inactiveToo, const std::function<bool(const SceneObject&)>& visit) const {
  for (const Transform* t = transform_; t; t = t->parent_) {
    const SceneObject& o = *t->owner_;
    // Unlike in the subtree walk, a dead or inactive object is just passed over and the climb goes
    // on to its parent.
    if (!o.IsAlive()) continue;
    if (!inactiveToo && !o.activeInHierarchy_) continue;
    if (visit(o)) return;
  }
}

bool SceneObject::MarkDestroyPending() {
  // The whole subtree is pending: its behaviours get no more per-frame hooks.
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Descendants get the flag without a queue entry of their own, because destroying this object
    // takes them along. QueueDestroy ignores a later request for one that is already pending.
    DestroyAccess::SetPending(*o, true);
    for (auto& c : o->components_) DestroyAccess::SetPending(*c, true);
    for (Transform* child : o->transform_->children_) stack.push_back(child->owner_);
  }
  return true;
}

void SceneObject::RunDestroy() {
  if (SceneWorld* world = SceneWorld::Current()) {
    world->DestroySubtree(*this);
    return;
  }
  // With no world there is no tree to take down and no hook to run, so only this object's control
  // block is cleared.
  ClearControlBlock();
}

}  // namespace engine
