/*
 * Peels decimal digits off the coefficient, lowest first, then puts in the point and the sign.
 */
#include "fixedpoint/Decimal.h"

#include <algorithm>

namespace Drayfen::Math::FixedPoint {

std::string Decimal::ToString() const {
  UInt128 c = coefficient_;
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + c.DivModSmall(10)));
  } while (!c.IsZero());
  while (static_cast<int>(digits.size()) <= scale_) digits.push_back('0');
  // Coefficient 5 with scale 2 has been padded to "500" here and ends as "0.05".
  std::reverse(digits.begin(), digits.end());
  if (scale_ > 0) digits.insert(digits.size() - static_cast<std::size_t>(scale_), 1, '.');
  if (negative_) digits.insert(digits.begin(), '-');
  return digits;
}

}  // namespace Drayfen::Math::FixedPoint
