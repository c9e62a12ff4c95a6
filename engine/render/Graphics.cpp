/*
 * Copies one texture's pixels over another's once both sizes match; a mismatch logs both names and
 * returns false before anything is written.
 */
#include "engine/render/Graphics.h"

#include "engine/log/Debug.h"

namespace engine {

bool Graphics::Blit(const Texture& source, Texture& destination, const Material*) {
  if (source.Width() != destination.Width() || source.Height() != destination.Height()) {
    Debug::LogError("Blit from '" + source.Name() + "' to '" + destination.Name() + "': the sizes differ");
    return false;
  }
  destination.Pixels() = source.Pixels();
  return true;
}

}  // namespace engine
