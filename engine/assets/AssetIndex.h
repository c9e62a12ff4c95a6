#pragma once
// Index of the asset bundles: every file of a bundle folder listed in "versions.json" is an asset
// addressed by its bare file name without its kind's extension ("ConfLevels.csv" -> "ConfLevels",
// "Unit_101601.prefab.json" -> "Unit_101601"). A ".assets.json" manifest is not an asset itself:
//   {"assets": [{"type": "AudioClip", "name": "click", "length": 0.4}, {"type": "Sprite", ...}]}
// each of its entries is indexed by its "name", with the entry kept as the asset's data.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace engine {

enum class AssetKind { Text, Prefab, AnimatorController, Texture, AudioClip, Sprite, Material };

struct AssetEntry {
  std::string address;
  AssetKind kind = AssetKind::Text;
  std::filesystem::path file;  // the file holding it
  std::string bundle;          // the bundle folder's name
  json::Json data;             // a manifest entry's fields; null for file assets
};

class AssetIndex {
 public:
  // Reads `<root>/versions.json` and indexes every listed bundle folder; a folder of the same
  // name under `overrideRoot` (the hot-update copies) is read in place of the shipped one.
  // Problems (missing or malformed version file, a bundle entry that names no safe folder,
  // duplicate addresses) are logged; the index holds what could be read. Returns false when the
  // version file is unusable.
  bool Build(const std::filesystem::path& root, const std::filesystem::path& overrideRoot = {});
  // The folder each indexed bundle was read from, in bundle order.
  const std::vector<std::filesystem::path>& BundleFolders() const { return folders_; }

  const AssetEntry* Find(std::string_view address) const;
  const std::string& Version() const { return version_; }
  const std::vector<std::string>& Bundles() const { return bundles_; }
  std::size_t Size() const { return entries_.size(); }
  // Entries in the order they were indexed.
  std::vector<const AssetEntry*> Entries() const;

  // Indexes one entry by hand (tests, in-memory assets); a duplicate address is logged, first wins.
  bool Add(AssetEntry entry);
  void Clear();

  // The kind and address of a bundle file name, or none for a file that is not an asset.
  static std::optional<std::pair<AssetKind, std::string>> Classify(std::string_view fileName);
  static bool IsManifest(std::string_view fileName);

 private:
  void AddManifest(const std::filesystem::path& file, const std::string& bundle);

  std::string version_;
  std::vector<std::string> bundles_;
  std::vector<std::filesystem::path> folders_;
  std::map<std::string, AssetEntry, std::less<>> entries_;
  std::vector<std::string> order_;
};

}  // namespace engine
