/*
 * Fixes the listener interface to sprites under its own type, adding no members.
 */
#pragma once

#include "baselib/webimage2/IWebImageLoading.h"
#include "engine/render/Sprite.h"

namespace Com::Qarn::WebImage2 {

class IWebSpriteLoading : public IWebImageLoading<engine::Sprite> {};

}  // namespace Com::Qarn::WebImage2
