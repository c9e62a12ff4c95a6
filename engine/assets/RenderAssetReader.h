#pragma once
// Render data from asset files: textures (a manifest entry, or a PNG or JPEG file decoded),
// sprites and materials (manifest entries). Every fault is logged and gives none.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/json/Json.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

struct RenderAssetReader {
  // Largest width and height of a texture made from data.
  static constexpr int kMaxTextureSize = ImageDecoder::kMaxSize;

  // {"type": "Texture", "name", "width", "height", "wrapMode": "Repeat" | "Clamp"}; transparent
  // black pixels.
  static std::unique_ptr<Texture> ReadTexture(const json::Json& entry, std::string_view address);
  // A PNG or JPEG file, decoded into its pixels.
  static std::unique_ptr<Texture> ReadImageTexture(const std::filesystem::path& file, std::string_view address);
  // {"type": "Sprite", "name", "texture": "address", "rect": [x, y, w, h], "pivot": [x, y],
  //  "pixelsPerUnit": 100}; every key but "name" is optional, the rect defaults to the whole
  // texture. `texture` is the loaded texture the entry names (unset when it names none).
  static std::unique_ptr<Sprite> ReadSprite(const json::Json& entry, std::string_view address, Ref<Texture> texture);
  // {"type": "Material", "name", "shader", "properties": {"_Color": "#FF0000", "_Gloss": 0.5,
  //  "_Offset": [x, y, z, w], "_MainTex": {"asset": "texture"}}}; a bad property is logged and
  // left out.
  static std::unique_ptr<Material> ReadMaterial(const json::Json& entry, std::string_view address,
                                                const std::function<Ref<Texture>(const std::string&)>& textures);
};

}  // namespace engine
