/*
 * Holds what a sprite draw needs on top of the material slots and bounds of Renderer: the sprite,
 * a tint, two flips and a sorting order. The setters only store their values.
 */
#pragma once
// Draws a sprite in the world, tinted by a colour.

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  // Inside the class, Sprite and Color name these methods, so the types have to be written with
  // engine::.
  Ref<engine::Sprite> Sprite() const { return sprite_; }
  void SetSprite(Ref<engine::Sprite> sprite) { sprite_ = std::move(sprite); }
  const engine::Color& Color() const { return color_; }
  void SetColor(const engine::Color& color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  friend void RegisterRenderTypes(TypeRegistry& registry);

  Ref<engine::Sprite> sprite_;
  engine::Color color_ = engine::Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  int sortingOrder_ = 0;
};

}  // namespace engine
