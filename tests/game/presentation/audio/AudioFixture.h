#pragma once
// A test engine with the audio manager initialised on "Audio", a player profile whose account
// module the test owns, and clips named after the AudioType members (1 s long unless a test says
// otherwise). Playback is read back from the recorder as "frame kind channel clip volume" lines,
// the channels named music, copy and sfx0, sfx1, ... in pool order.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEvent.h"
#include "engine/log/FloatText.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/Options.h"
#include "engine/test/TestEngine.h"
#include "game/presentation/audio/AudioType.h"
#include "game/presentation/audio/MusicMannager.h"
#include "game/shell/GameClient.h"
#include "game/storage/StorageAccountInfo.h"
#include "game/storage/UserComponent.h"

namespace audiotest {

class AudioFixture : public ::testing::Test {
 protected:
  explicit AudioFixture(engine::test::Options options = {}) : engine(options) {
    engine::Ref<engine::SceneObject> client = engine.Create("GameClient");
    UserComponent& user = client->AddComponent<UserComponent>();
    user.AccountInfo = &account;
    account.SetMusic(1.0f);
    account.SetSound(1.0f);
    GameClient::SetUser(engine::MakeRef(user));
    account.OnStorageChangedEvent = [this](LocalStorage::StorageBase&) { ++profileChanges; };
    manager = engine::MakeRef(engine.Create("Audio")->AddComponent<MusicMannager>());
  }

  // A clip asset of that name (the member name of a type).
  void AddClip(std::string_view name, float seconds = 1.0f) {
    engine.Assets().AddAsset(std::string(name), std::make_unique<engine::AudioClip>(std::string(name), seconds));
  }
  void AddClip(AudioType type, float seconds = 1.0f) { AddClip(AudioTypeName(type), seconds); }
  // Every member's clip, `seconds` long unless `lengths` gives another length.
  void AddAllClips(float seconds = 1.0f, const std::map<AudioType, float>& lengths = {}) {
    for (std::size_t i = 0; i < kAudioTypeNames.size(); ++i) {
      auto special = lengths.find(static_cast<AudioType>(i));
      AddClip(kAudioTypeNames[i], special == lengths.end() ? seconds : special->second);
    }
  }
  void Init() { manager->Init(); }

  std::string Channel(engine::InstanceId id) const {
    if (id == manager->_musicAudioSource.Id()) return "music";
    if (id == manager->_musicAudioSource_copy.Id()) return "copy";
    for (std::size_t i = 0; i < manager->_audioSources.size(); ++i) {
      if (manager->_audioSources[i].Id() == id) return "sfx" + std::to_string(i);
    }
    return "?";
  }

  // Play, Stop and End events since the last call: "12 Play copy Music_Battle_Background_Attack
  // 0.5" (the volume on Play lines only); frames relative to `sinceFrame` when given.
  std::vector<std::string> TakeTrace(std::int64_t sinceFrame = 0) {
    std::vector<std::string> lines;
    for (const engine::AudioEvent& e : engine.Audio().Events()) {
      std::string kind;
      switch (e.kind) {
        case engine::AudioEventKind::Play:
          kind = "Play";
          break;
        case engine::AudioEventKind::Stop:
          kind = "Stop";
          break;
        case engine::AudioEventKind::End:
          kind = "End";
          break;
        default:
          continue;
      }
      std::string line = std::to_string(e.frame - sinceFrame) + " " + kind + " " + Channel(e.source) + " " + e.clip;
      if (e.kind == engine::AudioEventKind::Play) line += " " + engine::FloatText(e.volume);
      lines.push_back(std::move(line));
    }
    engine.Audio().Clear();
    return lines;
  }

  float Volume(const engine::Ref<engine::AudioSource>& channel) const { return channel->Volume(); }
  std::string ClipOn(const engine::Ref<engine::AudioSource>& channel) const {
    return channel->Clip() ? channel->Clip()->Name() : "none";
  }

  // Outlives the engine, whose profile component points at it.
  LocalStorage::StorageAccountInfo account;
  int profileChanges = 0;
  engine::test::TestEngine engine;
  engine::Ref<MusicMannager> manager;
};

}  // namespace audiotest
