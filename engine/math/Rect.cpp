/*
 * Formats the stored fields as text, so a negative size shows unchanged.
 */
#include "engine/math/Rect.h"

#include "engine/log/Format.h"

namespace engine {

std::string Rect::ToString() const {
  return Format("(x:{0:f2}, y:{1:f2}, width:{2:f2}, height:{3:f2})", x, y, width, height);
}

}  // namespace engine
