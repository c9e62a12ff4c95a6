#include "engine/render/Material.h"

#include "engine/core/FieldBind.h"
#include "engine/log/Debug.h"

namespace engine {

Material::Material(std::string name, std::string shader) : shader_(std::move(shader)) { SetName(std::move(name)); }

std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>(Name(), shader_);
  copy->properties_ = properties_;
  return copy;
}

void Material::Set(std::string_view name, Property value) { properties_.insert_or_assign(std::string(name), std::move(value)); }

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = properties_.find(name);
  if (it == properties_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  auto it = properties_.find(name);
  if (it == properties_.end()) return fallback;
  const Color* v = std::get_if<Color>(&it->second);
  return v ? *v : fallback;
}

Vector4 Material::GetVector(std::string_view name, Vector4 fallback) const {
  auto it = properties_.find(name);
  if (it == properties_.end()) return fallback;
  const Vector4* v = std::get_if<Vector4>(&it->second);
  return v ? *v : fallback;
}

Ref<Texture> Material::GetTexture(std::string_view name) const {
  auto it = properties_.find(name);
  if (it == properties_.end()) return {};
  const Ref<Texture>* v = std::get_if<Ref<Texture>>(&it->second);
  return v ? *v : Ref<Texture>();
}

std::unique_ptr<Material> Material::Begin(const json::Json& entry, std::string_view address) {
  std::string shader = "Standard";
  if (entry.contains("shader")) {
    if (!entry["shader"].is_string()) {
      Debug::LogError("Material '" + std::string(address) + "': \"shader\" must be a text");
      return nullptr;
    }
    shader = entry["shader"].get<std::string>();
  }
  if (entry.contains("properties") && !entry["properties"].is_object()) {
    Debug::LogError("Material '" + std::string(address) + "': \"properties\" must be an object");
    return nullptr;
  }
  return std::make_unique<Material>(std::string(address), std::move(shader));
}

bool Material::SetFromData(const std::string& name, const json::Json& value) {
  DataFieldBinder binder("Material '" + Name() + "'.properties." + name);
  if (value.is_object() && value.size() == 1 && value.contains("asset") && value["asset"].is_string()) return false;
  if (value.is_number()) {
    float f = 0;
    if (FieldBind<float>::Bind(f, value, binder)) SetFloat(name, f);
  } else if (value.is_string()) {
    Color c;
    if (FieldBind<Color>::Bind(c, value, binder)) SetColor(name, c);
  } else if (value.is_array() && value.size() == 4) {
    Vector4 v;
    if (FieldBind<Vector4>::Bind(v, value, binder)) SetVector(name, v);
  } else {
    binder.Error("expected a number, \"#RRGGBB[AA]\", a list of 4 numbers or {\"asset\": \"texture\"}");
  }
  return true;
}

}  // namespace engine
