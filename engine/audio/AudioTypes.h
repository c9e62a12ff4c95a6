#pragma once

namespace engine {

class TypeRegistry;

// AudioSource (fields "clip", "volume", "pitch", "panStereo", "loop", "mute", "playOnAwake")
// and AudioListener.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
