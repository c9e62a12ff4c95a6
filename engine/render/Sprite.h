#pragma once
// A sprite: a rectangle of a texture with a pivot.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/json/Json.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite final : public Object {
 public:
  explicit Sprite(std::string name) { SetName(std::move(name)); }

  Ref<Texture> GetTexture() const { return texture_; }
  void SetTexture(Ref<Texture> texture) { texture_ = std::move(texture); }
  // In pixels of the texture.
  const Rect& GetRect() const { return rect_; }
  void SetRect(const Rect& rect) { rect_ = rect; }
  // Normalised within the rect; (0.5, 0.5) is the centre.
  const Vector2& Pivot() const { return pivot_; }
  void SetPivot(const Vector2& pivot) { pivot_ = pivot; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float pixelsPerUnit) { pixelsPerUnit_ = pixelsPerUnit; }

  // From a manifest entry {"type": "Sprite", "name", "texture": "address", "rect": [x, y, w, h],
  // "pivot": [x, y], "pixelsPerUnit": 100}; all but "name" optional, the rect defaulting to the
  // whole texture. `texture` is the texture the entry names (unset when none). A bad value is
  // logged and gives none.
  static std::unique_ptr<Sprite> FromData(const json::Json& entry, std::string_view address, Ref<Texture> texture);

 private:
  Ref<Texture> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
