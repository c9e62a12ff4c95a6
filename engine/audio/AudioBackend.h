#pragma once
// Receives the playback events of the audio sources: a real output plays them, the test
// recorder keeps them. The sources' timing does not depend on it.

#include "engine/audio/AudioEvent.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Submit(const AudioEvent& event) = 0;
};

}  // namespace engine
