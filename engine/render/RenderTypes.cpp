/*
 * Describes the render types to the type registry. Each component gives a text name and a callback
 * that states its base and ties field names to member pointers; Bounds and the wrap mode enum are
 * registered alongside them. Renderer comes before the components that name it as their base, and
 * these list just the fields they add.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/GpuAnimationPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Struct<Bounds>("Bounds", [](TypeBuilder<Bounds>& t) {
    t.Field("center", &Bounds::center);
    t.Field("extents", &Bounds::extents);
  });
  // Each enumerator is paired with its text by hand, so a new one needs an entry here to be
  // registered.
  registry.Enum<TextureWrapMode>("TextureWrapMode",
                                 {{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}});
  registry.Component<Renderer>("Renderer", [](TypeBuilder<Renderer>& t) {
    t.Base<Component>();
    t.Field("enabled", &Renderer::enabled_);
    // The registered name is the text, not the member's name: slots_ is known as
    // "sharedMaterials", and renaming the member leaves the text alone.
    t.Field("sharedMaterials", &Renderer::slots_);
    t.Field("bounds", &Renderer::bounds_);
  });
  // Adds no fields of its own, so the base is all it states.
  registry.Component<MeshRenderer>("MeshRenderer", [](TypeBuilder<MeshRenderer>& t) { t.Base<Renderer>(); });
  registry.Component<SkinnedMeshRenderer>("SkinnedMeshRenderer", [](TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Base<Renderer>();
    t.Field("rootBone", &SkinnedMeshRenderer::rootBone_);
  });
  registry.Component<SpriteRenderer>("SpriteRenderer", [](TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite_);
    t.Field("color", &SpriteRenderer::color_);
    t.Field("flipX", &SpriteRenderer::flipX_);
    t.Field("flipY", &SpriteRenderer::flipY_);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder_);
  });
  registry.Component<TrailRenderer>("TrailRenderer", [](TypeBuilder<TrailRenderer>& t) {
    t.Base<Renderer>();
    t.Field("time", &TrailRenderer::time_);
    t.Field("startWidth", &TrailRenderer::startWidth_);
    t.Field("endWidth", &TrailRenderer::endWidth_);
    t.Field("emitting", &TrailRenderer::emitting_);
  });
  // Based on Component, not Renderer, so this registration brings in no materials, bounds or
  // enabled field.
  registry.Component<TextMesh>("TextMesh", [](TypeBuilder<TextMesh>& t) {
    t.Base<Component>();
    t.Field("text", &TextMesh::text_);
    t.Field("font", &TextMesh::font_);
    t.Field("fontSize", &TextMesh::fontSize_);
    t.Field("characterSize", &TextMesh::characterSize_);
    t.Field("color", &TextMesh::color_);
  });
  // No fields are bound, so the list of played names is not registered.
  registry.Component<GpuAnimationPlayer>("GpuAnimationPlayer",
                                         [](TypeBuilder<GpuAnimationPlayer>& t) { t.Base<Component>(); });
}

}  // namespace engine
