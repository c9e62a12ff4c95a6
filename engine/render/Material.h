#pragma once
// A material: a shader name and named properties (numbers, colours, vectors, textures).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/json/Json.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

class Material final : public Object {
 public:
  using Property = std::variant<float, Color, Vector4, Ref<Texture>>;

  explicit Material(std::string name, std::string shader = "Standard");
  // A copy with the same shader and properties (renderers copy their material on first access).
  std::unique_ptr<Material> Clone() const;

  const std::string& Shader() const { return shader_; }
  bool HasProperty(std::string_view name) const { return properties_.find(name) != properties_.end(); }
  const std::map<std::string, Property, std::less<>>& Properties() const { return properties_; }

  // Getters give the fallback when the property is missing or of another kind.
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  Color GetColor(std::string_view name, Color fallback = Color::White()) const;
  Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
  Ref<Texture> GetTexture(std::string_view name) const;
  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetColor(std::string_view name, const Color& value) { Set(name, value); }
  void SetVector(std::string_view name, const Vector4& value) { Set(name, value); }
  void SetTexture(std::string_view name, Ref<Texture> value) { Set(name, std::move(value)); }

  // The main colour ("_Color", white when unset) and main texture ("_MainTex").
  Color MainColor() const { return GetColor("_Color"); }
  void SetMainColor(const Color& color) { SetColor("_Color", color); }
  Ref<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Ref<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  // From a manifest entry {"type": "Material", "name", "shader", "properties": {"_Color": "#FF0000",
  // "_Glossiness": 0.5, "_Offset": [x, y, z, w], "_MainTex": {"asset": "address"}}}. A bad
  // property is logged and left out; `textures(address)` gives the texture an entry names.
  template <class LoadTexture>
  static std::unique_ptr<Material> FromData(const json::Json& entry, std::string_view address, LoadTexture textures);

 private:
  void Set(std::string_view name, Property value);
  // The material without its properties; none (logged) when the entry is malformed.
  static std::unique_ptr<Material> Begin(const json::Json& entry, std::string_view address);
  // Sets a plain property from data; false when the value names a texture (left to the caller).
  bool SetFromData(const std::string& name, const json::Json& value);

  std::string shader_;
  std::map<std::string, Property, std::less<>> properties_;
};

template <class LoadTexture>
std::unique_ptr<Material> Material::FromData(const json::Json& entry, std::string_view address, LoadTexture textures) {
  auto material = Begin(entry, address);
  if (!material) return material;
  const auto properties = entry.find("properties");
  if (properties == entry.end()) return material;
  for (const auto& [name, value] : properties->items()) {
    if (material->SetFromData(name, value)) continue;
    material->SetTexture(name, textures(value["asset"].template get<std::string>()));
  }
  return material;
}

}  // namespace engine
