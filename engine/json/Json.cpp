/*
 * Wraps parsing, writing and float conversion so that callers of Parse meet one exception type.
 * Parse measures nesting with a plain character scan before the library builds anything, then
 * turns the library's exceptions into Error.
 */
#include "engine/json/Json.h"

#include <charconv>
#include <cmath>

namespace engine::json {

int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        break;
      case ']':
      case '}':
        // Stray closers must not push the depth below zero and hide later nesting: "]][[" measures
        // 2, not 0.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

Json Parse(std::string_view text, int maxDepth) {
  if (NestingDepth(text) > maxDepth) throw Error("JSON nested deeper than " + std::to_string(maxDepth) + " levels");
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw Error(e.what());
  }
}

std::string WriteCompact(const Json& value) {
  // The replace handler matters because dump's default one throws on invalid UTF-8.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string WriteIndented(const Json& value) {
  return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

Json FromFloat(float value) {
  if (!std::isfinite(value)) return Json(nullptr);  // JSON has no NaN or infinity
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  // Widening 0.1f directly would give about 0.10000000149; going through the text "0.1" gives the
  // double nearest to 0.1.
  double d = 0;
  std::from_chars(buf, res.ptr, d);
  return Json(d);
}

}  // namespace engine::json
