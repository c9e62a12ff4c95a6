#pragma once
// A boxed argument or result of a static call into the host's Android classes: none, text,
// 32- or 64-bit integer, flag or bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::android {

using Bytes = std::vector<std::uint8_t>;
using Value = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, bool, Bytes>;

// "none", "\"text\"", "12", "12L", "true", "bytes[3]": for logs and recorded calls.
std::string Describe(const Value& value);
// "Class.method(arg, ...)".
std::string DescribeCall(std::string_view fqcn, std::string_view method, const std::vector<Value>& args);

}  // namespace engine::android
