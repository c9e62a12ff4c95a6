#pragma once
// JSON on nlohmann's ordered json: field order kept, a depth limit on reading, compact and
// indented writers, and floats stored by their shortest text.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::json {

using Json = nlohmann::ordered_json;

// Malformed or too deeply nested input.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kDefaultMaxDepth = 64;

// Parses `text`; throws json::Error on malformed input or nesting deeper than `maxDepth`.
Json Parse(std::string_view text, int maxDepth = kDefaultMaxDepth);

// No white space; UTF-8 kept as is, invalid UTF-8 replaced by U+FFFD.
std::string WriteCompact(const Json& value);
// The indented form (two spaces).
std::string WriteIndented(const Json& value);

// The float's shortest round-trip text as a double: FromFloat(0.1f) writes "0.1".
Json FromFloat(float value);

// Nesting depth of arrays and objects in `text` (strings skipped); 0 for a scalar.
int NestingDepth(std::string_view text);

}  // namespace engine::json
