#pragma once
// The audio sources of one engine: advanced in creation order in frame step 10 by unscaled time
// (a time-scale pause does not freeze sounds), and the listener's master volume and pause.
// Their events go to the backend (none: dropped).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/log/CurrentOf.h"

namespace engine {

class AudioSource;

class AudioMixer : public CurrentOf<AudioMixer> {
 public:
  // Called by each source when it is made (so the list is in creation order).
  void Add(AudioSource& source);
  // Advances every playing source that is enabled on an active object; nothing while paused.
  void Advance(std::int64_t unscaledMicros);
  std::size_t Count() const;

  void SetBackend(std::shared_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
  AudioBackend* Backend() const { return backend_.get(); }
  // Stamps the frame and time on the event and hands it to the backend.
  void Submit(AudioEvent event) const;

  float ListenerVolume() const { return listenerVolume_; }
  // Clamped to [0, 1]; NaN is ignored.
  void SetListenerVolume(float volume);
  bool ListenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused);

 private:
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioSource>> snapshot_;
  std::shared_ptr<AudioBackend> backend_;
  float listenerVolume_ = 1.0f;
  bool listenerPaused_ = false;
};

}  // namespace engine
