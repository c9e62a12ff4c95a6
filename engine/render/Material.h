/*
 * Holds a material as open data, with one table per kind of value, so a name can stand in several.
 * The transparent comparator allows lookups by string_view without building a string.
 */
#pragma once
// Material: named shader properties, plain data.

#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Object {
 public:
  Material() = default;
  explicit Material(std::string name) { SetName(std::move(name)); }

  std::string shader;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, Vector4, std::less<>> vectors;
  std::map<std::string, Ref<Texture>, std::less<>> textures;
};

}  // namespace engine
