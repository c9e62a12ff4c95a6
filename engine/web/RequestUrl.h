#pragma once
// Which addresses a request may fetch: absolute http, https and file URLs as libcurl parses them.

#include <optional>
#include <string>
#include <string_view>

namespace engine::web {

struct RequestUrl {
  // Why the address cannot be fetched; none when it can.
  static std::optional<std::string> Problem(std::string_view url);
};

}  // namespace engine::web
