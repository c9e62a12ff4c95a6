/*
 * Keeps a material's properties in one table of typed values and builds materials from JSON. Begin
 * checks the entry's outline and creates the material with its shader, but stores no properties.
 * SetFromData then takes one property at a time, picks its type from the JSON kind and logs values
 * it cannot use.
 */
#include "engine/render/Material.h"

#include <array>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/render/DataNumbers.h"

namespace engine {

Material::Material(std::string name, std::string shader) : shader_(std::move(shader)) {
  SetName(std::move(name));
}

std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>(Name(), shader_);
  copy->properties_ = properties_;
  return copy;
}

void Material::Set(std::string_view name, Property value) {
  // Replaces an earlier value even of another type: a name set as a float and then as a colour no
  // longer reads as a float.
  properties_.insert_or_assign(std::string(name), std::move(value));
}

float Material::GetFloat(std::string_view name, float fallback) const {
  const auto it = properties_.find(name);
  // An absent name and a value of another type both end as a null pointer and so give the
  // fallback.
  const float* value = it == properties_.end() ? nullptr : std::get_if<float>(&it->second);
  return value ? *value : fallback;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
  const auto it = properties_.find(name);
  const Color* value = it == properties_.end() ? nullptr : std::get_if<Color>(&it->second);
  return value ? *value : fallback;
}

Vector4 Material::GetVector(std::string_view name, Vector4 fallback) const {
  const auto it = properties_.find(name);
  const Vector4* value = it == properties_.end() ? nullptr : std::get_if<Vector4>(&it->second);
  return value ? *value : fallback;
}

Ref<Texture> Material::GetTexture(std::string_view name) const {
  const auto it = properties_.find(name);
  const Ref<Texture>* value = it == properties_.end() ? nullptr : std::get_if<Ref<Texture>>(&it->second);
  return value ? *value : Ref<Texture>();
}

std::unique_ptr<Material> Material::Begin(const json::Json& entry, std::string_view address) {
  const auto fault = [&](const char* what) {
    Debug::LogError("Material '" + std::string(address) + "': " + what);
    return std::unique_ptr<Material>();
  };
  if (!entry.is_object()) return fault("the entry must be an object");
  std::string shader = "Standard";
  if (const auto it = entry.find("shader"); it != entry.end()) {
    if (!it->is_string()) return fault("\"shader\" must be a text");
    shader = it->get<std::string>();
  }
  // Absent properties are fine; only a value that is not an object is refused.
  if (const auto it = entry.find("properties"); it != entry.end() && !it->is_object())
    return fault("\"properties\" must be an object");
  return std::make_unique<Material>(std::string(address), std::move(shader));
}

// False means the value is an object with "asset" as its single member, holding a text, and
// nothing was stored: the caller has to resolve it. Otherwise the result is true, even for a
// faulty value, which is logged and leaves the property as it was.
bool Material::SetFromData(const std::string& name, const json::Json& value) {
  if (value.is_object() && value.size() == 1 && value.contains("asset") && value["asset"].is_string()) return false;
  const auto fault = [&](const std::string& what) {
    Debug::LogError("Material '" + Name() + "'.properties." + name + ": " + what);
  };
  if (value.is_number()) {
    float number = 0.0f;
    // A number such as 1e39 is beyond ReadFloat's limit of 3.0e38, so it is logged and not stored.
    if (ReadFloat(value, number)) {
      SetFloat(name, number);
    } else {
      fault("the number is out of range");
    }
  } else if (value.is_string()) {
    if (const auto color = Color::FromHtml(value.get<std::string>())) {
      SetColor(name, *color);
    } else {
      fault("expected a colour \"#RRGGBB[AA]\"");
    }
  } else if (value.is_array() && value.size() == 4) {
    // A list of 3 numbers never gets here and meets the general message below; 4 entries with a
    // text among them fail here.
    std::array<float, 4> v{};
    if (ReadFloats(value, v)) {
      SetVector(name, Vector4(v[0], v[1], v[2], v[3]));
    } else {
      fault("expected 4 numbers");
    }
  } else {
    fault("expected a number, \"#RRGGBB[AA]\", a list of 4 numbers or {\"asset\": \"texture\"}");
  }
  return true;
}

}  // namespace engine
