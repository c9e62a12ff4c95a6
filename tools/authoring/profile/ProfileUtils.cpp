/*
 * Finds table files and resource texts for the authoring tools through the running engine's
 * built-in resources, and lists or copies files by name pattern. Paths for writing start from the
 * resource root, while reads ask the same resources by name. Listing and copying share one sorted
 * directory scan and do not need an engine.
 */
#include "tools/authoring/profile/ProfileUtils.h"

#include <algorithm>

#include "engine/core/NoEngine.h"

namespace Pelvo::Utils {

std::filesystem::path ProfileUtils::TableFolder() {
  engine::BuiltinResources* resources = engine::BuiltinResources::Current();
  if (!resources) throw AuthoringDataError("no engine is running: the table folder is unknown");
  return resources->Root();
}

// Names must be relative: joining with an absolute path yields that path alone.
std::filesystem::path ProfileUtils::GetFilePath(std::string_view fileName) {
  return TableFolder() / std::filesystem::path(std::string(fileName));
}

// Without an engine this returns none, unlike TableFolder, which throws, so callers see the same
// result as for a missing table.
std::optional<std::string> ProfileUtils::ResourceText(std::string_view name) {
  if (name.empty()) return std::nullopt;
  engine::BuiltinResources* resources = engine::BuiltinResources::Current();
  if (!resources) {
    engine::RefuseWithoutEngine("resources", "ProfileUtils::ResourceText(\"" + std::string(name) + "\")",
                                "no table is read");
    return std::nullopt;
  }
  return resources->LoadText(name);
}

bool ProfileUtils::MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy match with one back-tracking point per '*'.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first matches nothing; its place is kept so that it can take more later.
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Lets the latest star swallow one more character and retries. With "*json" and
      // "ajson.json", the first "json" ends too early, so the star grows until the last one
      // matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

namespace {

// Regular files directly in the folder whose names match, sorted by name.
std::vector<std::filesystem::path> MatchingFiles(const std::filesystem::path& folder, std::string_view pattern) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    if (ProfileUtils::MatchesPattern(entry.path().filename().string(), pattern)) files.push_back(entry.path());
  }
  // directory_iterator gives no fixed order, so sorting keeps results and the copy order
  // repeatable.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

}  // namespace

std::optional<std::vector<std::string>> ProfileUtils::GetAllFileName(const std::filesystem::path& folder,
                                                                     std::string_view searchPattern) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& file : MatchingFiles(folder, searchPattern)) names.push_back(file.stem().string());
  return names;
}

void ProfileUtils::CopyAllFileTo(const std::filesystem::path& sourceFolder,
                                 const std::filesystem::path& targetFolder) {
  // Scanned before the target is made, so a missing source raises without leaving a new folder
  // behind. The pattern has no dot, so a file named "datajson" is copied too.
  const auto files = MatchingFiles(sourceFolder, "*json");
  if (!std::filesystem::exists(targetFolder)) std::filesystem::create_directories(targetFolder);
  for (const auto& file : files)
    std::filesystem::copy_file(file, targetFolder / file.filename(), std::filesystem::copy_options::none);
}

}  // namespace Pelvo::Utils
