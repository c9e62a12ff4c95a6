#pragma once
// Writes a frame as a PNG file.

#include <filesystem>
#include <string>

#include "engine/desktop/Framebuffer.h"

namespace engine::desktop {

struct Screenshot {
  // False, with the reason in `error`, when the file cannot be written.
  static bool Write(const Framebuffer& frame, const std::filesystem::path& file, std::string& error);
};

}  // namespace engine::desktop
