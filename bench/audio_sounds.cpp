// A one-shot sound through the audio manager once its clip is cached and its pool has grown,
// against playing the same clip on an audio source directly; heap allocations per sound are
// counted (the manager should add none to what the source itself costs).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/test/TestEngine.h"
#include "game/presentation/audio/MusicMannager.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

struct Rig {
  Rig() {
    engine.Assets().AddAsset("ShortMusic_GetCoin", std::make_unique<engine::AudioClip>("ShortMusic_GetCoin", 1.0f));
    engine::AudioMixer::Current()->SetBackend(nullptr);  // no recorder growing under the loop
    manager = &engine.Create("Audio")->AddComponent<MusicMannager>();
    manager->Init();
    engine.Step();
    manager->PlaySound(AudioType::ShortMusic_GetCoin);  // fills the cache and grows the pool
    manager->StopAllSound();
  }
  engine::test::TestEngine engine;
  MusicMannager* manager = nullptr;
};

void Count(benchmark::State& state, long long before) {
  state.counters["allocs/sound"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_PlaySoundThroughTheManager(benchmark::State& state) {
  Rig rig;
  const long long before = allocations.load();
  for (auto _ : state) {
    rig.manager->PlaySound(AudioType::ShortMusic_GetCoin);
    rig.manager->StopAllSound();
  }
  Count(state, before);
  if (rig.manager->_audioSources.size() != 1) state.SkipWithError("the pool grew");
}
BENCHMARK(BM_PlaySoundThroughTheManager);

void BM_PlayOnTheSourceDirectly(benchmark::State& state) {
  Rig rig;
  engine::AudioSource& source = *rig.manager->_audioSources[0];
  engine::Ref<engine::AudioClip> clip = rig.engine.Assets().Load<engine::AudioClip>("ShortMusic_GetCoin");
  const long long before = allocations.load();
  for (auto _ : state) {
    source.SetLoop(false);
    source.SetClip(clip);
    source.SetVolume(1.0f);
    source.Play();
    source.Stop();
  }
  Count(state, before);
}
BENCHMARK(BM_PlayOnTheSourceDirectly);

}  // namespace
