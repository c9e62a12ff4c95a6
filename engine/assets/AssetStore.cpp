#include "engine/assets/AssetStore.h"

#include "engine/assets/SafePath.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
AssetStore* g_store = nullptr;
BuiltinResources* g_resources = nullptr;
}  // namespace

bool AssetStore::Initialize(const std::filesystem::path& bundlesRoot) {
  texts_.clear();
  initialized_ = index_.Build(bundlesRoot);
  return initialized_;
}

bool AssetStore::Contains(std::string_view address) const {
  return index_.Find(address) != nullptr || texts_.find(address) != texts_.end();
}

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
  entry.bundle = "memory";
  if (!index_.Add(std::move(entry))) return false;
  texts_.insert_or_assign(std::move(address), std::string(StripByteOrderMark(text)));
  return true;
}

void AssetStore::Clear() {
  index_.Clear();
  texts_.clear();
  initialized_ = false;
}

AssetStore& AssetStore::Current() {
  static AssetStore fallback;
  return g_store ? *g_store : fallback;
}
void AssetStore::SetCurrent(AssetStore* store) {
  g_store = store;
}

std::optional<std::filesystem::path> BuiltinResources::Locate(std::string_view path, std::string_view what) const {
  const auto base = ResolveUnder(root_, path, what);
  if (!base) return std::nullopt;
  std::error_code ec;
  for (const char* ext : {".csv", ".txt", ".json"}) {
    std::filesystem::path candidate = base->string() + ext;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  if (std::filesystem::is_regular_file(*base, ec)) return *base;
  return std::nullopt;
}

std::optional<std::string> BuiltinResources::LoadText(std::string_view path) {
  if (auto it = added_.find(path); it != added_.end()) return it->second;
  const auto file = Locate(path);
  if (!file) return std::nullopt;
  return ReadTextFile(*file);
}

void BuiltinResources::AddText(std::string path, std::string text) {
  added_.insert_or_assign(std::move(path), std::string(StripByteOrderMark(text)));
}

BuiltinResources& BuiltinResources::Current() {
  static BuiltinResources fallback;
  return g_resources ? *g_resources : fallback;
}
void BuiltinResources::SetCurrent(BuiltinResources* resources) {
  g_resources = resources;
}

}  // namespace engine
