#pragma once
// The asset bundles by address. Text assets are served here; typed assets (prefabs, clips,
// sprites, textures, materials, animator controllers) join the same store.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/assets/AssetChain.h"
#include "engine/assets/AssetIndex.h"
#include "engine/assets/AssetLoadError.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/log/CurrentOf.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Awaitable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace engine {

// How bundle files would be verified against the version file (recorded only).
enum class AssetVerifyMode { Size = 0, Hash = 1 };

class AssetStore : public CurrentOf<AssetStore> {
 public:
  // The bundle name of assets added in memory.
  static constexpr const char* kMemoryBundle = "memory";

  // Indexes `<bundlesRoot>/versions.json` and its bundle folders; false (logged) when unusable.
  // Assets added in memory stay (a bundle file of the same address replaces one); assets read
  // from files before are dropped and read again on their next load.
  bool Initialize(const std::filesystem::path& bundlesRoot);
  // The folder InitializeAsync reads.
  void SetRoot(std::filesystem::path bundlesRoot) { root_ = std::move(bundlesRoot); }
  const std::filesystem::path& Root() const { return root_; }
  // Bundle folders here ("<persistent>/Bundles", the hot-update copies) are served in place of
  // the shipped bundles of the same name; empty: none.
  void SetOverrideRoot(std::filesystem::path overrideRoot) { overrideRoot_ = std::move(overrideRoot); }
  const std::filesystem::path& OverrideRoot() const { return overrideRoot_; }
  // Initialize(Root()) at the next frame's Update; the task gives its result.
  Task<bool> InitializeAsync();
  bool IsInitialized() const { return initialized_; }
  // Switches of the bundle manager that headless runs only record.
  AssetVerifyMode VerifyMode() const { return verifyMode_; }
  void SetVerifyMode(AssetVerifyMode mode) { verifyMode_ = mode; }
  bool AutoUpdate() const { return autoUpdate_; }
  void SetAutoUpdate(bool on) { autoUpdate_ = on; }
  bool Loggable() const { return loggable_; }
  void SetLoggable(bool on) { loggable_ = on; }

  // Changes whenever the store's contents may have changed (indexing, clearing, adding).
  std::uint64_t Generation() const { return generation_; }
  const AssetIndex& Index() const { return index_; }

  // The text of the text asset at `address` (byte-order mark removed), cached; none when there
  // is no text asset of that address.
  std::optional<std::string> LoadText(std::string_view address);
  bool Contains(std::string_view address) const;

  // The asset at `address` as a T (Prefab, AudioClip, Sprite, Texture, Material,
  // AnimatorController), made on first load and cached; unset when there is none of that kind.
  // A file that cannot be read or parsed is logged; so is an asset whose references lead back to
  // itself or nest deeper than AssetChain::kMaxDepth (one error naming the chain).
  template <class T>
  Ref<T> Load(std::string_view address) {
    T* typed = dynamic_cast<T*>(LoadObject(address));
    return typed ? Ref<T>(typed) : Ref<T>();
  }
  // Load<T> at the next frame's Update (or later, when `token` is cancelled: OperationCanceled);
  // nothing of that kind throws AssetLoadError to the awaiter.
  template <class T>
  Task<Ref<T>> LoadAsync(std::string address, CancellationToken token = {}) {
    co_await NextFrame(Timing::Update, token);
    Ref<T> loaded = Load<T>(address);
    if (!loaded) throw AssetLoadError("Asset '" + address + "' could not be loaded as " + typeid(T).name());
    co_return loaded;
  }
  // Any typed asset at `address`; nullptr for a text asset or none.
  Object* LoadObject(std::string_view address);

  // In-memory assets (tests, generated content); a duplicate address is logged, first wins.
  bool AddText(std::string address, std::string text);
  // A prefab from its file text; false (logged) when malformed or the address is taken.
  bool AddPrefab(std::string address, std::string_view json);
  // A typed asset made elsewhere; false (logged) when the address is taken.
  bool AddAsset(std::string address, std::unique_ptr<Object> asset);
  void Clear();

 private:
  std::unique_ptr<Object> Make(const AssetEntry& entry);

  AssetChain chain_;  // typed assets being made, for references that loop or nest too deep
  AssetIndex index_;
  std::map<std::string, std::string, std::less<>> texts_;  // loaded or added texts by address
  std::map<std::string, std::unique_ptr<Object>, std::less<>> objects_;  // typed assets by address
  std::filesystem::path root_;
  std::filesystem::path overrideRoot_;
  bool initialized_ = false;
  std::uint64_t generation_ = 0;
  AssetVerifyMode verifyMode_ = AssetVerifyMode::Size;
  bool autoUpdate_ = true;
  bool loggable_ = false;
};

// Built-in resources under one folder, by relative path without extension
// ("Settings/GameConfig" -> "Settings/GameConfig.json").
class BuiltinResources : public CurrentOf<BuiltinResources> {
 public:
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& Root() const { return root_; }

  // Text of the resource at `path` (tried as .csv, .txt, .json, then as given), byte-order mark
  // removed; none when missing. Empty, absolute, ".." and backslash paths are refused (logged).
  std::optional<std::string> LoadText(std::string_view path);
  // The file a resource path names, or none.
  std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view what = "Resource path") const;

  // The typed resource at `path` ("<path>.prefab.json", ".controller.json", ".png", ".jpg", or a ".json"
  // holding one entry {"type": "AudioClip" | "Sprite" | "Texture" | "Material", ...}), cached;
  // unset when there is none of that kind.
  template <class T>
  Ref<T> Load(std::string_view path) {
    T* typed = dynamic_cast<T*>(LoadObject(path));
    return typed ? Ref<T>(typed) : Ref<T>();
  }
  Object* LoadObject(std::string_view path);

  // A registered struct read from "<path>.json": fields the file gives are bound, the others
  // keep the class defaults. Null when the file is missing (logged), unreadable or T is not
  // registered.
  template <class T>
  std::unique_ptr<T> LoadSettings(std::string_view path) {
    auto settings = std::make_unique<T>();
    if (!BindSettings(path, typeid(T), settings.get())) return nullptr;
    return settings;
  }

  void AddText(std::string path, std::string text);
  void Clear() {
    added_.clear();
    objects_.clear();
  }

 private:
  bool BindSettings(std::string_view path, const std::type_info& type, void* settings);
  std::optional<std::string> SettingsText(std::string_view path);

  std::filesystem::path root_;
  AssetChain chain_;
  std::map<std::string, std::string, std::less<>> added_;
  std::map<std::string, std::unique_ptr<Object>, std::less<>> objects_;
};

}  // namespace engine
