/*
 * Copies the text to the output piece by piece, swapping each place whose name is found for its
 * value. An unclosed "{[" ends the search and the rest is copied unchanged.
 */
#include "engine/l10n/FillParameters.h"

namespace engine::l10n {

std::string FillParameters(std::string_view text, const ParameterValues& values) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find("{[", i);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find("]}", open + 2);
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(open + 2, close - open - 2);
    // A nearer "{[" inside the place starts the real place ("{[a{[b]}": "b").
    const std::size_t inner = name.rfind("{[");
    // For "{[a{[b]}", open is 0, close 6 and inner 1, so start is 3: "{[a" is copied as text and
    // the key is "b".
    const std::size_t start = inner == std::string_view::npos ? open : open + 2 + inner;
    const std::string_view key = text.substr(start + 2, close - start - 2);
    out.append(text.substr(i, start - i));
    if (auto it = values.find(key); it != values.end()) {
      out.append(it->second);
    } else {
      out.append(text.substr(start, close + 2 - start));
    }
    i = close + 2;
  }
  out.append(text.substr(i));
  return out;
}

}  // namespace engine::l10n
