#pragma once
// AudioSource: plays a clip, simulated by the clock. Playback advances in frame step 10 by the
// unscaled delta × |pitch|, counting from the frame after Play, so IsPlaying and Time follow the
// clip length exactly; a clip that does not loop stops at its length. No clip, a destroyed clip
// or a clip of length 0 is silent: the source is then not playing. One-shots play beside the
// clip and keep the source playing till they end.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEvent.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class TypeRegistry;

class AudioSource : public Behaviour {
 public:
  AudioSource();

  Ref<AudioClip> Clip() const { return clip_; }
  // Another clip stops what plays now.
  void SetClip(Ref<AudioClip> clip);
  // Clamped to [0, 1].
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  // Clamped to [-3, 3]; playback runs at |pitch|.
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  // Clamped to [-1, 1].
  float PanStereo() const { return panStereo_; }
  void SetPanStereo(float pan);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  // Plays the clip whenever the source becomes enabled on an active object.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // Starts the clip from the beginning (again, when it plays already). Without a playable clip
  // it stops what played. A disabled source warns and plays nothing.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `clip` once beside the source's clip, at volume × `volumeScale`.
  void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1.0f);
  bool IsPlaying() const { return main_.playing || !oneShots_.empty(); }
  // Seconds into the playing clip; 0 when it does not play.
  float Time() const;
  // Moves the playing clip to `seconds` (clamped to its length).
  void SetTime(float seconds);
  int OneShotCount() const { return static_cast<int>(oneShots_.size()); }

  // One frame's advance (called by the frame loop).
  void Advance(std::int64_t unscaledMicros, std::int64_t frame);

 protected:
  void OnEnabled() override;
  // Stops everything.
  void OnDisabled() override;

 private:
  friend void RegisterAudioTypes(TypeRegistry& registry);

  struct Voice {
    Ref<AudioClip> clip;
    std::int64_t micros = 0;
    std::int64_t lengthMicros = 0;
    std::int64_t startFrame = 0;
    float volumeScale = 1.0f;
    bool playing = false;
  };

  AudioEvent Describe(AudioEventKind kind, const AudioClip* clip, float volumeScale = 1.0f) const;
  void Tell(AudioEventKind kind, const Voice& voice) const;
  void Changed() const;
  static bool Playable(const Ref<AudioClip>& clip);
  // Moves one voice on; true when it reached its end.
  bool Move(Voice& voice, std::int64_t unscaledMicros, bool loop) const;

  Ref<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float panStereo_ = 0.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;

  Voice main_;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
