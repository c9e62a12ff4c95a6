/*
 * Plays the game's audio through two looping music channels and a pool of sound channels that
 * grows on demand. Init has to run first, since it creates the nodes that hold the sources; Ready
 * guards the calls that need them. A request resolves its clip in GetAudioClip, takes its volume
 * from the player profile and starts a source. End actions are timed from the clip length by a
 * routine and do not watch the source itself.
 */
#include "game/presentation/audio/MusicMannager.h"

#include <string>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/tasks/Awaitable.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/GameClient.h"
#include "game/storage/UserComponent.h"

namespace {

// Keeps the second track below the first when PlayMusic_Copy starts it: a setting of 0.85 becomes
// 0.5.
constexpr float kCopyVolumeDivisor = 1.7f;

}  // namespace

void MusicMannager::Init() {
  // A second run would add another set of nodes and overwrite the references to sources that may
  // be playing.
  if (_musicAudioSource || _musicAudioSource_copy) {
    engine::Debug::LogWarning("MusicMannager: Init has run already");
    return;
  }
  _audioNode = MakeNode("AudioNode");
  _musicNode = MakeNode("MusicNode");
  _musicAudioSource = engine::MakeRef(_musicNode->AddComponent<engine::AudioSource>());
  _musicNode_copy = MakeNode("MusicCopyNode");
  _musicAudioSource_copy = engine::MakeRef(_musicNode_copy->AddComponent<engine::AudioSource>());
  for (const auto& channel : {_musicAudioSource, _musicAudioSource_copy}) channel->SetPlayOnAwake(false);
}

engine::Ref<engine::SceneObject> MusicMannager::MakeNode(const char* name) {
  engine::Ref<engine::SceneObject> node =
      engine::SceneObject::Create(name, engine::Ref<engine::Transform>(&GetTransform()));
  node->GetTransform().SetLocalPosition(engine::Vector3::Zero());
  return node;
}

bool MusicMannager::Ready(const char* operation) {
  if (_audioNode && _musicAudioSource && _musicAudioSource_copy) return true;
  // Only the first early call is reported, so the warning names just that operation.
  if (!notReadyReported_) {
    notReadyReported_ = true;
    engine::Debug::LogWarning(std::string("MusicMannager: ") + operation + " before Init; nothing plays");
  }
  return false;
}

// True guarantees both a user component and its AccountInfo, which is why the two volume methods
// may dereference the user without a check.
bool MusicMannager::HasProfile() {
  const UserComponent* user = GameClient::User().Get();
  if (user && user->AccountInfo) return true;
  if (!noProfileReported_) {
    noProfileReported_ = true;
    engine::Debug::LogWarning("MusicMannager: no player profile; volumes are 1");
  }
  return false;
}

float MusicMannager::SoundVolumeSetting() {
  if (!HasProfile()) return 1.0f;
  const UserComponent& user = *GameClient::User();
  return user.IsSoundMute() ? 0.0f : user.SoundVolume();
}

float MusicMannager::MusicVolumeSetting() {
  if (!HasProfile()) return 1.0f;
  const UserComponent& user = *GameClient::User();
  return user.IsMusicMute() ? 0.0f : user.MusicVolume();
}

engine::Ref<engine::AudioClip> MusicMannager::GetAudioClip(AudioType type) {
  // An empty cache entry is no hit, so a missing clip is looked for again on each request.
  // missingReported_ keeps that from repeating the warning.
  if (auto cached = _clips.find(type); cached != _clips.end() && cached->second) return cached->second;
  const std::string_view name = AudioTypeName(type);
  engine::Ref<engine::AudioClip> clip;
  // Clips assigned in audioClips win over loading by name.
  for (const auto& designed : audioClips) {
    if (designed && designed->Name() == name) {
      clip = designed;
      break;
    }
  }
  if (!clip && !name.empty()) clip = AssetUtils::XLoadAudioClip(name);
  _clips[type] = clip;
  if (!clip && missingReported_.insert(type).second) {
    engine::Debug::LogWarning("MusicMannager: no audio clip for '" +
                              (name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name)) +
                              "'; it plays silently");
  }
  return clip;
}

engine::Ref<engine::AudioSource> MusicMannager::GetAudioSource() {
  // The first idle channel is reused, and a new one is added only when all are busy: with three
  // sounds playing, the fourth gets a new source. Sources are not removed again, so the pool stays
  // at its largest size.
  for (const auto& channel : _audioSources) {
    if (channel && !channel->IsPlaying()) return channel;
  }
  if (!Ready("GetAudioSource")) return {};
  engine::AudioSource& added = _audioNode->AddComponent<engine::AudioSource>();
  added.SetPlayOnAwake(false);
  _audioSources.push_back(engine::MakeRef(added));
  return _audioSources.back();
}

void MusicMannager::PlaySound(AudioType type, std::function<void()> endAction, float delayTime) {
  engine::Ref<engine::AudioClip> clip = GetAudioClip(type);
  if (engine::AudioSource* channel = GetAudioSource().Get()) {
    channel->SetLoop(false);
    channel->SetPlayOnAwake(false);
    channel->SetClip(clip);
    channel->SetVolume(SoundVolumeSetting());
    channel->Play();
  }
  // The action is scheduled even if the clip or the channel is missing; a missing clip counts as
  // length 0. A 2 s clip with a delay of 1 runs it after 3 s. StopAllSound does not cancel it, so
  // an action has to check for itself whether it still applies.
  if (endAction) {
    const float length = clip ? clip->Length() : 0.0f;
    StartRoutine(PlayWait(length + delayTime, std::move(endAction)));
  }
}

// The action is taken by value so that the coroutine owns it; a reference would dangle once
// PlaySound has returned.
engine::Routine MusicMannager::PlayWait(float duration, std::function<void()> action) {
  co_await engine::WaitSeconds(duration);
  if (action) action();
}

void MusicMannager::StopAllSound() {
  for (const auto& channel : _audioSources) {
    if (channel && channel->IsPlaying()) channel->Stop();
  }
}

void MusicMannager::PlayOn(engine::AudioSource* channel, AudioType type, bool allowRefresh, float volume) {
  engine::Ref<engine::AudioClip> clip = GetAudioClip(type);
  if (!channel) return;
  // The same clip without allowRefresh leaves the channel untouched, volume included; with it, the
  // track is set and started again.
  if (clip == channel->Clip() && !allowRefresh) return;
  channel->SetClip(clip);
  channel->SetLoop(true);
  channel->SetVolume(volume);
  channel->Play();
}

void MusicMannager::PlayMusic(AudioType type, bool allowRefresh) {
  if (!Ready("PlayMusic")) return;
  PlayOn(_musicAudioSource.Get(), type, allowRefresh, MusicVolumeSetting());
}

void MusicMannager::StopMusic() {
  if (engine::AudioSource* channel = _musicAudioSource.Get()) channel->Stop();
}

void MusicMannager::PlayMusic_Copy(AudioType type, bool allowRefresh) {
  if (!Ready("PlayMusic_Copy")) return;
  PlayOn(_musicAudioSource_copy.Get(), type, allowRefresh, MusicVolumeSetting() / kCopyVolumeDivisor);
}

void MusicMannager::StopMusic_Copy() {
  if (engine::AudioSource* channel = _musicAudioSource_copy.Get()) channel->Stop();
}

// PlayOn sets the volume only when it starts a track, so a changed setting reaches running music
// through this method.
void MusicMannager::SetMusicVolume() {
  if (engine::AudioSource* channel = _musicAudioSource.Get()) channel->SetVolume(MusicVolumeSetting());
  if (engine::AudioSource* channel = _musicAudioSource_copy.Get()) channel->SetVolume(MusicVolumeSetting());
}

// The value lasts until the next track start or SetMusicVolume writes the stored setting again.
void MusicMannager::SetMusicVolumeByhand(float value) {
  if (engine::AudioSource* channel = _musicAudioSource.Get()) channel->SetVolume(value);
  if (engine::AudioSource* channel = _musicAudioSource_copy.Get()) channel->SetVolume(value);
}

int MusicMannager::GetAudioSoundsNum(AudioType type) {
  engine::Ref<engine::AudioClip> clip = GetAudioClip(type);
  int count = 0;
  for (const auto& channel : _audioSources) {
    // A finished or stopped channel keeps its clip, so the clip alone would also count sounds that
    // have ended.
    if (channel && channel->IsPlaying() && channel->Clip() == clip) ++count;
  }
  return count;
}

// Registers the nodes, sources and assigned clips; the clip cache and the report flags are not
// registered.
void MusicMannager::Describe(engine::TypeBuilder<MusicMannager>& t) {
  t.Base<engine::Behaviour>();
  t.Field("_audioSources", &MusicMannager::_audioSources);
  t.Field("_musicAudioSource", &MusicMannager::_musicAudioSource);
  t.Field("_musicAudioSource_copy", &MusicMannager::_musicAudioSource_copy);
  t.Field("_audioNode", &MusicMannager::_audioNode);
  t.Field("_musicNode", &MusicMannager::_musicNode);
  t.Field("_musicNode_copy", &MusicMannager::_musicNode_copy);
  t.Field("audioClips", &MusicMannager::audioClips);
}
