/*
 * Simulates playback with voices whose position in microseconds follows the clock: main_ for the
 * source's clip and oneShots_ beside it. Play and PlayOneShot start a voice with its length and
 * start frame, Advance moves voices and ends them, and Stop or disabling cuts them short. Starts,
 * ends and setting changes are described as events and sent through the current mixer. A source
 * joins that mixer in its constructor, so the mixer must exist before the source is made.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/DurationToMicros.h"
#include "engine/time/TimeState.h"

namespace engine {

namespace {

std::int64_t CurrentFrame() {
  const TimeState* time = TimeState::Current();
  return time ? time->FrameCount() : 0;
}

// Scales a time step by |pitch|: 16000 µs at pitch -0.5 gives 8000, so a negative pitch still
// moves forward, and pitch 0 holds the position.
std::int64_t StepMicros(std::int64_t unscaledMicros, float pitch) {
  const double step = static_cast<double>(unscaledMicros) * std::fabs(static_cast<double>(pitch));
  if (!(step > 0.0)) return 0;
  // Capped before rounding, so the result always fits in 64 bits.
  if (step >= 1e15) return 1'000'000'000'000'000;
  return static_cast<std::int64_t>(std::llround(step));
}

// Keeps `value` when `next` is NaN, else the clamped `next`; true when it changed.
bool SetClamped(float& value, float next, float lo, float hi) {
  // Clamping would not bring a NaN into range, so it is turned away first.
  if (std::isnan(next)) return false;
  next = std::clamp(next, lo, hi);
  if (next == value) return false;
  value = next;
  return true;
}

}  // namespace

AudioSource::AudioSource() {
  if (AudioMixer* mixer = AudioMixer::Current()) mixer->Add(*this);
}

// Tests the length in microseconds, not seconds, so a playing voice has lengthMicros above 0. Move
// relies on this when it takes the remainder.
bool AudioSource::Playable(const Ref<AudioClip>& clip) {
  const AudioClip* c = clip.Get();
  return c && DurationToMicros(c->Length()) > 0;
}

AudioEvent AudioSource::Describe(AudioEventKind kind, const AudioClip* clip, float volumeScale) const {
  AudioEvent e;
  e.kind = kind;
  e.source = Id();
  // A source that is no longer alive gives its own name instead of asking for its scene object.
  e.object = IsAlive() ? GetSceneObject().Name() : Name();
  if (clip) {
    e.clip = clip->Name();
    e.clipLength = clip->Length();
  }
  e.volume = volume_ * volumeScale;
  e.pitch = pitch_;
  e.pan = panStereo_;
  e.loop = loop_ && kind != AudioEventKind::PlayOneShot;
  e.mute = mute_;
  return e;
}

void AudioSource::Tell(AudioEventKind kind, const Voice& voice) const {
  if (AudioMixer* mixer = AudioMixer::Current()) mixer->Submit(Describe(kind, voice.clip.Get(), voice.volumeScale));
}

void AudioSource::Changed() const {
  if (!main_.playing) return;
  Tell(AudioEventKind::Change, main_);
}

void AudioSource::SetClip(Ref<AudioClip> clip) {
  if (clip == clip_) return;
  if (main_.playing) {
    // Cleared before the event goes out, so code reached from it sees the clip as stopped.
    // One-shots play on.
    main_.playing = false;
    Tell(AudioEventKind::Stop, main_);
    main_ = Voice{};
  }
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  if (SetClamped(volume_, volume, 0.0f, 1.0f)) Changed();
}

void AudioSource::SetPitch(float pitch) {
  if (SetClamped(pitch_, pitch, -3.0f, 3.0f)) Changed();
}

void AudioSource::SetPanStereo(float pan) {
  if (SetClamped(panStereo_, pan, -1.0f, 1.0f)) Changed();
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  Changed();
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  Changed();
}

void AudioSource::Play() {
  if (!IsAlive() || !IsActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source" + (IsAlive() ? " on '" + GetSceneObject().Name() + "'" : std::string()));
    return;
  }
  if (!Playable(clip_)) {
    if (main_.playing) {
      main_.playing = false;
      Tell(AudioEventKind::Stop, main_);
    }
    // An unplayable clip still clears the old voice, so its clip handle and position do not
    // linger.
    main_ = Voice{};
    return;
  }
  // A restart simply replaces the voice: it sends Play with no Stop before it. The start frame
  // keeps Advance from moving the voice in the frame it began.
  main_ = Voice{clip_, 0, DurationToMicros(clip_->Length()), CurrentFrame(), 1.0f, true};
  Tell(AudioEventKind::Play, main_);
}

void AudioSource::Stop() {
  if (main_.playing) {
    main_.playing = false;
    Tell(AudioEventKind::Stop, main_);
  }
  main_ = Voice{};
  // The list is emptied before the Stop events are sent, so the source no longer counts as playing
  // while they are handled. The clear() is needed because a moved-from vector has no promised
  // contents.
  std::vector<Voice> shots = std::move(oneShots_);
  oneShots_.clear();
  for (const Voice& shot : shots) Tell(AudioEventKind::Stop, shot);
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) {
  if (!IsAlive() || !IsActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source" + (IsAlive() ? " on '" + GetSceneObject().Name() + "'" : std::string()));
    return;
  }
  if (!clip.IsAlive()) {
    Debug::LogWarning("PlayOneShot was called without an audio clip on '" + GetSceneObject().Name() + "'");
    return;
  }
  if (!Playable(clip)) return;
  // NaN counts as 1 and a negative scale as 0, but there is no upper limit: volume 0.5 with scale
  // 3 is reported as 1.5.
  const float scale = std::isnan(volumeScale) ? 1.0f : std::max(volumeScale, 0.0f);
  // Read before the clip handle is moved into the voice on the next line.
  const std::int64_t length = DurationToMicros(clip->Length());
  oneShots_.push_back(Voice{std::move(clip), 0, length, CurrentFrame(), scale, true});
  Tell(AudioEventKind::PlayOneShot, oneShots_.back());
}

float AudioSource::Time() const {
  return main_.playing ? static_cast<float>(static_cast<double>(main_.micros) / 1e6) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (!main_.playing) return;
  // A position set to the full length does not end the clip here; the next Advance that moves it
  // ends it or, when looping, wraps it.
  main_.micros = std::min(DurationToMicros(seconds), main_.lengthMicros);
}

// One-shots move at the source's pitch too, and a pitch change affects voices already playing.
bool AudioSource::Move(Voice& voice, std::int64_t unscaledMicros, bool loop) const {
  voice.micros = SaturatingAddMicros(voice.micros, StepMicros(unscaledMicros, pitch_));
  if (loop) {
    // The overshoot carries into the next round: at 990000 of 1000000 µs, a step of 16000 lands on
    // 6000. No event marks the wrap.
    voice.micros %= voice.lengthMicros;
    return false;
  }
  if (voice.micros < voice.lengthMicros) return false;
  voice.micros = voice.lengthMicros;
  return true;
}

void AudioSource::Advance(std::int64_t unscaledMicros, std::int64_t frame) {
  if (main_.playing) {
    // A clip destroyed while playing sends Stop, not End, even in the frame it started.
    if (!main_.clip.IsAlive()) {
      main_.playing = false;
      Tell(AudioEventKind::Stop, main_);
      main_ = Voice{};
    } else if (main_.startFrame != frame && Move(main_, unscaledMicros, loop_)) {
      main_.playing = false;
      Tell(AudioEventKind::End, main_);
      main_ = Voice{};
    }
  }
  if (oneShots_.empty()) return;
  // Ended one-shots are copied out and reported after the erase, so an event handler that starts
  // or stops one-shots cannot change the list while it is being filtered.
  std::vector<Voice> ended;
  std::erase_if(oneShots_, [&](Voice& shot) {
    if (!shot.clip.IsAlive() || (shot.startFrame != frame && Move(shot, unscaledMicros, false))) {
      ended.push_back(shot);
      return true;
    }
    return false;
  });
  for (const Voice& shot : ended) Tell(shot.clip.IsAlive() ? AudioEventKind::End : AudioEventKind::Stop, shot);
}

void AudioSource::OnEnabled() {
  // Values bound from data skip the setters.
  volume_ = std::isnan(volume_) ? 1.0f : std::clamp(volume_, 0.0f, 1.0f);
  pitch_ = std::isnan(pitch_) ? 1.0f : std::clamp(pitch_, -3.0f, 3.0f);
  panStereo_ = std::isnan(panStereo_) ? 0.0f : std::clamp(panStereo_, -1.0f, 1.0f);
  // Runs after the clamping, so the Play event carries values in range.
  if (playOnAwake_ && Playable(clip_)) Play();
}

// Voices are dropped, not paused: enabling the source again can only start its clip from the
// beginning, and one-shots do not come back.
void AudioSource::OnDisabled() {
  Stop();
}

}  // namespace engine
