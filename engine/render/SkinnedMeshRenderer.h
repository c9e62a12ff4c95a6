#pragma once
// Draws a mesh deformed by a bone hierarchy.

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  Ref<Transform> RootBone() const { return rootBone_; }
  void SetRootBone(Ref<Transform> bone) { rootBone_ = std::move(bone); }

 private:
  friend void RegisterRenderTypes(TypeRegistry& registry);

  Ref<Transform> rootBone_;
};

}  // namespace engine
