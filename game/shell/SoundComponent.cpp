/*
 * Plays clips through a fixed list of audio sources that Initialization must fill first; until
 * then both play calls return -1. PlayOneShot and PlayLoop pick an index by different rules and
 * hand it to Play, which sets up the source and stamps its start time. That stamp is what
 * PlayOneShot later compares to choose a channel to take over.
 */
#include "game/shell/SoundComponent.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/shell/AssetUtils.h"

void SoundComponent::Initialization() {
  m_channels.clear();
  for (int i = 0; i < AUDIO_CHANNEL_NUM; ++i) {
    engine::AudioSource& source = GetSceneObject().AddComponent<engine::AudioSource>();
    m_channels.push_back({engine::MakeRef(source), 0.f});
  }
}

int SoundComponent::PlayOneShot(engine::Ref<engine::AudioClip> clip, float volume, float pan, float pitch) {
  float best = 10'000'000.f;
  int oldest = -1;
  int chosen = -1;
  for (int i = 0; i < static_cast<int>(m_channels.size()); ++i) {
    const engine::AudioSource* source = m_channels[i].channel.Get();
    if (!source) continue;  // a destroyed source is no channel
    // Strict comparison lets the lower index win a tie. With eight busy one-shots started at 5, 2,
    // 2 and later times, index 1 is taken.
    if (!source->Loop() && source->IsPlaying() && m_channels[i].keyOnTime < best) {
      oldest = i;
      best = m_channels[i].keyOnTime;
    }
    if (!source->IsPlaying()) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0) chosen = oldest;
  if (chosen < 0) return -1;
  Play(chosen, std::move(clip), volume, pan, pitch, false);
  return chosen;
}

int SoundComponent::PlayLoop(engine::Ref<engine::AudioClip> clip, float volume, float pan, float pitch) {
  for (int i = 0; i < static_cast<int>(m_channels.size()); ++i) {
    const engine::AudioSource* source = m_channels[i].channel.Get();
    // Unlike a one-shot, a loop takes over nothing, so busy channels are passed by.
    if (!source || source->IsPlaying()) continue;
    Play(i, std::move(clip), volume, pan, pitch, true);
    return i;
  }
  return -1;
}

void SoundComponent::Play(int index, engine::Ref<engine::AudioClip> clip, float volume, float pan, float pitch,
                          bool loop) {
  // Callers have already checked that the index is in range and its source exists; nothing is
  // checked again here.
  CHANNEL& c = m_channels[static_cast<std::size_t>(index)];
  engine::AudioSource& source = *c.channel;
  source.SetClip(std::move(clip));
  source.SetVolume(volume);
  source.SetPitch(pitch);
  source.SetPanStereo(pan);
  source.SetLoop(loop);
  source.Play();
  // Stamped for loops too, though PlayOneShot skips looping channels when it compares times.
  c.keyOnTime = engine::Time::Now();
}

void SoundComponent::StopAll() {
  for (CHANNEL& c : m_channels)
    if (engine::AudioSource* source = c.channel.Get()) source->Stop();
}

void SoundComponent::Stop(int id) {
  if (id < 0 || id >= static_cast<int>(m_channels.size())) return;
  if (engine::AudioSource* source = m_channels[static_cast<std::size_t>(id)].channel.Get()) source->Stop();
}

void SoundComponent::PlayOneShotSound(std::string_view audioName, float volume) {
  PlayOneShot(AssetUtils::LoadAudioClip(audioName), volume, 0.f, 1.f);
}
