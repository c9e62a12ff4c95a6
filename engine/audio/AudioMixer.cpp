/*
 * Keeps the list of sources, moves them on once per Advance and passes events to the backend,
 * stamped with the current frame and time. Listener volume and pause are held here, and a change
 * to either is sent out as an event of its own. Sources send their events back through Submit
 * while Advance runs.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GuardedCall.h"
#include "engine/time/TimeState.h"

namespace engine {

void AudioMixer::Add(AudioSource& source) {
  sources_.emplace_back(&source);
}

void AudioMixer::Advance(std::int64_t unscaledMicros) {
  // Dead handles are dropped before the early return, so the list shrinks even while paused.
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s.IsAlive(); });
  if (unscaledMicros <= 0 || listenerPaused_) return;
  const TimeState* time = TimeState::Current();
  const std::int64_t frame = time ? time->FrameCount() : 0;
  // Loops over a copy because a source made during the loop is appended to sources_, which could
  // invalidate its iterators. Such a source waits for the next Advance.
  snapshot_ = sources_;
  for (const Ref<AudioSource>& ref : snapshot_) {
    AudioSource* source = ref.Get();
    if (!source || source->IsDestroyPending() || !source->IsActiveAndEnabled()) continue;
    GuardedCall([&] { source->Advance(unscaledMicros, frame); });
  }
  snapshot_.clear();
}

std::size_t AudioMixer::Count() const {
  return static_cast<std::size_t>(
      std::count_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& s) { return s.IsAlive(); }));
}

void AudioMixer::Submit(AudioEvent event) const {
  if (!backend_) return;
  // Without a TimeState the event keeps the stamps it came with.
  if (const TimeState* time = TimeState::Current()) {
    event.frame = time->FrameCount();
    event.unscaledMicros = time->UnscaledNowMicros();
  }
  backend_->Submit(event);
}

void AudioMixer::SetListenerVolume(float volume) {
  if (std::isnan(volume)) return;
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Compared after clamping, so setting 1.5 when the volume is 1 sends no event.
  if (volume == listenerVolume_) return;
  listenerVolume_ = volume;
  AudioEvent event;
  event.kind = AudioEventKind::ListenerVolume;
  event.value = volume;
  Submit(event);
}

void AudioMixer::SetListenerPaused(bool paused) {
  if (paused == listenerPaused_) return;
  listenerPaused_ = paused;
  AudioEvent event;
  event.kind = AudioEventKind::ListenerPause;
  event.value = paused ? 1.0f : 0.0f;
  Submit(event);
}

}  // namespace engine
