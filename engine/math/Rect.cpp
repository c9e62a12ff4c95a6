#include "engine/math/Rect.h"

#include "engine/math/FloatText.h"

namespace engine {

std::string Rect::ToString() const {
  return "(x:" + FixedText(x, 2) + ", y:" + FixedText(y, 2) + ", width:" + FixedText(width, 2) +
         ", height:" + FixedText(height, 2) + ")";
}

}  // namespace engine
