/*
 * Registers the audio enum and two components with the type registry, pairing each enum name with
 * its value first.
 */
#include "game/presentation/audio/PresentationAudioTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "game/presentation/audio/AudioType.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/presentation/audio/MusicMannager.h"

void RegisterPresentationAudioTypes(engine::TypeRegistry& registry) {
  std::vector<std::pair<std::string, AudioType>> members;
  for (std::size_t i = 0; i < kAudioTypeNames.size(); ++i) {
    // The index becomes the value, so kAudioTypeNames must follow the numeric order of AudioType
    // from 0 without gaps.
    members.emplace_back(std::string(kAudioTypeNames[i]), static_cast<AudioType>(i));
  }
  registry.Enum<AudioType>("AudioType", std::move(members));
  registry.Component<MusicMannager>("MusicMannager", &MusicMannager::Describe);
  registry.Component<MusicListener>("MusicListener", &MusicListener::Describe);
}
