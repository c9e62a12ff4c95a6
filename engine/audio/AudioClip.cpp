/*
 * Builds clips whose length is finite and never negative: the constructor turns bad lengths into
 * 0, while FromData rejects them with an error.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <limits>

#include "engine/log/Debug.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds) : length_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f) {
  // NaN already became 0 in the initializer, but infinity passes that test and is caught here.
  if (!std::isfinite(length_)) length_ = 0.0f;
  SetName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::FromData(const json::Json& entry, std::string_view address) {
  const json::Json* length = nullptr;
  if (entry.is_object()) {
    const auto it = entry.find("length");
    if (it != entry.end()) length = &*it;
  }
  const double seconds = length && length->is_number() ? length->get<double>() : -1.0;
  // The negated comparison also catches NaN, and the -1 used for a missing or non-numeric length
  // fails it too. The upper bound keeps the cast to float finite.
  if (!(seconds >= 0.0) || seconds > static_cast<double>(std::numeric_limits<float>::max())) {
    Debug::LogError("Audio clip '" + std::string(address) + "' needs a \"length\" of zero or more seconds");
    return nullptr;
  }
  return std::make_unique<AudioClip>(std::string(address), static_cast<float>(seconds));
}

}  // namespace engine
