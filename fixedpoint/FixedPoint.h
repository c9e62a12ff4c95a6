#pragma once

// The fixed-point math library.
#include "fixedpoint/ArgumentOutOfRangeError.h"
#include "fixedpoint/Decimal.h"
#include "fixedpoint/DivideByZeroError.h"
#include "fixedpoint/FixedPoint64.h"
#include "fixedpoint/FixedPointMath.h"
#include "fixedpoint/Bounds.h"
#include "fixedpoint/FixedPointBound.h"
#include "fixedpoint/FixedPointMatrix.h"
#include "fixedpoint/FixedPointQuaternion.h"
#include "fixedpoint/FixedPointVector2.h"
#include "fixedpoint/FixedPointVector3.h"
