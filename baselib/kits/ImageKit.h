#pragma once
// Helpers of the web image modules: sprites over whole textures, file addresses of cached
// files, cache files and folders, and the width-keeping aspect fit of picture elements.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::ui {
class Graphic;
}

namespace Com::Qarn::AppBase {

class ImageKit {
 public:
  // A sprite covering the whole texture, pivot at its centre, owned by the engine; unset for an
  // absent texture.
  static engine::Ref<engine::Sprite> WholeTextureSprite(const engine::Ref<engine::Texture>& texture);
  // "file://" + the absolute path, bytes a URL cannot hold in a path percent-encoded.
  static std::string FileUrl(std::string_view path);
  // Writes the bytes to the file (created or replaced); a failure throws
  // std::filesystem::filesystem_error.
  static void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
  // Deletes "<persistent data>/<folder>" with everything in it; nothing else is touched, and
  // nothing at all (an error is logged) while the persistent folder is not absolute.
  static void DeletePersistentFolder(std::string_view folder);
  // Keeps the element's width and gives it the picture's aspect ratio: sized to the picture's
  // native size, then to (former width, width x native height / native width). Nothing without
  // a UI rectangle or for a picture of no width.
  static void AspectFitWidth(engine::ui::Graphic& graphic);
};

}  // namespace Com::Qarn::AppBase
