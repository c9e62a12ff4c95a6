#pragma once

// The fixed-point math library.
#include "fixedpoint/ArgumentOutOfRangeError.h"
#include "fixedpoint/Decimal.h"
#include "fixedpoint/DivideByZeroError.h"
#include "fixedpoint/FixedPoint64.h"
#include "fixedpoint/FixedPointMath.h"
