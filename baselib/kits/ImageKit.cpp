/*
 * Builds sprites over whole textures, turns paths into file URLs, writes and deletes files on
 * disk, and fits a picture's height to its width. The disk helpers report failure in different
 * ways: WriteFile throws, while DeletePersistentFolder logs a folder it refuses and returns,
 * though the filesystem calls it makes may still throw.
 */
#include "baselib/kits/ImageKit.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/assets/RuntimeAssets.h"
#include "engine/log/Debug.h"
#include "engine/platform/Folders.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Com::Qarn::AppBase {

namespace fs = std::filesystem;

engine::Ref<engine::Sprite> ImageKit::WholeTextureSprite(const engine::Ref<engine::Texture>& texture) {
  const engine::Texture* t = texture.Get();
  if (t == nullptr) return {};
  auto sprite = std::make_unique<engine::Sprite>(
      texture, engine::Rect(0.0f, 0.0f, static_cast<float>(t->Width()), static_cast<float>(t->Height())));
  sprite->pivot = {0.5f, 0.5f};
  // Ownership moves to RuntimeAssets; the caller receives only a reference.
  return engine::RuntimeAssets::Add(std::move(sprite));
}

std::string ImageKit::FileUrl(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (char c : path) {
    // The byte must be unsigned, since a negative char would give a negative index into kHex. A
    // space becomes "%20", and a two-byte UTF-8 character becomes two such groups.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.' ||
        b == '_' || b == '~' || b == '/') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    }
  }
  return out;
}

void ImageKit::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still sets the stream's fail state
  // and reaches the throw below.
  if (out) out.close();
  if (!out)
    throw fs::filesystem_error("cannot write the file", fs::path(path), std::make_error_code(std::errc::io_error));
}

void ImageKit::DeletePersistentFolder(std::string_view folder) {
  const fs::path persistent = engine::platform::Folders::PersistentDataPath();
  // The name must be a single path component: a separator or ".." could lead elsewhere, and "." or
  // an empty name would mean the persistent folder itself. An empty base would turn the joined
  // path into one at the file system root.
  if (persistent.empty() || !persistent.is_absolute() || folder.empty() ||
      folder.find_first_of("/\\") != std::string_view::npos || folder == "." || folder == "..") {
    engine::Debug::LogError("ImageKit: \"" + std::string(folder) + "\" under \"" + persistent.string() +
                            "\" is not deleted: not a folder of an absolute persistent data folder");
    return;
  }
  const fs::path dir = persistent.string() + "/" + std::string(folder);
  // symlink_status does not follow links, so a dangling link is still found; remove_all deletes a
  // link itself and not its target.
  if (fs::exists(fs::symlink_status(dir))) fs::remove_all(dir);
}

void ImageKit::AspectFitWidth(engine::ui::Graphic& graphic) {
  engine::ui::RectTransform* rect = graphic.GetRectTransform();
  if (rect == nullptr) return;
  // Must be read before SetNativeSize overwrites it. A width of 300 with a native size of 600 x
  // 400 ends as 300 x 200.
  const float width = rect->Size().x;
  graphic.SetNativeSize();
  const engine::Vector2 native = rect->Size();
  // The negated comparison also rejects NaN, and it keeps zero out of the division below.
  if (!(native.x > 0.0f)) return;
  rect->SetSizeKeepingAnchors(engine::ui::RectTransform::Axis::Horizontal, width);
  rect->SetSizeKeepingAnchors(engine::ui::RectTransform::Axis::Vertical, width * native.y / native.x);
}

}  // namespace Com::Qarn::AppBase
