#pragma once
// A small player of sound clips on 8 channels, each an audio source on this object. A one-shot
// takes the lowest idle channel, else the non-looping channel that started earliest; a looping
// channel is never interrupted by a one-shot.

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/framework/FrameworkComponent.h"

class SoundComponent : public engine::FrameworkComponent {
 public:
  static constexpr int AUDIO_CHANNEL_NUM = 8;

  struct CHANNEL {
    engine::Ref<engine::AudioSource> channel;
    // Engine time (scaled seconds) at which the channel last started a clip; 0 until then.
    float keyOnTime = 0.f;
  };

  // Creates the 8 channels, each with a new audio source on this object.
  virtual void Initialization();

  // Plays the clip once on the chosen channel; its index, or -1 when no channel may be used.
  int PlayOneShot(engine::Ref<engine::AudioClip> clip, float volume, float pan, float pitch);
  // Plays the clip looping on the lowest channel that is not playing; -1 when all are.
  int PlayLoop(engine::Ref<engine::AudioClip> clip, float volume, float pan, float pitch);
  void StopAll();
  // Channels outside 0..7 are ignored.
  void Stop(int id);
  // The clip through AssetUtils (a missing one is logged and plays silently).
  void PlayOneShotSound(std::string_view audioName, float volume);

  std::vector<CHANNEL> m_channels;

 private:
  void Play(int index, engine::Ref<engine::AudioClip> clip, float volume, float pan, float pitch, bool loop);
};
