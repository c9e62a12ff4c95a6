#pragma once
// A picture's address, scale and default sprite, as a record.

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

namespace Com::Qarn::WebImage2 {

struct WebImageData {
  std::string Url;
  engine::Vector2 Scale{1.0f, 1.0f};
  engine::Ref<engine::Sprite> DefaultImage;
};

}  // namespace Com::Qarn::WebImage2
