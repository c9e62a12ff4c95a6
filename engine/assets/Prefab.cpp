#include "engine/assets/Prefab.h"

#include <algorithm>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/LayerNames.h"
#include "engine/assets/PrefabPath.h"
#include "engine/core/FieldBind.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

Prefab::Prefab(PrefabDescription description) : description_(std::move(description)) { SetName(description_.name); }

namespace {

constexpr std::string_view kRectType = "RectTransform";
constexpr std::size_t kMaxNesting = 32;

bool IsOfType(const Component& c, std::string_view typeName) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  for (const TypeInfo* info = registry.FindFor(c); info; info = registry.BaseOf(*info))
    if (info->name == typeName) return true;
  return false;
}

// Resolves "path[:Type]" inside one prefab's tree.
class PrefabBinder final : public FieldBinder {
 public:
  PrefabBinder(std::string where, SceneObject& scope) : FieldBinder(std::move(where)), scope_(scope) {}

  Object* ResolveRef(std::string_view text, const Accepts& accepts, std::string_view wanted) override {
    const auto path = PrefabPath::Parse(text);
    if (!path) {
      Error("'" + std::string(text) + "' is not a path \"A/B[:Type]\"");
      return nullptr;
    }
    SceneObject* object = &scope_;
    if (!path->path.empty()) {
      const Ref<Transform> t = scope_.GetTransform().Find(path->path);
      object = t ? &t->GetSceneObject() : nullptr;
    }
    if (!object) {
      Error("no object '" + path->path + "' in the prefab");
      return nullptr;
    }
    if (path->type.empty() && accepts(*object)) return object;
    bool typed = false;
    for (const Ref<Component>& c : object->Components()) {
      if (!path->type.empty()) {
        if (!IsOfType(*c, path->type)) continue;
        typed = true;
      }
      if (accepts(*c)) return c.Get();
    }
    if (!path->type.empty() && !typed) {
      Error("'" + path->path + "' has no component " + path->type);
    } else {
      Error("'" + std::string(text) + "' gives no " + std::string(wanted));
    }
    return nullptr;
  }

 private:
  SceneObject& scope_;
};

struct PendingBind {
  Ref<Component> component;
  const TypeInfo* info;
  const json::Json* fields;
  Ref<SceneObject> scope;
  std::string where;
};

class Builder {
 public:
  Builder(SceneWorld& world, std::string_view name) : world_(world), name_(name) {}

  // Every nested prefab can be loaded and none nests itself.
  bool Check(const PrefabDescription& d, std::vector<std::string>& stack) {
    if (stack.size() > kMaxNesting) {
      Debug::LogError("Prefab '" + name_ + "': prefabs nest deeper than " + std::to_string(kMaxNesting) + " levels");
      return false;
    }
    return CheckNode(d.root, d, stack);
  }

  SceneObject& Build(const PrefabDescription& d, Transform* parent) { return BuildTree(d, parent); }

  void BindAll() {
    const auto pending = std::move(pending_);
    for (const PendingBind& p : pending) {
      if (!p.component || !p.scope || !p.info->fromObject) continue;
      void* self = p.info->fromObject(p.component.Get());
      if (!self) continue;
      PrefabBinder binder(p.where, *p.scope);
      BindRegisteredFields(*p.info, self, *p.fields, binder);
    }
  }

 private:
  bool CheckNode(const PrefabNode& n, const PrefabDescription& d, std::vector<std::string>& stack) {
    if (n.IsNested()) {
      if (std::find(stack.begin(), stack.end(), n.prefab) != stack.end() || n.prefab == d.name) {
        Debug::LogError("Prefab '" + name_ + "': prefab '" + n.prefab + "' nests itself");
        return false;
      }
      const Ref<Prefab> nested = AssetStore::Current().Load<Prefab>(n.prefab);
      if (!nested) {
        Debug::LogError("Prefab '" + name_ + "': nested prefab '" + n.prefab + "' is missing");
        return false;
      }
      stack.push_back(n.prefab);
      const bool ok = Check(nested->Description(), stack);
      stack.pop_back();
      return ok;
    }
    for (const auto& c : n.children)
      if (!CheckNode(c, d, stack)) return false;
    return true;
  }

  std::string Where(const PrefabDescription& d, const std::string& path, std::string_view type) const {
    std::string w = "Prefab '" + d.name + "': " + (path.empty() ? std::string("(root)") : path);
    if (!type.empty()) w += " " + std::string(type);
    return w;
  }

  SceneObject& BuildTree(const PrefabDescription& d, Transform* parent) {
    SceneObject* scopeRoot = nullptr;
    return BuildNode(d.root, d, parent, "", scopeRoot);
  }

  static std::string ChildPath(const std::string& parentPath, const std::string& name) {
    return parentPath.empty() ? name : parentPath + "/" + name;
  }

  void ApplyPlacement(SceneObject& o, const PrefabNode& n, const PrefabDescription& d, const std::string& path) {
    if (n.layer) o.SetLayer(*n.layer);
    if (n.layerName) {
      if (const auto layer = LayerNames::Find(*n.layerName)) {
        o.SetLayer(*layer);
      } else {
        Debug::LogError(Where(d, path, "") + ": unknown layer '" + *n.layerName + "'");
      }
    }
    if (n.transform) {
      Transform& t = o.GetTransform();
      if (n.transform->localPosition) t.SetLocalPosition(*n.transform->localPosition);
      if (n.transform->localEuler) t.SetLocalEulerAngles(*n.transform->localEuler);
      if (n.transform->localScale) t.SetLocalScale(*n.transform->localScale);
    }
    if (n.IsUi()) {
      const TypeInfo* rect = TypeRegistry::Instance().Find(kRectType);
      Component* target = nullptr;
      if (rect && rect->fromObject) {
        for (const Ref<Component>& c : o.Components())
          if (rect->fromObject(c.Get())) target = c.Get();
        if (!target && rect->create) target = &o.AddComponentInstance(rect->create());
      }
      if (target) {
        pending_.push_back({Ref<Component>(target), rect, &n.rect, Ref<SceneObject>(&o), Where(d, path, kRectType)});
      } else if (!n.rect.empty() && !rectWarned_) {
        rectWarned_ = true;
        Debug::LogWarning(Where(d, path, "") + ": no RectTransform component is registered; rect values are not applied");
      }
    }
  }

  SceneObject& BuildNode(const PrefabNode& n, const PrefabDescription& d, Transform* parent, const std::string& path,
                         SceneObject*& scopeRoot) {
    if (n.IsNested()) {
      const Ref<Prefab> nested = AssetStore::Current().Load<Prefab>(n.prefab);  // checked before building
      SceneObject& o = BuildTree(nested->Description(), parent);
      if (!n.name.empty()) o.SetName(n.name);
      ApplyPlacement(o, n, d, ChildPath(path, o.Name()));
      if (n.active) o.SetActive(*n.active);
      return o;
    }
    SceneObject& o = world_.CreateObject(n.name, parent, n.IsUi());
    if (!scopeRoot) scopeRoot = &o;
    const std::string here = scopeRoot == &o ? std::string() : path;
    ApplyPlacement(o, n, d, here);
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const PrefabComponentData& c : n.components) {
      const TypeInfo* info = registry.Find(c.type);
      if (!info || info->kind != TypeKind::Component || !info->create) {
        Debug::LogError(Where(d, here, "") + ": component type '" + c.type + "' is not registered and is left out");
        continue;
      }
      Component& added = o.AddComponentInstance(info->create());
      if (c.fields.is_object() && !c.fields.empty())
        pending_.push_back({Ref<Component>(&added), info, &c.fields, Ref<SceneObject>(scopeRoot), Where(d, here, c.type)});
    }
    for (const PrefabNode& child : n.children) {
      SceneObject* childScope = scopeRoot;
      BuildNode(child, d, &o.GetTransform(), ChildPath(here, child.name), childScope);
    }
    if (n.active && !*n.active) o.SetActive(false);
    return o;
  }

  SceneWorld& world_;
  std::string name_;
  std::vector<PendingBind> pending_;
  bool rectWarned_ = false;
};

}  // namespace

Ref<SceneObject> Instantiate(const Prefab& prefab, Ref<Transform> parent, bool keepWorld) {
  SceneWorld* world = SceneWorld::Current();
  if (!world) {
    Debug::LogError("Instantiate needs a running engine");
    return {};
  }
  const PrefabDescription& d = prefab.Description();
  Transform* p = parent.Get();
  if (parent.IsSet() && !p) {
    Debug::LogError("Instantiate '" + d.name + "': the parent is destroyed");
    return {};
  }
  Builder builder(*world, d.name);
  std::vector<std::string> stack{d.name};
  if (!builder.Check(d, stack)) return {};
  world->BeginBuild();
  SceneObject* root = nullptr;
  try {
    root = &builder.Build(d, p);
    root->SetName(root->Name() + "(Clone)");
    if (p && keepWorld) {
      Transform& t = root->GetTransform();
      const Vector3 position = t.LocalPosition();
      const Quaternion rotation = t.LocalRotation();
      t.SetPosition(position);
      t.SetRotation(rotation);
    }
    builder.BindAll();
  } catch (...) {
    world->EndBuild();
    throw;
  }
  Ref<SceneObject> result(root);
  world->EndBuild();
  return result;
}

}  // namespace engine
