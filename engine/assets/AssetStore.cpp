/*
 * Serves texts and typed objects by address (AssetStore) or by relative path (BuiltinResources)
 * and owns the objects it has made. A lookup tries the cached or added items first, then the index
 * or the folder, and an object that could be made is stored so that later loads give the same
 * pointer. FromEntry makes objects from JSON entries and FromFile from whole files. Sprites and
 * materials may name a texture, which is loaded through the same class again, so that work runs
 * inside chain_.
 */
#include "engine/assets/AssetStore.h"

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabReader.h"
#include "engine/assets/RenderAssetReader.h"
#include "engine/assets/SafePath.h"
#include "engine/audio/AudioClip.h"
#include "engine/assets/DataFieldBinder.h"
#include "engine/core/FieldBind.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// A typed asset from a manifest-style entry {"type": ..., ...}; `texture` loads a texture by address.
template <class LoadTexture>
std::unique_ptr<Object> FromEntry(AssetKind kind, const json::Json& entry, std::string_view address,
                                  LoadTexture texture) {
  switch (kind) {
    case AssetKind::AudioClip:
      return AudioClip::FromData(entry, address);
    case AssetKind::Texture:
      return RenderAssetReader::ReadTexture(entry, address);
    case AssetKind::Sprite: {
      // Without a "texture" field the sprite is read with an unset texture. A texture that is
      // named but cannot be loaded fails the whole sprite instead.
      Ref<Texture> t;
      if (entry.contains("texture")) {
        if (!entry["texture"].is_string()) {
          Debug::LogError("Sprite '" + std::string(address) + "': \"texture\" must be an address text");
          return nullptr;
        }
        t = texture(entry["texture"].get<std::string>());
        if (!t) {
          Debug::LogError("Sprite '" + std::string(address) + "': no texture '" + entry["texture"].get<std::string>() + "'");
          return nullptr;
        }
      }
      return RenderAssetReader::ReadSprite(entry, address, t);
    }
    case AssetKind::Material:
      return RenderAssetReader::ReadMaterial(entry, address, texture);
    // The remaining kinds are not made from an entry; FromFile makes prefabs and animator
    // controllers.
    default:
      return nullptr;
  }
}

// Images are handed over as a path, so they branch off before the file is read as text. Of the
// text files only prefabs and animator controllers become objects; another kind gives nullptr.
std::unique_ptr<Object> FromFile(AssetKind kind, const std::filesystem::path& file, std::string_view address) {
  if (kind == AssetKind::Texture) return RenderAssetReader::ReadImageTexture(file, address);
  const auto text = ReadTextFile(file);
  if (!text) {
    Debug::LogError("Asset '" + std::string(address) + "' cannot be read from " + file.string());
    return nullptr;
  }
  if (kind == AssetKind::Prefab) {
    auto description = PrefabReader::Read(*text, address);
    if (!description) return nullptr;
    auto prefab = std::make_unique<Prefab>(std::move(*description));
    // The constructor named the prefab after its description; the address it was loaded by
    // replaces that name.
    prefab->SetName(std::string(address));
    return prefab;
  }
  if (kind == AssetKind::AnimatorController) return AnimatorController::FromText(*text, address);
  return nullptr;
}

}  // namespace

// Manifest data is tested before the file, because an entry with data describes one item inside
// its file and must not be made from the file as a whole. An entry with neither, as in-memory
// assets have, cannot be made again and gives nullptr.
std::unique_ptr<Object> AssetStore::Make(const AssetEntry& entry) {
  auto texture = [this](const std::string& a) { return Load<Texture>(a); };
  if (!entry.data.is_null()) return FromEntry(entry.kind, entry.data, entry.address, texture);
  if (entry.file.empty()) return nullptr;
  return FromFile(entry.kind, entry.file, entry.address);
}

// Returns a pointer the store keeps owning. Failures are not cached, so a later load of the same
// address tries again and logs again.
Object* AssetStore::LoadObject(std::string_view address) {
  if (auto it = objects_.find(address); it != objects_.end()) return it->second.get();
  const AssetEntry* entry = index_.Find(address);
  if (!entry || entry->kind == AssetKind::Text) return nullptr;
  // Making a sprite or material can re-enter LoadObject for its texture and add to objects_, which
  // is why the result is stored only after Make has returned.
  auto made = chain_.Make(address, "Asset", [&] { return Make(*entry); });
  if (!made) return nullptr;
  Object* raw = made.get();
  objects_.emplace(std::string(address), std::move(made));
  return raw;
}

bool AssetStore::AddPrefab(std::string address, std::string_view json) {
  // AddAsset would refuse a taken address too; testing here saves the parse and reports the
  // duplicate before any error in the text.
  if (Contains(address)) {
    Debug::LogError("Duplicate asset address '" + address + "'; keeping the first");
    return false;
  }
  auto description = PrefabReader::Read(json, address);
  if (!description) return false;
  auto prefab = std::make_unique<Prefab>(std::move(*description));
  prefab->SetName(address);
  return AddAsset(std::move(address), std::move(prefab));
}

// Takes ownership. The kind is derived from the object's dynamic class, and a null asset is
// refused before anything changes.
bool AssetStore::AddAsset(std::string address, std::unique_ptr<Object> asset) {
  if (!asset) return false;
  AssetEntry entry;
  entry.address = address;
  entry.kind = dynamic_cast<Prefab*>(asset.get())               ? AssetKind::Prefab
               : dynamic_cast<AudioClip*>(asset.get())          ? AssetKind::AudioClip
               : dynamic_cast<Sprite*>(asset.get())             ? AssetKind::Sprite
               : dynamic_cast<Material*>(asset.get())           ? AssetKind::Material
               : dynamic_cast<AnimatorController*>(asset.get()) ? AssetKind::AnimatorController
                                                                : AssetKind::Texture;
  entry.bundle = kMemoryBundle;
  // The index decides whether the address is free. It is asked first so that a refused asset
  // leaves the generation and the stored objects as they were.
  if (!index_.Add(std::move(entry))) return false;
  ++generation_;
  objects_.insert_or_assign(std::move(address), std::move(asset));
  return true;
}

// root_ is read after the wait, so a SetRoot made before that frame still counts.
Task<bool> AssetStore::InitializeAsync() {
  co_await NextFrame(Timing::Update);
  co_return Initialize(root_);
}

// Works in three steps: set the in-memory items aside, rebuild the index from the folders, then
// add the in-memory items back. The result tells only whether the version file was usable; the
// kept items are restored either way.
bool AssetStore::Initialize(const std::filesystem::path& bundlesRoot) {
  // In-memory assets stay; everything read from files is read again.
  std::vector<AssetEntry> kept;
  std::map<std::string, std::string, std::less<>> keptTexts;
  std::map<std::string, std::unique_ptr<Object>, std::less<>> keptObjects;
  // Entries gives pointers into the index, so the kept entries are copied before Build changes it.
  // Their texts and objects are moved, which keeps the addresses of the objects unchanged.
  for (const AssetEntry* e : index_.Entries()) {
    if (e->bundle != kMemoryBundle) continue;
    kept.push_back(*e);
    if (auto t = texts_.find(e->address); t != texts_.end()) keptTexts.emplace(t->first, std::move(t->second));
    if (auto o = objects_.find(e->address); o != objects_.end()) keptObjects.emplace(o->first, std::move(o->second));
  }
  // Replacing the maps drops the texts and destroys the objects that were read from files, so
  // their next load reads the new folders.
  texts_ = std::move(keptTexts);
  objects_ = std::move(keptObjects);
  root_ = bundlesRoot;
  // Raised even when Build fails, since the old contents are gone by then.
  ++generation_;
  initialized_ = index_.Build(bundlesRoot, overrideRoot_);
  for (AssetEntry& e : kept) {
    // Copied because the entry is moved into Add, and the address is still needed if Add refuses
    // it.
    const std::string address = e.address;
    if (!index_.Add(std::move(e))) {  // a bundle file of that address now comes first
      // Both loaders look in these maps before the index, so a leftover here would hide the bundle
      // file. For example, an added text "ConfLevels" gives way once a bundle lists
      // ConfLevels.csv.
      texts_.erase(address);
      objects_.erase(address);
    }
  }
  return initialized_;
}

bool AssetStore::Contains(std::string_view address) const {
  return index_.Find(address) != nullptr || texts_.find(address) != texts_.end();
}

// Gives a copy of the text, so callers cannot change the cached one. A failed read is not
// remembered and is tried again next time.
std::optional<std::string> AssetStore::LoadText(std::string_view address) {
  if (auto it = texts_.find(address); it != texts_.end()) return it->second;
  const AssetEntry* entry = index_.Find(address);
  if (!entry || entry->kind != AssetKind::Text) return std::nullopt;
  auto text = ReadTextFile(entry->file);
  if (!text) {
    Debug::LogError("Asset '" + std::string(address) + "' cannot be read from " + entry->file.string());
    return std::nullopt;
  }
  texts_.emplace(std::string(address), *text);
  return text;
}

bool AssetStore::AddText(std::string address, std::string text) {
  AssetEntry entry;
  entry.address = address;
  entry.kind = AssetKind::Text;
  entry.bundle = kMemoryBundle;
  // A refused address returns here, before the generation or the stored texts change.
  if (!index_.Add(std::move(entry))) return false;
  ++generation_;
  texts_.insert_or_assign(std::move(address), std::string(StripByteOrderMark(text)));
  return true;
}

// Unlike Initialize, this drops the in-memory assets as well. Both root folders stay set, so
// InitializeAsync can be used again.
void AssetStore::Clear() {
  ++generation_;
  index_.Clear();
  texts_.clear();
  objects_.clear();
  initialized_ = false;
}

// Extensions are tried in list order, so with both "A.csv" and "A.json" present, "A" names the
// .csv file. The exact path comes last.
std::optional<std::filesystem::path> BuiltinResources::Locate(std::string_view path, std::string_view what) const {
  const auto base = ResolveUnder(root_, path, what);
  if (!base) return std::nullopt;
  std::error_code ec;
  for (const char* ext : {".csv", ".txt", ".json"}) {
    // The extension is appended to the text, not swapped in, so a dotted name keeps all its parts:
    // "v1.2" becomes "v1.2.csv".
    std::filesystem::path candidate = base->string() + ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  if (std::filesystem::is_regular_file(*base, ec)) return *base;
  return std::nullopt;
}

// Added texts win over files. File texts are not cached here, so each call reads the file again.
std::optional<std::string> BuiltinResources::LoadText(std::string_view path) {
  if (auto it = added_.find(path); it != added_.end()) return it->second;
  const auto file = Locate(path);
  if (!file) return std::nullopt;
  return ReadTextFile(*file);
}

// Looks for a whole-file asset first and for a ".json" entry only when none exists.
Object* BuiltinResources::LoadObject(std::string_view path) {
  if (auto it = objects_.find(path); it != objects_.end()) return it->second.get();
  const auto base = ResolveUnder(root_, path, "Resource path");
  if (!base) return nullptr;
  std::error_code ec;
  std::unique_ptr<Object> made;
  const std::pair<const char*, AssetKind> files[] = {
      {".prefab.json", AssetKind::Prefab}, {".controller.json", AssetKind::AnimatorController}, {".png", AssetKind::Texture},
      {".jpg", AssetKind::Texture}};
  bool found = false;
  for (const auto& [ext, kind] : files) {
    const std::filesystem::path file = base->string() + ext;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    made = FromFile(kind, file, path);
    // Set even when the file could not be turned into an object: a broken "X.png" ends the search
    // and does not fall back to "X.json".
    found = true;
    break;
  }
  if (!found) {
    const std::filesystem::path file = base->string() + ".json";
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    const auto text = ReadTextFile(file);
    json::Json entry;
    try {
      entry = json::Parse(text ? *text : std::string());
    } catch (const json::Error& e) {
      Debug::LogError("Resource '" + std::string(path) + "' is not readable JSON: " + e.what());
      return nullptr;
    }
    static const std::pair<std::string_view, AssetKind> kinds[] = {{"AudioClip", AssetKind::AudioClip},
                                                                    {"Sprite", AssetKind::Sprite},
                                                                    {"Texture", AssetKind::Texture},
                                                                    {"Material", AssetKind::Material}};
    // A missing or non-text "type" becomes an empty string, which matches none of the kinds, so
    // the result is nullptr.
    const std::string type = entry.is_object() && entry.contains("type") && entry["type"].is_string()
                                 ? entry["type"].get<std::string>() : std::string();
    // The kind is copied into k because a structured binding cannot be captured by a lambda before
    // C++20.
    for (const auto& [name, kind] : kinds)
      if (name == type)
        made = chain_.Make(path, "Resource", [&, k = kind] {
          return FromEntry(k, entry, path, [this](const std::string& a) { return Load<Texture>(a); });
        });
  }
  if (!made) return nullptr;
  Object* raw = made.get();
  objects_.emplace(std::string(path), std::move(made));
  return raw;
}

// Accepts only ".json", without the other extensions of Locate, and logs a missing file because
// the caller asked for settings by name.
std::optional<std::string> BuiltinResources::SettingsText(std::string_view path) {
  if (auto it = added_.find(path); it != added_.end()) return it->second;
  const auto base = ResolveUnder(root_, path, "Settings path");
  if (!base) return std::nullopt;
  const std::filesystem::path file = base->string() + ".json";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Debug::LogError("Settings resource '" + std::string(path) + "' is missing (" + file.string() + ")");
    return std::nullopt;
  }
  auto text = ReadTextFile(file);
  if (!text) Debug::LogError("Settings resource '" + std::string(path) + "' cannot be read");
  return text;
}

// The untyped half of LoadSettings: settings must point to an object of exactly the class that
// type describes. On false nothing has been written to it.
bool BuiltinResources::BindSettings(std::string_view path, const std::type_info& type, void* settings) {
  const TypeInfo* info = TypeRegistry::Instance().Find(std::type_index(type));
  if (!info) {
    Debug::LogError("Settings resource '" + std::string(path) + "': the settings type is not registered");
    return false;
  }
  const auto text = SettingsText(path);
  if (!text) return false;
  json::Json doc;
  try {
    doc = json::Parse(*text);
  } catch (const json::Error& e) {
    Debug::LogError("Settings resource '" + std::string(path) + "' is not readable JSON: " + e.what());
    return false;
  }
  if (!doc.is_object()) {
    Debug::LogError("Settings resource '" + std::string(path) + "' must hold an object of fields");
    return false;
  }
  DataFieldBinder binder("Settings '" + std::string(path) + "': " + info->name);
  BindRegisteredFields(*info, settings, doc, binder);  // bad fields are logged and keep their defaults
  return true;
}

// A second text for the same path replaces the first, unlike AssetStore::AddText, which keeps the
// first.
void BuiltinResources::AddText(std::string path, std::string text) {
  added_.insert_or_assign(std::move(path), std::string(StripByteOrderMark(text)));
}

}  // namespace engine
