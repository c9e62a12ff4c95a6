#pragma once
// Renderer: base of the components that draw: an enabled switch, material slots and authored
// bounds. Material() gives the renderer its own copy of a slot's material, made on first access,
// so that changing it changes this renderer only; SharedMaterial() is the material as assigned.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

class Renderer : public Component {
 public:
  ~Renderer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // The slots as assigned (shared with other renderers).
  const std::vector<Ref<engine::Material>>& SharedMaterials() const { return slots_; }
  void SetSharedMaterials(std::vector<Ref<engine::Material>> materials);
  // Slot 0; unset without slots.
  Ref<engine::Material> SharedMaterial() const;
  void SetSharedMaterial(Ref<engine::Material> material);

  // Slot 0 as this renderer's own material: a copy of the shared one, made on first access and
  // kept; unset without a material.
  Ref<engine::Material> Material();
  // Puts `material` into slot 0 as this renderer's own (no copy is made of it).
  void SetMaterial(Ref<engine::Material> material);
  // Every slot as this renderer's own, copying the shared ones.
  std::vector<Ref<engine::Material>> Materials();
  void SetMaterials(std::vector<Ref<engine::Material>> materials);

  // The bounds as authored (the headless engine has no meshes to measure).
  const Bounds& GetBounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
  // The authored bounds, a box in the renderer's own space, as the world box around it.
  Bounds WorldBounds() const;

 protected:
  Renderer() = default;

 private:
  friend void RegisterRenderTypes(TypeRegistry& registry);

  Ref<engine::Material> Own(std::size_t slot);
  void Resize(std::size_t size);

  bool enabled_ = true;
  std::vector<Ref<engine::Material>> slots_;
  std::vector<bool> own_;  // the slot holds this renderer's own material
  std::vector<std::unique_ptr<engine::Material>> copies_;  // kept while the renderer lives
  Bounds bounds_;
};

}  // namespace engine
