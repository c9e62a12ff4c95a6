#pragma once
// Helpers of the shipped-asset checks: an engine on the shipped data folder and the level scene
// made from its template the way the scene builder makes it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/test/TestEngine.h"

namespace assetcheck {

inline std::filesystem::path DataFolder() {
  return std::filesystem::path(HEX_SOURCE_DIR) / "data";
}
inline std::filesystem::path BundlesFolder() {
  return DataFolder() / "bundles";
}

inline engine::test::Options ShippedEngine() {
  engine::test::Options o;
  o.data = DataFolder();
  return o;
}

// Instantiates a scene template and makes each child of its root a root of the scene, in order
// (the emptied holder is destroyed); the names of the new roots. None when there is no template.
inline std::vector<std::string> LiftToSceneRoots(engine::test::TestEngine& te, std::string_view address) {
  std::vector<std::string> names;
  const engine::Ref<engine::SceneObject> holder = te.Instantiate(address);
  if (!holder) return names;
  engine::Transform& root = holder->GetTransform();
  std::vector<engine::Transform*> children;
  for (int i = 0; i < root.ChildCount(); ++i) children.push_back(&root.GetChild(i));
  for (engine::Transform* child : children) {
    child->SetParent({}, true);
    names.push_back(child->GetSceneObject().Name());
  }
  engine::DestroyImmediate(*holder);
  return names;
}

}  // namespace assetcheck
