/*
 * Encodes a frame to PNG bytes in memory first and opens the file only once that worked, so a
 * failed encoding leaves an existing file untouched.
 */
#include "engine/desktop/Screenshot.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/render/ImageEncoder.h"

namespace engine::desktop {

bool Screenshot::Write(const Framebuffer& frame, const std::filesystem::path& file, std::string& error) {
  const std::vector<std::uint8_t> rgba = frame.ToRgba();
  auto png = ImageEncoder::EncodePng(frame.Width(), frame.Height(), rgba, &error);
  if (!png) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  // Closing flushes buffered bytes, so the check below also catches late failures.
  out.close();
  if (!out) {
    error = "writing failed";
    return false;
  }
  return true;
}

}  // namespace engine::desktop
