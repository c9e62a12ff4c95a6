#pragma once

#include "fixedpoint/FixedPointVector3.h"

namespace Drayfen::Math::FixedPoint {

// A plain record of a position and a size; no operation reads it.
class FixedPointBound {
 public:
  FixedPointVector3 position;
  FixedPointVector3 size;
};

}  // namespace Drayfen::Math::FixedPoint
