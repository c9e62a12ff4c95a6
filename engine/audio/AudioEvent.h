#pragma once
// What the audio sources tell the audio backend.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace engine {

enum class AudioEventKind {
  Play,            // a source starts its clip (from the beginning)
  PlayOneShot,     // a one-shot starts on a source, beside what it plays
  Stop,            // playback stopped before its end (Stop, clip change, disable, destroy)
  End,             // a clip that does not loop reached its end
  Change,          // volume, pitch, pan, loop or mute changed while playing
  ListenerVolume,  // the listener's master volume changed (`value`)
  ListenerPause,   // the listener paused (`value` 1) or resumed (0)
};

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  std::int64_t frame = 0;
  std::int64_t unscaledMicros = 0;
  InstanceId source = 0;
  std::string object;  // the source's scene object
  std::string clip;    // the clip's name
  float clipLength = 0.0f;
  float volume = 1.0f;  // for a one-shot: the source volume × its volume scale
  float pitch = 1.0f;
  float pan = 0.0f;
  bool loop = false;
  bool mute = false;
  float value = 0.0f;
};

}  // namespace engine
