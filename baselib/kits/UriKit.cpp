/*
 * Rewrites an absolute URI into one canonical spelling, or returns no value when the text breaks
 * the syntax it checks. CanonicalAbsolute cuts the text into scheme, fragment, query, authority
 * and path, then joins the cleaned parts in their written order. Normalize settles
 * percent-encoding and letter case for a part, with Allowed deciding which characters may stand
 * bare there, and RemoveDotSegments resolves "." and ".." in the path. The functions keep no state
 * between calls.
 */
#include "baselib/kits/UriKit.h"

#include <cstdint>

namespace Com::Qarn::AppBase {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Needs a character that IsHex accepts. Setting bit 0x20 folds upper case into lower case, so 'B'
// and 'b' both give 11.
int HexValue(char c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }
bool IsUnreserved(char c) { return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool IsSubDelim(char c) {
  switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
      return true;
    default:
      return false;
  }
}
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c; }

enum class Section { UserInfo, Host, Path, Query };

// '%' is allowed in no section, which makes Normalize encode a stray one. The host takes no ':'
// because the port has been split off before.
bool Allowed(char c, Section part) {
  if (IsUnreserved(c) || IsSubDelim(c)) return true;
  switch (part) {
    case Section::UserInfo: return c == ':';
    case Section::Host: return false;
    case Section::Path: return c == ':' || c == '@' || c == '/';
    case Section::Query: return c == ':' || c == '@' || c == '/' || c == '?';
  }
  return false;
}

// The byte has to be unsigned: a negative char would shift to a negative index into the digit
// table.
void AppendEncoded(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// Percent-encoding normalisation of one component.
std::string Normalize(std::string_view s, Section part, bool lower) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // A '%' without two hexadecimal digits after it is treated as plain text and becomes "%25".
    // That form is a valid escape, so normalising the result again changes nothing.
    if (c == '%' && i + 2 < s.size() && IsHex(s[i + 1]) && IsHex(s[i + 2])) {
      auto byte = static_cast<unsigned char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      // Escapes of unreserved characters are decoded, as in "%7e" to "~". Others stay encoded with
      // upper-case digits, so "%2f" becomes "%2F"; decoding it would add a path separator.
      if (IsUnreserved(static_cast<char>(byte))) {
        out += lower ? Lower(static_cast<char>(byte)) : static_cast<char>(byte);
      } else {
        AppendEncoded(out, byte);
      }
      i += 2;
    } else if (Allowed(c, part)) {
      out += lower ? Lower(c) : c;
    } else {
      // Reached byte by byte, so a character outside ASCII becomes one escape per UTF-8 byte.
      AppendEncoded(out, static_cast<unsigned char>(c));
    }
  }
  return out;
}

// The scheme must already be in lower case. The -1 for other schemes cannot equal a parsed port,
// so their ports are kept, and it also tells the path step that the scheme is not in this list.
int DefaultPort(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return -1;
}

bool NeedsHost(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" || scheme == "ftp";
}

// The unsigned cast keeps UTF-8 bytes from 0x80 up from counting as controls where char is signed.
bool IsSpaceOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

// Takes the input from the front, moving one segment at a time to the output. For "/a/b/../c" the
// output grows to "/a/b", "/.." takes "/b" off again, and "/c" gives "/a/c". Empty segments are
// kept.
std::string UriKit::RemoveDotSegments(std::string_view path) {
  std::string in(path);
  std::string out;
  while (!in.empty()) {
    if (in.rfind("../", 0) == 0) {
      in.erase(0, 3);
    } else if (in.rfind("./", 0) == 0) {
      in.erase(0, 2);
    } else if (in.rfind("/./", 0) == 0) {
      in.erase(0, 2);
    } else if (in == "/.") {
      in = "/";
    } else if (in.rfind("/../", 0) == 0 || in == "/..") {
      in = in == "/.." ? "/" : in.substr(3);
      // Removes the last output segment together with its slash. At the root there is nothing to
      // remove, so "/../a" simply gives "/a".
      auto slash = out.rfind('/');
      out.erase(slash == std::string::npos ? 0 : slash);
    } else if (in == "." || in == "..") {
      in.clear();
    } else {
      // The search skips a leading slash so that it stays with its segment; the next slash is left
      // to start the following round.
      std::size_t next = in.find('/', in[0] == '/' ? 1 : 0);
      out += in.substr(0, next);
      in.erase(0, next == std::string::npos ? in.size() : next);
    }
  }
  return out;
}

std::optional<std::string> UriKit::CanonicalAbsolute(std::string_view text) {
  while (!text.empty() && IsSpaceOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpaceOrControl(text.back())) text.remove_suffix(1);

  // scheme ":" hier-part [ "?" query ] [ "#" fragment ]
  std::size_t colon = text.find(':');
  // An empty text has no colon, so it returns before text[0] is read.
  if (colon == std::string_view::npos || colon == 0 || !IsAlpha(text[0])) return std::nullopt;
  std::string scheme;
  for (char c : text.substr(0, colon)) {
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    // Lower case is needed further on, as DefaultPort and NeedsHost compare with lower-case names.
    scheme += Lower(c);
  }
  std::string_view rest = text.substr(colon + 1);

  std::optional<std::string_view> fragment;
  // The fragment is cut off before the query, because a '?' after '#' belongs to the fragment.
  // Both are optional values, so an empty query, as in "x:a?", keeps its "?" in the result.
  if (auto hash = rest.find('#'); hash != std::string_view::npos) {
    fragment = rest.substr(hash + 1);
    rest = rest.substr(0, hash);
  }
  std::optional<std::string_view> query;
  if (auto q = rest.find('?'); q != std::string_view::npos) {
    query = rest.substr(q + 1);
    rest = rest.substr(0, q);
  }

  std::string out = scheme + ":";
  bool hasAuthority = rest.substr(0, 2) == "//";
  if (hasAuthority) {
    rest.remove_prefix(2);
    // The authority runs to the first slash, which stays at the front of the path.
    std::size_t end = rest.find('/');
    std::string_view authority = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);

    std::string userInfo;
    // Splits at the last '@'; earlier ones belong to the user part and get encoded, so "u@v@h"
    // becomes "u%40v@h".
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
      userInfo = Normalize(authority.substr(0, at), Section::UserInfo, false) + "@";
      authority = authority.substr(at + 1);
    }
    std::string host;
    std::string_view portText;
    // Colons inside brackets are part of the host, so the port is looked for after the ']'.
    if (!authority.empty() && authority.front() == '[') {
      auto close = authority.find(']');
      if (close == std::string_view::npos) return std::nullopt;
      for (char c : authority.substr(1, close - 1)) {
        if (!IsHex(c) && c != ':' && c != '.') return std::nullopt;
        host += Lower(c);
      }
      host = "[" + host + "]";
      std::string_view after = authority.substr(close + 1);
      if (!after.empty() && after.front() != ':') return std::nullopt;
      if (!after.empty()) portText = after.substr(1);
    } else {
      std::string_view hostText = authority;
      if (auto c = authority.rfind(':'); c != std::string_view::npos) {
        hostText = authority.substr(0, c);
        portText = authority.substr(c + 1);
      }
      for (char c : hostText) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes outside ASCII pass here and are percent-encoded by Normalize. A second ':' is
        // refused, since the split above takes off the last one alone.
        if (byte < 0x80 && !IsUnreserved(c) && !IsSubDelim(c) && c != '%') return std::nullopt;
      }
      host = Normalize(hostText, Section::Host, true);
    }
    if (host.empty() && NeedsHost(scheme)) return std::nullopt;
    std::string port;
    if (!portText.empty()) {
      std::uint32_t value = 0;
      for (char c : portText) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > 65535) return std::nullopt;
      }
      if (static_cast<int>(value) != DefaultPort(scheme)) port = ":" + std::to_string(value);
    }
    out += "//" + userInfo + host + port;
  }

  std::string path = Normalize(rest, Section::Path, false);
  // A path with neither authority nor leading slash keeps its dots, so "urn:a/../b" stays as it
  // is. Removing segments can leave a double slash in front: "x:/a/..//b" reduces to "//b" and
  // ends as "x:/.//b".
  if (hasAuthority || (!path.empty() && path.front() == '/')) path = RemoveDotSegments(path);
  if (hasAuthority && path.empty() && DefaultPort(scheme) != -1) path = "/";
  // Without an authority a path may not start with "//", or it would read as one: "/." keeps it
  // a path (and the text its own canonical form).
  if (!hasAuthority && path.rfind("//", 0) == 0) path.insert(0, "/.");
  out += path;
  if (query) out.append("?").append(Normalize(*query, Section::Query, false));
  // The fragment shares the query's character set, so a further '#' inside it becomes "%23".
  if (fragment) out.append("#").append(Normalize(*fragment, Section::Query, false));
  return out;
}

}  // namespace Com::Qarn::AppBase
