/*
 * Checks relative paths and names as text before they are joined to a root, and reads whole files
 * with a leading byte-order mark dropped. Nothing here looks at the disk to judge a path.
 */
#include "engine/assets/SafePath.h"

#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Debug.h"

namespace engine {

std::optional<std::filesystem::path> ResolveUnder(const std::filesystem::path& root, std::string_view relative,
                                                  std::string_view what) {
  auto refuse = [&](const char* why) -> std::optional<std::filesystem::path> {
    Debug::LogError(std::string(what) + " '" + std::string(relative) + "' refused: " + why);
    return std::nullopt;
  };
  if (relative.empty()) return refuse("empty");
  if (relative.find('\\') != std::string_view::npos) return refuse("backslash in path");
  if (relative.find('\0') != std::string_view::npos) return refuse("NUL in path");
  const std::filesystem::path rel{std::string(relative)};
  // The leading slash has its own test because on Windows "/x" has no drive and so does not count
  // as absolute.
  if (rel.is_absolute() || relative.front() == '/') return refuse("absolute path");
  // Compares whole parts: "a/../b" is refused though it would stay under the root, while "a..b"
  // passes.
  for (const auto& part : rel)
    if (part == "..") return refuse("climbs out of its root");
  return root / rel;
}

bool IsPlainName(std::string_view name) {
  // The explicit length 3 keeps the NUL in the set, which would otherwise end the literal.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string_view StripByteOrderMark(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  const std::string text = ss.str();
  return std::string(StripByteOrderMark(text));
}

}  // namespace engine
