#pragma once
// The asset bundles by address. Text assets are served here; typed assets (prefabs, clips,
// sprites, textures, materials, animator controllers) join the same store.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetIndex.h"

namespace engine {

class AssetStore {
 public:
  // Indexes `<bundlesRoot>/versions.json` and its bundle folders; false (logged) when unusable.
  bool Initialize(const std::filesystem::path& bundlesRoot);
  bool IsInitialized() const { return initialized_; }
  const AssetIndex& Index() const { return index_; }

  // The text of the text asset at `address` (byte-order mark removed), cached; none when there
  // is no text asset of that address.
  std::optional<std::string> LoadText(std::string_view address);
  bool Contains(std::string_view address) const;

  // In-memory assets (tests, generated content); a duplicate address is logged, first wins.
  bool AddText(std::string address, std::string text);
  void Clear();

  static AssetStore& Current();
  // Installs `store` as current (nullptr restores a process-wide empty store).
  static void SetCurrent(AssetStore* store);

 private:
  AssetIndex index_;
  std::map<std::string, std::string, std::less<>> texts_;  // loaded or added texts by address
  bool initialized_ = false;
};

// Built-in resources under one folder, by relative path without extension
// ("Settings/GameConfig" -> "Settings/GameConfig.json").
class BuiltinResources {
 public:
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& Root() const { return root_; }

  // Text of the resource at `path` (tried as .csv, .txt, .json, then as given), byte-order mark
  // removed; none when missing. Empty, absolute, ".." and backslash paths are refused (logged).
  std::optional<std::string> LoadText(std::string_view path);
  // The file a resource path names, or none.
  std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view what = "Resource path") const;

  void AddText(std::string path, std::string text);
  void Clear() { added_.clear(); }

  static BuiltinResources& Current();
  static void SetCurrent(BuiltinResources* resources);

 private:
  std::filesystem::path root_;
  std::map<std::string, std::string, std::less<>> added_;
};

}  // namespace engine
