/*
 * Builds live scene objects from a prefab description. Instantiate first checks that the nested
 * prefabs load and do not loop, then creates the whole tree of objects and components, and only
 * then binds field values, because a reference may point to an object created later. Builder
 * queues a PendingBind for components and rectangles that have values, and PrefabBinder resolves
 * their "path:Type" texts inside the tree they belong to. Types, field places and reference routes
 * learnt on the way stay in the prefab's PrefabBuildCache for its next instance.
 */
#include "engine/assets/Prefab.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/DataFieldBinder.h"
#include "engine/core/FieldBind.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

// Belongs to the instantiated prefab and has a separate entry for each description met while
// building it, nested ones included. It points into those descriptions, so an entry is valid only
// while its description stays in place.
struct PrefabBuildCache {
  // By the address of the reference text inside the description (stable while the prefab lives).
  using Routes = std::unordered_map<const char*, std::vector<int>>;

  // One field value of a component entry and where it goes.
  struct Field {
    FieldSlot slot;
    std::string_view name;
    const json::Json* value;
  };
  // What is known of one prefab's description (the instantiated one or a nested one).
  struct Entry {
    std::vector<const TypeInfo*> types;                // by component index; null: not found yet
    std::vector<std::vector<Field>> fieldSlots;        // by component index
    std::vector<std::vector<Field>> rectSlots;         // by node index
    std::vector<bool> fieldsKnown, rectKnown;
    Routes routes;                                     // reference path -> child indexes from the root
  };
  std::unordered_map<const PrefabDescription*, Entry> entries;

  // The vectors are sized once, when the entry is new, because PendingBind keeps pointers and bit
  // references into them. The returned reference outlives later insertions, as unordered_map does
  // not move its elements when it grows; BuildNode needs this while nested prefabs add their own
  // entries.
  Entry& For(const PrefabDescription& d) {
    auto [it, fresh] = entries.try_emplace(&d);
    if (fresh) {
      const auto n = static_cast<std::size_t>(d.componentCount), m = static_cast<std::size_t>(d.nodeCount);
      it->second.types.assign(n, nullptr);
      it->second.fieldSlots.resize(n);
      it->second.fieldsKnown.assign(n, false);
      it->second.rectSlots.resize(m);
      it->second.rectKnown.assign(m, false);
    }
    return it->second;
  }
};

namespace {
// Numbers nodes in pre-order and components in file order (a description may be made by hand).
void Number(PrefabNode& n, int& nodes, int& components) {
  // A node is numbered before its children. For a root with children A and B, where A has a child
  // C, the indexes are root 0, A 1, C 2, B 3.
  n.index = nodes++;
  for (auto& c : n.components) c.index = components++;
  for (auto& child : n.children) Number(child, nodes, components);
}
}  // namespace

Prefab::Prefab(PrefabDescription description) : description_(std::move(description)) {
  SetName(description_.name);
  // Number uses both counts as running counters, so they restart at zero whatever the description
  // said. Afterwards they are the totals that size the cache vectors.
  description_.nodeCount = description_.componentCount = 0;
  Number(description_.root, description_.nodeCount, description_.componentCount);
}
// Defined here, where PrefabBuildCache is a complete type that can be deleted.
Prefab::~Prefab() = default;

// Made on the first instantiation, so a prefab that is only loaded carries no cache.
PrefabBuildCache& Prefab::BuildCache() const {
  if (!cache_) cache_ = std::make_unique<PrefabBuildCache>();
  return *cache_;
}

namespace {

constexpr std::string_view kRectType = "RectTransform";
constexpr std::size_t kMaxNesting = 32;

// Walks from the component's registered type up through its bases, so a reference may name a base
// class. An unregistered component matches nothing.
bool IsOfType(const Component& c, std::string_view typeName) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  for (const TypeInfo* info = registry.FindFor(c); info; info = registry.BaseOf(*info))
    if (info->name == typeName) return true;
  return false;
}

// The path of `object` below `scope` ("" for the scope itself), for messages.
std::string RelativePath(const SceneObject& object, const SceneObject& scope) {
  std::vector<const std::string*> names;
  // Names are collected from the object upwards, so they are joined in reverse below.
  for (const Transform* t = &object.GetTransform(); t && t != &scope.GetTransform(); t = t->Parent().Get())
    names.push_back(&t->GetSceneObject().Name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

// Gives the start of a log message, such as "Prefab 'Shop': Panel/Title Image" for the Image on
// Title, or "(root)" in place of the path for the scope itself.
std::string Context(const std::string& prefab, const SceneObject& object, const SceneObject& scope,
                    std::string_view type) {
  std::string where = "Prefab '";
  where += prefab;
  where += "': ";
  const std::string path = RelativePath(object, scope);
  where += path.empty() ? std::string("(root)") : path;
  if (!type.empty()) {
    where += ' ';
    where += type;
  }
  return where;
}

// A nested prefab, from the current store.
Ref<Prefab> NestedPrefab(std::string_view address) {
  AssetStore* store = AssetStore::Current();
  return store ? store->Load<Prefab>(address) : Ref<Prefab>();
}

// Resolves "path[:Type]" inside one prefab's tree.
class PrefabBinder final : public DataFieldBinder {
 public:
  // The component being bound next: its object, the prefab tree its references resolve in.
  PrefabBinder() : DataFieldBinder({}) {}
  // Has to be called before a component's fields are bound, since ResolveRef and Context use these
  // pointers and they are null until then. One binder serves a whole BindAll this way.
  void Target(const PrefabDescription& prefab, PrefabBuildCache::Entry& known, SceneObject& object, SceneObject& scope,
              std::string_view type) {
    prefab_ = &prefab.name;
    routes_ = &known.routes;
    object_ = &object;
    scope_ = &scope;
    type_ = type;
  }

  // An empty path means the root of the prefab's own tree, so ":Image" is the Image on the root.
  // With a type, only components of that type are considered; without one, the object itself is
  // tried before its components.
  Object* ResolveRef(std::string_view text, const Accepts& accepts, std::type_index wanted) override {
    std::string_view path = text, type;
    // The last colon splits the text, so an object name may contain one: "A:B:Image" is the Image
    // on "A:B".
    if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
      path = text.substr(0, colon);
      type = text.substr(colon + 1);
    }
    SceneObject* object = path.empty() ? scope_ : Follow(path);
    if (!object) {
      Error(std::string("no object '") + std::string(path) + "' in the prefab");
      return nullptr;
    }
    if (type.empty()) {
      // Exact type first (by the type's identity, no name comparison): no casts in the common
      // case of a field of the component's own class.
      if (typeid(*object).name() == wanted.name()) return object;
      for (std::size_t i = 0; i < object->ComponentCount(); ++i)
        if (Component* c = object->ComponentAt(i); c && typeid(*c).name() == wanted.name()) return c;
      if (accepts(*object)) return object;
    }
    // Remembers whether a component of the named type was seen at all, to tell a missing component
    // from one that the field does not accept.
    bool typed = false;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
      Component* c = object->ComponentAt(i);
      if (!c) continue;
      if (!type.empty()) {
        if (!IsOfType(*c, type)) continue;
        typed = true;
      }
      if (accepts(*c)) return c;
    }
    if (!type.empty() && !typed) {
      Error(std::string("'") + std::string(path) + "' has no component " + std::string(type));
    } else {
      Error(std::string("'") + std::string(text) + "' gives no " + TypeName(wanted));
    }
    return nullptr;
  }

 protected:
  std::string Context() const override { return engine::Context(*prefab_, *object_, *scope_, type_); }

 private:
  // The object at `path` below the scope: by the child indexes learnt from an earlier instance
  // when they still lead to an object of the path's last name, else by name (and learnt).
  SceneObject* Follow(std::string_view path) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the last
    // name.
    const std::string_view last = path.substr(path.rfind('/') + 1);
    // A route has one index per path part, so "Panel/Title" with its one slash needs a route of
    // two. A route of another length belongs to a different text and is not used.
    if (auto it = routes_->find(path.data());
        it != routes_->end() && it->second.size() == static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) + 1) {
      const Transform* t = &scope_->GetTransform();
      for (int index : it->second) {
        if (index >= t->ChildCount()) {
          t = nullptr;
          break;
        }
        t = &t->GetChild(index);
      }
      // Children may have been added, removed or reordered since the route was learnt. If the
      // route ends at an object of another name, the search by name below takes over and replaces
      // it.
      if (t && t->IsAlive() && t->GetSceneObject().Name() == last) return &t->GetSceneObject();
    }
    // Descends one path part at a time and notes the index of the first living child of that name.
    // If Panel is child 0 and Title is child 3 of Panel, the route becomes {0, 3}.
    std::vector<int> route;
    const Transform* t = &scope_->GetTransform();
    std::size_t start = 0;
    while (t) {
      const std::size_t slash = path.find('/', start);
      const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
      const Transform* next = nullptr;
      for (int i = 0; i < t->ChildCount() && !next; ++i) {
        const Transform& child = t->GetChild(i);
        if (child.IsAlive() && child.GetSceneObject().Name() == part) {
          next = &child;
          route.push_back(i);
        }
      }
      t = next;
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    // A failed search is not stored, so the next instance searches again.
    if (!t) return nullptr;
    routes_->insert_or_assign(path.data(), std::move(route));
    return &t->GetSceneObject();
  }

  PrefabBuildCache::Routes* routes_ = nullptr;
  const std::string* prefab_ = nullptr;
  SceneObject* object_ = nullptr;
  SceneObject* scope_ = nullptr;
  std::string_view type_;
};

// Plain pointers: nothing between building and binding runs code that could destroy objects
// (wakes wait until the build ends).
struct PendingBind {
  Component* component;
  const TypeInfo* info;
  const json::Json* fields;
  SceneObject* scope;
  const PrefabDescription* prefab;  // the prefab whose tree the references resolve in
  PrefabBuildCache::Entry* known;
  std::vector<PrefabBuildCache::Field>* slots;  // the field places, found once
  // Stands for one bit in the cache entry; setting it tells later binds of the same node or
  // component that its slots are filled.
  std::vector<bool>::reference slotsKnown;
};

class Builder {
 public:
  Builder(SceneWorld& world, const Prefab& prefab)
      : world_(world), name_(prefab.Description().name), cache_(prefab.BuildCache()) {
    pending_.reserve(64);
  }

  // Every nested prefab can be loaded and none nests itself.
  bool Check(const PrefabDescription& d, std::vector<std::string>& stack) {
    // The stack starts with the instantiated prefab, so that one counts as a level: 31 prefabs
    // nested below it give 32 names and pass, and one more is refused.
    if (stack.size() > kMaxNesting) {
      Debug::LogError("Prefab '" + name_ + "': prefabs nest deeper than " + std::to_string(kMaxNesting) +
                      " levels: " + Chain(stack));
      return false;
    }
    return CheckNode(d.root, d, stack);
  }

  // A null scope makes the first object created for this description the root its references
  // resolve in. A nested prefab thus gets a scope of its own, and its paths do not reach into the
  // outer tree.
  SceneObject& Build(const PrefabDescription& d, Transform* parent) {
    SceneObject* scope = nullptr;
    return BuildNode(d.root, d, cache_.For(d), parent, scope);
  }

  // Must run after the complete tree exists and before the world's EndBuild, so components have
  // their values when they wake. Binds run in the order they were queued, so of two values for one
  // field the later one stays.
  void BindAll() {
    pending_.swap(binding_);
    PrefabBinder binder;
    for (PendingBind& p : binding_) {
      Component* c = p.component;
      SceneObject* scope = p.scope;
      if (!c->IsAlive() || !scope->IsAlive() || !p.info->fromObject) continue;
      void* self = p.info->fromObject(c);
      if (!self) continue;
      binder.Target(*p.prefab, *p.known, c->GetSceneObject(), *scope, p.info->name);
      if (!p.slotsKnown) {
        // The flag is set only after the loop, so a fill cut short by an exception starts from an
        // empty list next time.
        p.slots->clear();
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it)
          p.slots->push_back({FindFieldSlot(*p.info, it.key()), it.key(), &it.value()});
        p.slotsKnown = true;
      }
      // Values are bound again for every instance; only the search for the field places is saved.
      for (const PrefabBuildCache::Field& f : *p.slots) BindFieldSlot(*p.info, f.slot, self, f.name, *f.value, binder);
      // Bound rectangle fields bypass the setters.
      if (auto* placed = dynamic_cast<Transform*>(c)) placed->MarkPlacementChanged();
    }
    binding_.clear();
  }

 private:
  static std::string Chain(const std::vector<std::string>& stack) {
    std::string names;
    for (const std::string& name : stack) names += (names.empty() ? "" : " -> ") + name;
    return names;
  }

  // Follows nested prefabs depth first before anything is created, so a missing or looping one
  // leaves no half-built tree. With A nesting B and B nesting A, the stack is A, B when A turns up
  // again, and the message ends in "A -> B -> A".
  bool CheckNode(const PrefabNode& n, const PrefabDescription& d, std::vector<std::string>& stack) {
    if (n.IsNested()) {
      if (std::find(stack.begin(), stack.end(), n.prefab) != stack.end() || n.prefab == d.name) {
        Debug::LogError("Prefab '" + name_ + "': prefab '" + n.prefab + "' nests itself: " + Chain(stack) + " -> " +
                        n.prefab);
        return false;
      }
      const Ref<Prefab> nested = NestedPrefab(n.prefab);
      if (!nested) {
        Debug::LogError("Prefab '" + name_ + "': nested prefab '" + n.prefab + "' is missing");
        return false;
      }
      // The name is on the stack only while its own contents are checked, so two siblings may nest
      // the same prefab.
      stack.push_back(n.prefab);
      const bool ok = Check(nested->Description(), stack);
      stack.pop_back();
      return ok;
    }
    for (const auto& c : n.children)
      if (!CheckNode(c, d, stack)) return false;
    return true;
  }

  // Used for plain nodes and for the root of a nested prefab. Values the node does not give are
  // left alone, so a nested root keeps its own.
  void ApplyPlacement(SceneObject& o, const PrefabNode& n, const PrefabDescription& d, PrefabBuildCache::Entry& known,
                      SceneObject& scope) {
    if (n.layer) o.SetLayer(*n.layer);
    if (n.layerName) {
      // The name is looked at after the number, so a known name wins and an unknown one leaves the
      // number in force.
      if (const int layer = Layers::FromName(*n.layerName); layer >= 0) {
        o.SetLayer(layer);
      } else {
        Debug::LogError(Context(d.name, o, scope, "") + ": unknown layer '" + *n.layerName + "'");
      }
    }
    if (n.transform) {
      Transform& t = o.GetTransform();
      if (n.transform->localPosition) t.SetLocalPosition(*n.transform->localPosition);
      if (n.transform->localEuler) t.SetLocalEulerAngles(*n.transform->localEuler);
      if (n.transform->localScale) t.SetLocalScale(*n.transform->localScale);
    }
    if (n.IsUi()) {
      // A UI node gets a rectangle component even without rect values. One that is already there,
      // as on a nested prefab's root, is reused, so no second one is added.
      const TypeInfo* rect = TypeRegistry::Instance().Find(kRectType);
      Component* target = nullptr;
      if (rect && rect->fromObject) {
        for (const Ref<Component>& c : o.Components())
          if (rect->fromObject(c.Get())) target = c.Get();
        if (!target && rect->create) target = &o.AddComponentInstance(rect->create());
      }
      if (target) {
        if (!n.rect.empty())
          {
          const auto at = static_cast<std::size_t>(n.index);
          // Rect values are queued like component fields. For a nested root this comes after the
          // nested prefab's own binds, so the outer prefab's values override them.
          pending_.push_back({target, rect, &n.rect, &scope, &d, &known,
                              &known.rectSlots[at], known.rectKnown[at]});
        }
      } else if (!n.rect.empty() && !rectWarned_) {
        // Warns once per instantiation, since the missing registration would affect the other UI
        // nodes as well.
        rectWarned_ = true;
        Debug::LogWarning(Context(d.name, o, scope, "") +
                          ": no RectTransform component is registered; rect values are not applied");
      }
    }
  }

  // The scope is passed by reference so that the first object made here sets it for the whole
  // recursion. The returned object is the node's own.
  SceneObject& BuildNode(const PrefabNode& n, const PrefabDescription& d, PrefabBuildCache::Entry& entry,
                         Transform* parent, SceneObject*& scope) {
    if (n.IsNested()) {
      const Ref<Prefab> nested = NestedPrefab(n.prefab);  // checked before building
      SceneObject& o = Build(nested->Description(), parent);
      if (!n.name.empty()) o.SetName(n.name);
      // When the nested prefab is itself the root there is no outer scope yet, so its own object
      // stands in for it.
      ApplyPlacement(o, n, d, entry, scope ? *scope : o);
      // Both values are applied here, because the nested prefab may have switched its root off
      // itself. A plain node below is only ever switched off.
      if (n.active) o.SetActive(*n.active);
      return o;
    }
    SceneObject& o = world_.CreateObject(n.name, parent, n.IsUi());
    if (!scope) scope = &o;
    ApplyPlacement(o, n, d, entry, *scope);
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const PrefabComponentData& c : n.components) {
      const auto at = static_cast<std::size_t>(c.index);
      const TypeInfo*& known = entry.types[at];
      // Only types that passed the test below are remembered, so a type registered later is found
      // on the next instantiation.
      const TypeInfo* info = known ? known : registry.Find(c.type);
      if (!info || info->kind != TypeKind::Component || !info->create) {
        Debug::LogError(Context(d.name, o, *scope, "") + ": component type '" + c.type +
                        "' is not registered and is left out");
        // The remaining components and the children are still built.
        continue;
      }
      known = info;
      Component& added = o.AddComponentInstance(info->create());
      // The component is queued with the tree root as scope, not with its own object, because
      // reference paths start at that root.
      if (c.fields.is_object() && !c.fields.empty())
        pending_.push_back({&added, info, &c.fields, scope, &d, &entry,
                            &entry.fieldSlots[at], entry.fieldsKnown[at]});
    }
    for (const PrefabNode& child : n.children) BuildNode(child, d, entry, &o.GetTransform(), scope);
    if (n.active && !*n.active) o.SetActive(false);
    return o;
  }

  SceneWorld& world_;
  std::string name_;
  PrefabBuildCache& cache_;
  std::vector<PendingBind> pending_;
  std::vector<PendingBind> binding_;
  bool rectWarned_ = false;
};

}  // namespace

// Gives an unset reference, after logging, when there is no world, the parent is gone or the check
// fails; the scene is then unchanged.
Ref<SceneObject> Instantiate(const Prefab& prefab, Ref<Transform> parent, bool keepWorld) {
  SceneWorld* world = SceneWorld::Current();
  if (!world) {
    Debug::LogError("Instantiate needs a running engine");
    return {};
  }
  const PrefabDescription& d = prefab.Description();
  Transform* p = parent.Get();
  // A reference that was set but gives no object means a destroyed parent. One that was never set
  // simply means no parent.
  if (parent.IsSet() && !p) {
    Debug::LogError("Instantiate '" + d.name + "': the parent is destroyed");
    return {};
  }
  Builder builder(*world, prefab);
  std::vector<std::string> stack{d.name};
  // Has to pass before Build, which uses nested prefabs without testing them again.
  if (!builder.Check(d, stack)) return {};
  world->BeginBuild();
  SceneObject* root = nullptr;
  try {
    root = &builder.Build(d, p);
    root->SetName(root->Name() + "(Clone)");
    // The prefab's own local values are taken as world values. A root stored at (1, 0, 0) under an
    // unrotated, unscaled parent at (5, 0, 0) ends at world (1, 0, 0), which is local (-4, 0, 0).
    // Both are read before either is set.
    if (p && keepWorld) {
      Transform& t = root->GetTransform();
      const Vector3 position = t.LocalPosition();
      const Quaternion rotation = t.LocalRotation();
      t.SetPosition(position);
      t.SetRotation(rotation);
    }
    builder.BindAll();
  } catch (...) {
    // BeginBuild needs its EndBuild on this path too, or the world would stay in its building
    // state.
    world->EndBuild();
    throw;
  }
  // Taken before EndBuild, because the wakes that run there may destroy the new root; the
  // reference can then report that, where a plain pointer would dangle.
  Ref<SceneObject> result(root);
  world->EndBuild();
  return result;
}

}  // namespace engine
