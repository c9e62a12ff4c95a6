/*
 * Describes AudioSource and AudioListener to the type registry: both are registered by name with
 * Behaviour as their base, and AudioSource pairs seven data names with the members they fill,
 * while AudioListener adds no fields of its own.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Component<AudioSource>("AudioSource", [](TypeBuilder<AudioSource>& t) {
    t.Base<Behaviour>();
    t.Field("clip", &AudioSource::clip_);
    t.Field("volume", &AudioSource::volume_);
    t.Field("pitch", &AudioSource::pitch_);
    t.Field("panStereo", &AudioSource::panStereo_);
    t.Field("loop", &AudioSource::loop_);
    t.Field("mute", &AudioSource::mute_);
    t.Field("playOnAwake", &AudioSource::playOnAwake_);
  });
  registry.Component<AudioListener>("AudioListener", [](TypeBuilder<AudioListener>& t) { t.Base<Behaviour>(); });
}

}  // namespace engine
