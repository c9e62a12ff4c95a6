/*
 * Forwards the master volume and pause to the current mixer, which holds them; without a mixer the
 * getters give 1 and false and the setters do nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

float AudioListener::Volume() {
  const AudioMixer* mixer = AudioMixer::Current();
  return mixer ? mixer->ListenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (AudioMixer* mixer = AudioMixer::Current()) mixer->SetListenerVolume(volume);
}

bool AudioListener::IsPaused() {
  const AudioMixer* mixer = AudioMixer::Current();
  return mixer && mixer->ListenerPaused();
}

void AudioListener::SetPaused(bool paused) {
  if (AudioMixer* mixer = AudioMixer::Current()) mixer->SetListenerPaused(paused);
}

}  // namespace engine
