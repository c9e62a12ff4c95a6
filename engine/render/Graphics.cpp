#include "engine/render/Graphics.h"

#include "engine/log/Debug.h"

namespace engine {

bool Graphics::Blit(const Texture& source, Texture& destination, const Material*) {
  if (source.Width() != destination.Width() || source.Height() != destination.Height()) {
    Debug::LogError("Blit from '" + source.Name() + "' to '" + destination.Name() + "': the sizes differ");
    return false;
  }
  if (source.Pixels().empty()) {
    destination.ClearPixels();
    return true;
  }
  return destination.SetPixels(source.Pixels());
}

}  // namespace engine
