#pragma once
// AudioListener: the ears of the scene (one on the main camera). Its master volume and pause
// are shared by the whole engine; a paused listener holds every source where it is.

#include "engine/scene/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  // In [0, 1]; 1 without an engine.
  static float Volume();
  static void SetVolume(float volume);
  static bool IsPaused();
  static void SetPaused(bool paused);
};

}  // namespace engine
