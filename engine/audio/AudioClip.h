#pragma once
// An audio clip: a name and a length. There is no sample data; playback is simulated by the clock.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/json/Json.h"

namespace engine {

class AudioClip final : public Object {
 public:
  // A negative or NaN length counts as 0.
  AudioClip(std::string name, float lengthSeconds);

  // Seconds; never negative.
  float Length() const { return length_; }

  // From a manifest entry {"type": "AudioClip", "name": "click", "length": 0.4}, named by
  // `address`; none (logged) when the length is missing, negative or not a finite number.
  static std::unique_ptr<AudioClip> FromData(const json::Json& entry, std::string_view address);

 private:
  float length_;
};

}  // namespace engine
