/*
 * Keeps a renderer's material slots and decides when a slot gets a private copy. own_ runs
 * parallel to slots_ and marks the slots that already hold this renderer's own material.
 * Material() and Materials() go through Own(), which copies on first access and overwrites the
 * slot, so SharedMaterial() returns the copy from then on.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <utility>

#include "engine/physics/BoxShape.h"
#include "engine/scene/Transform.h"

namespace engine {

Renderer::~Renderer() = default;

Bounds Renderer::WorldBounds() const {
  return BoxShape::WorldBounds(GetTransform(), bounds_.center, bounds_.Size());
}

void Renderer::Resize(std::size_t size) {
  slots_.resize(size);
  own_.resize(size, false);
}

void Renderer::SetSharedMaterials(std::vector<Ref<engine::Material>> materials) {
  slots_ = std::move(materials);
  own_.assign(slots_.size(), false);
}

Ref<engine::Material> Renderer::SharedMaterial() const {
  return slots_.empty() ? Ref<engine::Material>() : slots_.front();
}

void Renderer::SetSharedMaterial(Ref<engine::Material> material) {
  Resize(std::max<std::size_t>(slots_.size(), 1));  // also when the slots were bound from data
  slots_[0] = std::move(material);
  own_[0] = false;
}

Ref<engine::Material> Renderer::Own(std::size_t slot) {
  if (own_.size() != slots_.size()) own_.resize(slots_.size(), false);  // slots bound from data
  const engine::Material* shared = slots_[slot].Get();
  if (!shared) return {};
  if (own_[slot]) return slots_[slot];
  // A copy assigned to another renderer as shared is copied again there: "Steel" becomes "Steel
  // (Instance)", then "Steel (Instance) (Instance)".
  auto copy = std::make_unique<engine::Material>(shared->Name() + " (Instance)");
  copy->shader = shared->shader;
  copy->floats = shared->floats;
  copy->colors = shared->colors;
  copy->vectors = shared->vectors;
  copy->textures = shared->textures;
  slots_[slot] = Ref<engine::Material>(copy.get());
  own_[slot] = true;
  // copies_ keeps the copy even after the slot is reassigned, so refs handed out earlier keep
  // their target.
  copies_.push_back(std::move(copy));
  return slots_[slot];
}

Ref<engine::Material> Renderer::Material() {
  return slots_.empty() ? Ref<engine::Material>() : Own(0);
}

void Renderer::SetMaterial(Ref<engine::Material> material) {
  Resize(std::max<std::size_t>(slots_.size(), 1));  // also when the slots were bound from data
  slots_[0] = std::move(material);
  own_[0] = true;
}

std::vector<Ref<engine::Material>> Renderer::Materials() {
  std::vector<Ref<engine::Material>> materials;
  materials.reserve(slots_.size());
  // Own() works per slot, so two slots sharing one material end up with two separate copies.
  for (std::size_t i = 0; i < slots_.size(); ++i) materials.push_back(Own(i));
  return materials;
}

void Renderer::SetMaterials(std::vector<Ref<engine::Material>> materials) {
  slots_ = std::move(materials);
  own_.assign(slots_.size(), true);
}

}  // namespace engine
