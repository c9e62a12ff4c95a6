// Frame step 10 as a whole: animators first, then particle systems, then audio sources, all
// after Update and before LateUpdate.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/animation/AnimatorFixture.h"

namespace enginetest {
namespace {

using engine::Animator;
using engine::AudioClip;
using engine::AudioSource;
using engine::ParticleSystem;
using engine::Ref;

// Records what it sees in LateUpdate.
class LateWatcher : public engine::Behaviour {
 public:
  explicit LateWatcher(std::function<void()> watch) : watch_(std::move(watch)) {}

 protected:
  void LateUpdate() override { watch_(); }

 private:
  std::function<void()> watch_;
};

TEST_F(AnimatorFixture, AnEventStartsParticlesAndSoundInTheSameFrame) {
  auto charge = std::make_unique<AudioClip>("SFX_Harald_Skill1_Charge", 0.2f);
  ParticleSystem* spell = nullptr;
  AudioSource* voice = nullptr;
  Animator& hero = Model("Hero", nullptr, [&](EventReceiver&, const std::string& args) {
    if (args != "SFX_Harald_Skill1_Charge") return;
    spell->Play();
    voice->PlayOneShot(Ref<AudioClip>(charge.get()));
  });
  spell = &engine.Create("Spell")->AddComponent<ParticleSystem>();
  spell->main.playOnAwake = false;
  spell->Stop();
  spell->emission.rateOverTime = 0;
  spell->emission.bursts = {ParticleSystem::Burst{0, 4}};
  voice = &hero.GetSceneObject().AddComponent<AudioSource>();
  std::vector<std::string> late;
  engine.Create("Watcher")->AddComponent<LateWatcher>([&] {
    late.push_back(std::to_string(engine::Time::FrameCount()) + " particles=" + std::to_string(spell->ParticleCount()) +
                   " sound=" + (voice->IsPlaying() ? "on" : "off"));
  });
  hero.SetTrigger("Skill1");
  engine.Step(4);
  // The audio event at 0.1 s falls in frame 1; the burst fires that frame; the sound counts from
  // frame 2 and ends after 0.2 s, in frame 3.
  EXPECT_EQ(late, (std::vector<std::string>{"1 particles=4 sound=on", "2 particles=4 sound=on",
                                            "3 particles=4 sound=off", "4 particles=4 sound=off"}));
  EXPECT_EQ(engine.Audio().Trace(),
            (std::vector<std::string>{"1 PlayOneShot Hero 'SFX_Harald_Skill1_Charge' volume=1 pitch=1 pan=0",
                                      "3 End Hero 'SFX_Harald_Skill1_Charge'"}));
}

}  // namespace
}  // namespace enginetest
