#pragma once
// Canonical text of an absolute URI (RFC 3986 syntax- and scheme-based normalisation): scheme and
// host in lower case, percent-encodings with upper-case digits, encoded unreserved characters
// decoded, characters a URI may not hold (spaces, non-ASCII bytes of the UTF-8 text, ...)
// percent-encoded, dot segments removed, default ports dropped and an empty http(s) path made "/".

#include <optional>
#include <string>
#include <string_view>

namespace Com::Qarn::AppBase {

class UriKit {
 public:
  // The canonical absolute text, or nothing when the text is not an absolute URI.
  static std::optional<std::string> CanonicalAbsolute(std::string_view text);
  // RFC 3986 5.2.4.
  static std::string RemoveDotSegments(std::string_view path);
};

}  // namespace Com::Qarn::AppBase
