/*
 * Fixes the listener interface to textures, a type distinct from the sprite listener.
 */
#pragma once

#include "baselib/webimage2/IWebImageLoading.h"
#include "engine/render/Texture.h"

namespace Com::Qarn::WebImage2 {

class IWebTexture2DLoading : public IWebImageLoading<engine::Texture> {};

}  // namespace Com::Qarn::WebImage2
