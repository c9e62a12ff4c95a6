/*
 * Turns a pixel size into a canvas scale by blending the width and height ratios in log space,
 * with 1 as the fallback.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFactorFor(const Vector2& pixelSize) const {
  // Written as negated comparisons so that NaN is turned away as well.
  if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
  if (!(pixelSize.x > 0.0f) || !(pixelSize.y > 0.0f)) return 1.0f;
  const double m = std::isnan(match) ? 0.0 : std::clamp(static_cast<double>(match), 0.0, 1.0);
  // The ends are plain ratios (exact at the reference size).
  if (m == 0.0) return pixelSize.x / referenceResolution.x;
  if (m == 1.0) return pixelSize.y / referenceResolution.y;
  const double logWidth = std::log(static_cast<double>(pixelSize.x) / referenceResolution.x);
  const double logHeight = std::log(static_cast<double>(pixelSize.y) / referenceResolution.y);
  // The blend is geometric: a width ratio of 2 and a height ratio of 0.5 at match 0.5 give 1, not
  // the 1.25 of a plain average.
  const double scale = std::exp(logWidth + (logHeight - logWidth) * m);
  return std::isfinite(scale) && scale > 0.0 ? static_cast<float>(scale) : 1.0f;
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
  t.Base<Behaviour>();
  t.Field("referenceResolution", &CanvasScaler::referenceResolution);
  t.Field("match", &CanvasScaler::match);
}

}  // namespace engine::ui
