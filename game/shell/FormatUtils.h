#pragma once
// Parsers of the short texts found in configuration data.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

class FormatUtils {
 public:
  // Id to count, in the order of the text; each id occurs once.
  using RewardMap = std::vector<std::pair<int, int>>;

  // "id:count,id:count". A piece that is not one pair logs an error and ends the parse with the
  // pairs read so far. A part that is not an integer, or an id given twice, throws
  // std::invalid_argument (no map).
  static RewardMap ParseRewards(std::string_view rewardStr);

  // Integers separated by ",". A piece that is not an integer logs an error and ends the list.
  static std::vector<int> StringToList(std::string_view str);

  // Three numbers separated by ",", every "(" and ")" ignored; the zero vector unless the text
  // splits into exactly three parts that all read as floats.
  static engine::Vector3 ParseVector3FromString(std::string_view vectorString);

  // Words separated by " ", a number last: that number, 0 when the last word is not one.
  static int ParseTaskTotal(std::string_view str);

  // A 32-bit integer: white space around, an optional sign, decimal digits; none otherwise.
  static std::optional<int> TryParseInt(std::string_view text);
  // The pieces between separators, empty ones included ("a;;b" gives three).
  static std::vector<std::string_view> Split(std::string_view text, char separator);
};
