#pragma once
// Tweens of UI elements (duration last). Like the transform tweens, each has the tweened
// component as its target (kill by target: the rectangle, the image, the graphic or the group)
// and ends quietly once that component or its object is dead or pending destroy. The start value
// is read when the tween starts playing; Relative adds the given end to it.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

// The anchored position, or one axis of it (the other axis is left as it is at each write).
Tween AnchorPos(ui::RectTransform& rect, Vector2 end, float d);
Tween AnchorPosX(ui::RectTransform& rect, float x, float d);
Tween AnchorPosY(ui::RectTransform& rect, float y, float d);
Tween SizeDelta(ui::RectTransform& rect, Vector2 end, float d);

// The image's fill amount (the image keeps it in [0, 1], so an overshooting ease is clipped).
Tween FillAmount(ui::Image& image, float end, float d);

// The colour's alpha only: the red, green and blue a caller sets meanwhile stay.
Tween Fade(ui::Graphic& graphic, float alpha, float d);
// The whole colour, alpha included.
Tween Colour(ui::Graphic& graphic, Color end, float d);
// The group's alpha.
Tween Fade(ui::CanvasGroup& group, float alpha, float d);

}  // namespace engine::tween
