#include "baselib/kits/TextKit.h"

#include <optional>

#include "baselib/kits/Utf8.h"

namespace Com::Qarn::AppBase {
namespace {

constexpr std::string_view kNbsp = "\u00A0";

// White space as the pattern's \s counts it: the ASCII controls, U+0085 and the separators.
bool IsWhiteSpace(char32_t cp) {
  switch (cp) {
    case U'\t': case U'\n': case U'\v': case U'\f': case U'\r': case U' ':
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200A;
  }
}

// Length of a match of the link tag pattern starting at pos, if any.
std::optional<std::size_t> MatchHref(std::string_view s, std::size_t pos) {
  std::size_t i = pos;
  if (s.substr(i, 2) != "<a") return std::nullopt;
  i += 2;
  if (s.substr(i, 1) == " ") {
    i += 1;
  } else if (s.substr(i, kNbsp.size()) == kNbsp) {
    i += kNbsp.size();
  } else {
    return std::nullopt;
  }
  if (s.substr(i, 5) != "href=") return std::nullopt;
  i += 5;
  std::size_t valueStart = i;
  while (i < s.size()) {
    std::size_t len = 0;
    char32_t cp = Utf8::Decode(s, i, len);
    if (cp == U'>' || IsWhiteSpace(cp)) break;
    i += len;
  }
  if (i == valueStart || i >= s.size() || s[i] != '>') return std::nullopt;
  ++i;
  std::size_t close = s.find("</a>", i);
  if (close == std::string_view::npos) return std::nullopt;
  return close + 4 - pos;
}

}  // namespace

std::string TextKit::ReplaceToNBSP(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ') {
      out += kNbsp;
    } else {
      out += c;
    }
  }
  return out;
}

std::string TextKit::ReplaceHrefToNBSP(std::string_view text) {
  std::string spaced = ReplaceToNBSP(text);
  std::string_view s = spaced;
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    if (auto len = s[pos] == '<' ? MatchHref(s, pos) : std::nullopt) {
      std::string_view match = s.substr(pos, *len);
      for (std::size_t i = 0; i < match.size();) {
        if (match.substr(i, kNbsp.size()) == kNbsp) {
          out += ' ';
          i += kNbsp.size();
        } else {
          out += match[i++];
        }
      }
      pos += *len;
    } else {
      out += s[pos++];
    }
  }
  return out;
}

}  // namespace Com::Qarn::AppBase
