#include "engine/audio/AudioClip.h"

#include <cmath>
#include <limits>

#include "engine/log/Debug.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds) : length_(lengthSeconds > 0 ? lengthSeconds : 0.f) {
  SetName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::FromData(const json::Json& entry, std::string_view address) {
  const json::Json* length = entry.is_object() && entry.contains("length") ? &entry["length"] : nullptr;
  if (!length || !length->is_number() || !(length->get<double>() >= 0) ||
      length->get<double>() > static_cast<double>(std::numeric_limits<float>::max())) {
    Debug::LogError("Audio clip '" + std::string(address) + "' needs a \"length\" of zero or more seconds");
    return nullptr;
  }
  return std::make_unique<AudioClip>(std::string(address), static_cast<float>(length->get<double>()));
}

}  // namespace engine
