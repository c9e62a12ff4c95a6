#pragma once
// The game's audio manager: a growing pool of one-shot channels on "AudioNode", one looping music
// channel on "MusicNode", a second looping music channel on "MusicCopyNode" (the battle's attack
// track over the battle music), and a cache of clips by AudioType. Volumes come from the player
// profile (GameClient::User()). Reached through Instance(); Init builds the nodes once.

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "baselib/singletons/MonoSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Routine.h"
#include "game/presentation/audio/AudioType.h"

class MusicMannager : public Com::Qarn::AppBase::MonoSingleton<MusicMannager> {
 public:
  // One-shot channels on _audioNode; only grows.
  std::vector<engine::Ref<engine::AudioSource>> _audioSources;
  engine::Ref<engine::AudioSource> _musicAudioSource;
  engine::Ref<engine::AudioSource> _musicAudioSource_copy;
  // Clip cache; an entry without a live clip is looked up again.
  std::map<AudioType, engine::Ref<engine::AudioClip>> _clips;
  engine::Ref<engine::SceneObject> _audioNode;
  engine::Ref<engine::SceneObject> _musicNode;
  engine::Ref<engine::SceneObject> _musicNode_copy;
  // Clips placed on the manager by the designers; searched by exact name before the assets.
  std::vector<engine::Ref<engine::AudioClip>> audioClips;

  // Makes the three child nodes and the two music channels. A second call warns and does nothing.
  void Init();

  // Plays the clip once on a free pooled channel at the sound volume; with an end action, runs it
  // clip length + delayTime seconds of game time later (a missing clip counts as length 0).
  void PlaySound(AudioType type, std::function<void()> endAction = {}, float delayTime = 0.0f);
  // The cached clip, else the first of audioClips with the member's name, else the asset of that
  // address; none when there is none (warned once per type).
  engine::Ref<engine::AudioClip> GetAudioClip(AudioType type);
  // The first pooled channel not playing, else a new one; none before Init.
  engine::Ref<engine::AudioSource> GetAudioSource();
  void StopAllSound();

  // Loops the clip on the music channel at the music volume; the same clip goes on untouched
  // unless allowRefresh.
  void PlayMusic(AudioType type, bool allowRefresh);
  // Stops the music channel; its clip stays.
  void StopMusic();
  // As PlayMusic on the second channel, at the music volume / 1.7.
  void PlayMusic_Copy(AudioType type, bool allowRefresh);
  void StopMusic_Copy();
  engine::Ref<engine::AudioSource> GetNowType() const { return _musicAudioSource; }

  // Waits `duration` seconds of game time, then runs the action (when set).
  engine::Routine PlayWait(float duration, std::function<void()> action);

  // Both music channels to the stored music volume (0 when muted), the copy channel undivided.
  void SetMusicVolume();
  // Both music channels to `value`; nothing is stored.
  void SetMusicVolumeByhand(float value);
  // Pooled channels now playing the type's clip.
  int GetAudioSoundsNum(AudioType type);

  static void Describe(engine::TypeBuilder<MusicMannager>& t);

 private:
  // The stored volumes; 1 without a profile (warned once).
  float SoundVolumeSetting();
  float MusicVolumeSetting();
  bool HasProfile();
  bool Ready(const char* operation);
  engine::Ref<engine::SceneObject> MakeNode(const char* name);
  void PlayOn(engine::AudioSource* channel, AudioType type, bool allowRefresh, float volume);

  std::set<AudioType> missingReported_;
  bool notReadyReported_ = false;
  bool noProfileReported_ = false;
};
