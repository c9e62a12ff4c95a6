/*
 * Owns the scene objects and drives their creation, parent links, activation and destruction.
 * Queued destroys wait for RunDestroyPass; then hooks run, control blocks are cleared and the
 * memory moves to the graveyard, where it stays until FlushGraveyard so that raw pointers still
 * held by running code remain readable. Builds nest: objects made inside one are noted, and the
 * outermost EndBuild activates them from the top down. Since hooks may create, destroy or switch
 * objects, the loops that run them walk copies or Refs and test each object again.
 */
#include "engine/scene/SceneWorld.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/TimeState.h"

namespace engine {

namespace {
// Delayed destroys count the frames' scaled time, wherever they are asked from.
std::int64_t FrameNow() {
  const TimeState* time = TimeState::Current();
  // With no time state the clock stands at 0, so a delay above 0 does not run out.
  return time ? time->FrameNowMicros() : 0;
}

template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}
}  // namespace

SceneWorld::SceneWorld() {
  // Destroy() in core reaches the current world through this dispatch.
  static const bool installed = [] {
    // Installed once per process. The functions capture nothing and look up Current() at each
    // call, so they serve whichever world is current then and return false when there is none.
    DestroyDispatch dispatch;
    dispatch.queue = [](Object& object) {
      SceneWorld* world = Current();
      if (world) world->QueueDestroy(object);
      return world != nullptr;
    };
    dispatch.queueDelayed = [](Object& object, std::int64_t delayMicros) {
      SceneWorld* world = Current();
      if (world) world->QueueDelayedDestroy(object, delayMicros);
      return world != nullptr;
    };
    dispatch.destroyNow = [](Object& object) {
      SceneWorld* world = Current();
      if (world) world->DestroyNow(object);
      return world != nullptr;
    };
    SetDestroyDispatch(dispatch);
    return true;
  }();
  (void)installed;
}

SceneWorld::~SceneWorld() {
  shuttingDown_ = true;
  SceneWorld* previous = Current();
  SetCurrent(this);  // hooks run during shutdown see this world
  // Hooks may create new roots during the teardown, so both lists are emptied in rounds, with a
  // bound for hooks that keep creating.
  for (int round = 0; round < 16 && (!sceneRoots_.empty() || !keptRoots_.empty()); ++round) {
    DestroySceneRoots();
    // A copy, because DestroySubtree takes each root out of keptRoots_.
    const std::vector<SceneObject*> kept = keptRoots_;
    for (SceneObject* root : kept)
      if (root->IsAlive()) DestroySubtree(*root);
  }
  FlushGraveyard();
  objects_.clear();
  // Another world that was current before is put back.
  SetCurrent(previous == this ? nullptr : previous);
}

SceneObject& SceneWorld::CreateObject(std::string name, Transform* parent, bool ui) {
  auto object = std::make_unique<SceneObject>(SceneObject::Key{}, std::move(name), ui);
  SceneObject& o = *object;
  // Read before the push, so it is the index the object is about to get.
  o.slot_ = objects_.size();
  objects_.push_back(std::move(object));
  ++objectCount_;
  AttachToParent(o, parent, false);
  if (parent) {
    SceneObject& p = parent->GetSceneObject();
    // activeSelf_ starts out true, so the parent's flag alone decides.
    o.activeInHierarchy_ = p.activeInHierarchy_;
    // A child made under an object that awaits destruction is marked as well, but not queued: it
    // goes down with its parent.
    if (p.IsDestroyPending()) DestroyAccess::Mark(o);
  }
  NoteBuilt(o);
  return o;
}

void SceneWorld::Keep(SceneObject& object) {
  // Keeping applies to whole trees, so the flag goes to the topmost object, whichever one was
  // passed in.
  SceneObject& root = object.GetTransform().Root().GetSceneObject();
  if (root.keptRoot_) return;
  EraseOne(sceneRoots_, &root);
  root.keptRoot_ = true;
  keptRoots_.push_back(&root);
  Transform::NoteHierarchyChanged(nullptr);
}

// Only adds links. An object that already has a place must go through DetachFromParent first, or
// it would stand in two lists.
void SceneWorld::AttachToParent(SceneObject& object, Transform* parent, bool keptRoot, int siblingIndex) {
  Transform& t = object.GetTransform();
  t.parent_ = parent;
  Transform::NoteHierarchyChanged(&t);
  if (parent) {
    object.keptRoot_ = false;
    auto& siblings = parent->children_;
    // An index outside the list appends: with three siblings, 1 inserts between the first and
    // second, while 3 or -1 goes to the end.
    if (siblingIndex < 0 || siblingIndex >= static_cast<int>(siblings.size())) {
      siblings.push_back(&t);
    } else {
      siblings.insert(siblings.begin() + siblingIndex, &t);
    }
    return;
  }
  // Flag and list must agree, since DetachFromParent picks the root list by this flag.
  object.keptRoot_ = keptRoot;
  RootsOf(keptRoot).push_back(&object);
}

void SceneWorld::DetachFromParent(SceneObject& object) {
  Transform& t = object.GetTransform();
  if (t.parent_) {
    EraseOne(t.parent_->children_, &t);
    Transform::NoteHierarchyChanged(nullptr);
    Transform::StampUp(t.parent_);
    // Cleared last, because the steps above still need the old parent.
    t.parent_ = nullptr;
    return;
  }
  EraseOne(RootsOf(object.keptRoot_), &object);
}

void SceneWorld::CollectPostOrder(SceneObject& root, std::vector<SceneObject*>& out) {
  for (Transform* child : root.GetTransform().children_) CollectPostOrder(*child->owner_, out);
  out.push_back(&root);
}

// Gives Refs and not pointers, as the callers run hooks while walking the list and an object may
// die meanwhile.
void SceneWorld::CollectPreOrder(SceneObject& root, std::vector<Ref<SceneObject>>& out) {
  out.push_back(Ref<SceneObject>(&root));
  for (Transform* child : root.GetTransform().children_) CollectPreOrder(*child->owner_, out);
}

// ---- destroy ---------------------------------------------------------------------------

void SceneWorld::QueueDestroy(Object& object) {
  // A pending object is already queued or goes down with the object that holds it, so it needs no
  // second entry.
  if (!object.IsAlive() || DestroyAccess::Pending(object)) return;
  if (!DestroyAccess::Mark(object)) return;
  destroyQueue_.push_back(Ref<Object>(&object));
}

void SceneWorld::QueueDelayedDestroy(Object& object, std::int64_t delayMicros) {
  // The target is not marked yet and stays fully live until the delay is over; RunDestroyPass then
  // queues it.
  delayed_.push_back({Ref<Object>(&object), FrameNow(), delayMicros});
}

void SceneWorld::DestroyNow(Object& object) {
  if (object.IsAlive()) DestroyAccess::Run(object);
}

void SceneWorld::RunDestroyPass() {
  const std::int64_t now = FrameNow();
  std::vector<Delayed> waiting;
  for (Delayed& d : delayed_) {
    Object* target = d.target.Get();
    if (!target) continue;
    // Asked for at 2000000 with a delay of 500000, the target is queued by the first pass at
    // 2500000 or later and destroyed in that same pass.
    if (now - d.startNowMicros >= d.delayMicros) {
      QueueDestroy(*target);
    } else {
      waiting.push_back(std::move(d));
    }
  }
  delayed_ = std::move(waiting);
  // Hooks may destroy more; those go in this pass too.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    std::vector<Ref<Object>> batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const Ref<Object>& r : batch) {
      Object* o = r.Get();
      if (o && DestroyAccess::Pending(*o)) DestroyAccess::Run(*o);
    }
  }
  // Whatever is left stays queued for the next pass.
  if (!destroyQueue_.empty()) Debug::LogError("Destroy pass stopped: destroy hooks keep destroying objects");
}

void SceneWorld::DestroySceneRoots() {
  // A copy, since DestroySubtree removes roots from sceneRoots_. A hook may also destroy or keep a
  // later root, so both are tested just before use; a destroyed one is still readable in the
  // graveyard.
  const std::vector<SceneObject*> roots = sceneRoots_;
  for (SceneObject* root : roots)
    if (root->IsAlive() && !root->keptRoot_) DestroySubtree(*root);
}

void SceneWorld::DestroySubtree(SceneObject& root) {
  if (!root.IsAlive()) return;
  DestroyAccess::Mark(root);
  DestroyTree(root, 0);
  // Free the whole tree once the hooks are over (a hook may have destroyed part of it at once).
  std::vector<SceneObject*> all;
  CollectPostOrder(root, all);
  // A hook may have destroyed this same root through a nested call, which has then buried the
  // tree. Its slots are empty or out of step with the pointers, so this test keeps an object from
  // being buried or counted twice.
  const auto owns = [this](const SceneObject* o) {
    return o->slot_ < objects_.size() && objects_[o->slot_].get() == o;
  };
  Transform::NoteHierarchyChanged(&root.GetTransform());
  if (owns(&root)) DetachFromParent(root);
  for (SceneObject* o : all) {
    if (!owns(o)) continue;
    // Also reaches what DestroyTree left alive, such as children that hooks kept making after its
    // last round.
    for (auto& c : o->components_) DestroyAccess::Clear(*c);
    DestroyAccess::Clear(*o);
    --objectCount_;
    // The slot is left empty and not erased, so the slot_ of other objects stays right until
    // FlushGraveyard closes the gaps.
    ++holes_;
    Bury(std::move(objects_[o->slot_]));
  }
}

void SceneWorld::DestroyTree(SceneObject& object, int depth) {
  // Children first, each completely: its hooks, then its control blocks cleared. Children made
  // by hooks meanwhile go the same way before their parent.
  const auto destroyChildren = [&] {
    // Each round takes the children alive at its start, and children that hooks add need another
    // one. The bound ends the loop when hooks never stop adding.
    for (int round = 0; round < 8; ++round) {
      std::vector<SceneObject*> live;
      for (Transform* t : object.GetTransform().children_)
        if (t->owner_->IsAlive()) live.push_back(t->owner_);
      if (live.empty()) return;
      for (SceneObject* child : live)
        if (child->IsAlive()) DestroyTree(*child, depth + 1);
    }
  };
  destroyChildren();
  if (!object.IsAlive()) return;
  // Walks by index and reads size() each time, because a hook may add a component and reallocate
  // the vector.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->IsAlive()) c->HandleDestroy();
  }
  destroyChildren();
  if (!object.IsAlive()) return;  // a hook destroyed it at once
  // Cleared only after all the hooks of this object, so its components can still reach each other
  // from them.
  for (auto& c : object.components_) DestroyAccess::Clear(*c);
  DestroyAccess::Clear(object);
}

void SceneWorld::DestroyComponent(Component& component) {
  if (!component.IsAlive()) return;
  if (dynamic_cast<Transform*>(&component)) {
    Debug::LogError("Destroying a Transform is not allowed: destroy its scene object instead");
    return;
  }
  component.HandleDestroy();
  // The hook may have destroyed the component or its whole object already; nothing is left to do
  // then.
  if (!component.IsAlive()) return;
  DestroyAccess::Clear(component);
  SceneObject* owner = component.owner_;
  if (!owner) return;
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it == list.end()) return;
  // Buried and not freed here, since the call may come from one of the component's own methods.
  std::unique_ptr<Component> removed = std::move(*it);
  list.erase(it);
  Transform::NoteHierarchyChanged(owner->transform_);
  Bury(std::move(removed));
}

void SceneWorld::Bury(std::unique_ptr<Object> object) {
  if (object) graveyard_.push_back(std::move(object));
}

void SceneWorld::FlushGraveyard() {
  for (int round = 0; round < 16 && !graveyard_.empty(); ++round) {
    // Runs before the batch is freed, while the memory of the buried behaviours is still valid.
    if (BehaviourRunner* runner = BehaviourRunner::Current()) runner->Purge();
    std::vector<std::unique_ptr<Object>> dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();  // destructors may bury more
  }
  // Close the gaps left in the object list.
  if (holes_ == 0) return;
  holes_ = 0;
  // Live objects move forward in order: {A, empty, B, C} becomes {A, B, C}, and B's slot_ goes
  // from 2 to 1.
  std::size_t next = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]) continue;
    objects_[i]->slot_ = next;
    if (i != next) objects_[next] = std::move(objects_[i]);
    ++next;
  }
  objects_.resize(next);
}

// ---- build mode and activation -----------------------------------------------------------

void SceneWorld::BeginBuild() {
  ++buildDepth_;
}

void SceneWorld::EndBuild() {
  if (buildDepth_ == 0) return;
  // Only the outermost call goes on. The depth is 0 from here, so objects that hooks make below
  // are activated directly instead of being noted.
  if (--buildDepth_ > 0) return;
  std::vector<Ref<SceneObject>> built = std::move(built_);
  built_.clear();
  // ActivateTree covers descendants, so only the topmost noted objects are kept: A, its child B
  // and a separate C give A and C. The search in `tops` drops objects noted more than once.
  std::unordered_set<const SceneObject*> members;
  for (const auto& r : built)
    if (r) members.insert(r.Get());
  std::vector<SceneObject*> tops;
  for (const auto& r : built) {
    SceneObject* o = r.Get();
    if (!o || std::find(tops.begin(), tops.end(), o) != tops.end()) continue;
    bool nested = false;
    for (const Transform* t = o->GetTransform().parent_; t && !nested; t = t->parent_)
      nested = members.count(t->owner_) > 0;
    if (!nested) tops.push_back(o);
  }
  // Held as Refs, because the hooks of one tree may destroy a later one.
  std::vector<Ref<SceneObject>> topRefs;
  for (SceneObject* o : tops) topRefs.push_back(Ref<SceneObject>(o));
  for (const auto& r : topRefs)
    if (SceneObject* o = r.Get()) ActivateTree(*o);
}

void SceneWorld::NoteBuilt(SceneObject& object) {
  if (IsBuilding()) built_.push_back(Ref<SceneObject>(&object));
}

void SceneWorld::ActivateTree(SceneObject& root) {
  if (IsBuilding()) {
    NoteBuilt(root);
    return;
  }
  std::vector<Ref<SceneObject>> order;
  CollectPreOrder(root, order);
  for (const auto& r : order) {
    SceneObject* o = r.Get();
    if (!o) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      // Tested before each component, as the previous hook may have switched off or destroyed the
      // object. It also skips the inactive objects that the pre-order list contains.
      if (!o->IsAlive() || !o->activeInHierarchy_) break;
      Component* c = o->components_[i].get();
      if (c->IsAlive()) c->HandleActivation();
    }
  }
}

void SceneWorld::DeactivateTree(SceneObject& root) {
  std::vector<Ref<SceneObject>> order;
  CollectPreOrder(root, order);
  for (const auto& r : order) {
    SceneObject* o = r.Get();
    // Expects the flags to be updated already: an object still active in the hierarchy gets no
    // hook.
    if (!o || o->activeInHierarchy_) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->IsAlive()) c->HandleDeactivation();
    }
  }
}

void SceneWorld::SetSubtreeActivity(SceneObject& root, bool parentActive, std::vector<Ref<SceneObject>>& changed) {
  const bool active = root.activeSelf_ && parentActive;
  // Children depend on what is above only through this flag, so when it does not change nothing
  // below can. A child switched off itself therefore stays out of `changed` when its parent goes
  // off.
  if (active == root.activeInHierarchy_) return;
  root.activeInHierarchy_ = active;
  changed.push_back(Ref<SceneObject>(&root));
  for (Transform* child : root.GetTransform().children_) SetSubtreeActivity(*child->owner_, active, changed);
}

void SceneWorld::RefreshActivity(SceneObject& root) {
  const Transform* parent = root.GetTransform().parent_;
  const bool parentActive = parent ? parent->owner_->activeInHierarchy_ : true;
  std::vector<Ref<SceneObject>> changed;
  SetSubtreeActivity(root, parentActive, changed);
  // Empty, for example, when an object under an inactive parent is switched: only its own
  // activeSelf_ changed, so no hooks are due.
  if (changed.empty()) return;
  Transform::NoteHierarchyChanged(&root.GetTransform());
  // The flags of the whole subtree are set first; then the hooks run in pre-order, each
  // object checked again as earlier hooks may have changed it.
  const bool nowActive = changed.front()->activeInHierarchy_;
  // Activation waits for EndBuild, whereas deactivation during a build runs its hooks at once.
  if (nowActive && IsBuilding()) {
    NoteBuilt(root);
    return;
  }
  for (const auto& r : changed) {
    SceneObject* o = r.Get();
    if (!o || o->activeInHierarchy_ != nowActive) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      if (!o->IsAlive() || o->activeInHierarchy_ != nowActive) break;
      Component* c = o->components_[i].get();
      if (!c->IsAlive()) continue;
      if (nowActive) {
        c->HandleActivation();
      } else {
        c->HandleDeactivation();
      }
    }
  }
}

}  // namespace engine
