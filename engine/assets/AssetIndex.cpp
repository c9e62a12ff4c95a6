/*
 * Builds a catalogue of assets by address from the bundle folders that versions.json lists. Build
 * takes the bundles in list order and the files of each in sorted order. A manifest contributes
 * its own entries through AddManifest; another file is classified by its suffix, and the rest of
 * its name becomes the address. Both ways end in Add, which keeps the first entry for an address.
 */
#include "engine/assets/AssetIndex.h"

#include <algorithm>

#include "engine/assets/SafePath.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
// The name must be longer than the suffix, so a file called just ".png" doesn't match and no
// address comes out empty.
bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
}  // namespace

std::optional<std::pair<AssetKind, std::string>> AssetIndex::Classify(std::string_view name) {
  struct Rule {
    std::string_view suffix;
    AssetKind kind;
  };
  // Longer suffixes first: "x.prefab.json" is a prefab, not a text.
  static constexpr Rule rules[] = {
      {".prefab.json", AssetKind::Prefab}, {".controller.json", AssetKind::AnimatorController},
      {".csv", AssetKind::Text},           {".txt", AssetKind::Text},
      {".json", AssetKind::Text},          {".png", AssetKind::Texture},
      {".jpg", AssetKind::Texture}};
  // Must come before the rules: "ui.assets.json" also ends in ".json" and would become a text
  // named "ui.assets".
  if (IsManifest(name)) return std::nullopt;
  for (const auto& r : rules)
    if (EndsWith(name, r.suffix))
      return std::make_pair(r.kind, std::string(name.substr(0, name.size() - r.suffix.size())));
  return std::nullopt;
}

bool AssetIndex::IsManifest(std::string_view fileName) {
  return EndsWith(fileName, ".assets.json");
}

void AssetIndex::AddManifest(const std::filesystem::path& file, const std::string& bundle) {
  static const std::pair<std::string_view, AssetKind> kinds[] = {{"AudioClip", AssetKind::AudioClip},
                                                                 {"Sprite", AssetKind::Sprite},
                                                                 {"Texture", AssetKind::Texture},
                                                                 {"Material", AssetKind::Material}};
  const auto text = ReadTextFile(file);
  json::Json doc;
  try {
    // Thrown as a parse error so that an unreadable file and a malformed one share the log below.
    if (!text) throw json::Error("cannot be read");
    doc = json::Parse(*text);
  } catch (const json::Error& e) {
    Debug::LogError("Asset manifest " + file.string() + " is unusable: " + e.what());
    return;
  }
  if (!doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array()) {
    Debug::LogError("Asset manifest " + file.string() + " has no \"assets\" list");
    return;
  }
  for (const auto& a : doc["assets"]) {
    const bool named =
        a.is_object() && a.contains("name") && a["name"].is_string() && !a["name"].get<std::string>().empty();
    const std::string type =
        a.is_object() && a.contains("type") && a["type"].is_string() ? a["type"].get<std::string>() : "";
    // A missing type was read as "", which matches no kind, so such an entry is skipped while the
    // others still load.
    const auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return k.first == type; });
    if (!named || kind == std::end(kinds)) {
      Debug::LogError("Asset manifest " + file.string() + ": entry " + json::WriteCompact(a) + " skipped");
      continue;
    }
    // The entry's file is the manifest itself, and the whole JSON object goes along with it.
    Add({a["name"].get<std::string>(), kind->second, file, bundle, a});
  }
}

// Addresses are unique across kinds and bundles: "hero.png" and "hero.txt" both give "hero", and
// the second is refused.
bool AssetIndex::Add(AssetEntry entry) {
  auto it = entries_.find(entry.address);
  if (it != entries_.end()) {
    // Assets added in memory have no file.
    const auto where = [](const std::filesystem::path& file) {
      return file.empty() ? std::string("memory") : file.string();
    };
    Debug::LogError("Duplicate asset address '" + entry.address + "' in " + where(entry.file) + "; keeping " +
                    where(it->second.file));
    return false;
  }
  // Entries looks up each address in order_ without a check, so order_ and entries_ must change
  // together.
  order_.push_back(entry.address);
  // The key is a separate copy because the entry, with its address, is moved in the same call.
  std::string key = entry.address;
  entries_.emplace(std::move(key), std::move(entry));
  return true;
}

// The pointer refers into the index, so it must not be used after Clear or Build.
const AssetEntry* AssetIndex::Find(std::string_view address) const {
  auto it = entries_.find(address);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<const AssetEntry*> AssetIndex::Entries() const {
  std::vector<const AssetEntry*> out;
  out.reserve(order_.size());
  for (const auto& a : order_) out.push_back(&entries_.find(a)->second);
  return out;
}

void AssetIndex::Clear() {
  version_.clear();
  bundles_.clear();
  folders_.clear();
  entries_.clear();
  order_.clear();
}

// The old index is cleared first, so a failure leaves it empty. Only an unusable version file
// gives false; faulty bundles or entries are logged and skipped, and the result is still true.
bool AssetIndex::Build(const std::filesystem::path& root, const std::filesystem::path& overrideRoot) {
  Clear();
  const auto versionFile = root / "versions.json";
  const auto text = ReadTextFile(versionFile);
  if (!text) {
    Debug::LogError("Asset version file " + versionFile.string() + " cannot be read");
    return false;
  }
  json::Json doc;
  try {
    doc = json::Parse(*text);
  } catch (const json::Error& e) {
    Debug::LogError("Asset version file " + versionFile.string() + " is malformed: " + e.what());
    return false;
  }
  if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array()) {
    Debug::LogError("Asset version file " + versionFile.string() + " lists no bundles");
    return false;
  }
  if (doc.contains("version") && doc["version"].is_string()) version_ = doc["version"].get<std::string>();

  for (const auto& b : doc["bundles"]) {
    if (!b.is_object() || !b.contains("file") || !b["file"].is_string() || !IsPlainName(b["file"].get<std::string>())) {
      Debug::LogError("Asset version file " + versionFile.string() + ": bundle entry " + json::WriteCompact(b) +
                      " names no bundle folder");
      continue;
    }
    const std::string bundle = b["file"].get<std::string>();
    std::error_code ec;
    auto folder = root / bundle;
    // An override replaces the bundle's whole folder; files are not merged. If the root has a.png
    // and b.png and the override only a.png, b.png is not indexed.
    if (!overrideRoot.empty() && std::filesystem::is_directory(overrideRoot / bundle, ec)) folder = overrideRoot / bundle;
    if (!std::filesystem::is_directory(folder, ec)) {
      Debug::LogError("Asset bundle folder " + folder.string() + " is missing");
      continue;
    }
    bundles_.push_back(bundle);
    folders_.push_back(folder);
    std::vector<std::filesystem::path> files;
    for (const auto& f : std::filesystem::directory_iterator(folder, ec))
      if (f.is_regular_file()) files.push_back(f.path());
    // The order also decides which of two files with the same address wins, as Add keeps the
    // first.
    std::sort(files.begin(), files.end());  // deterministic order whatever the file system
    for (const auto& f : files) {
      if (IsManifest(f.filename().string())) {
        AddManifest(f, bundle);
        continue;
      }
      const auto kind = Classify(f.filename().string());
      // Files with other suffixes are passed over without a message.
      if (!kind) continue;
      Add({kind->second, kind->first, f, bundle, {}});
    }
  }
  return true;
}

}  // namespace engine
