/*
 * Checks how the sound component shares eight audio channels among one-shot and looping sounds.
 * Each test puts the channels into a chosen state, starts a sound, and looks at the returned
 * channel index, the audio source behind it and its keyOnTime stamp. A one-shot may take over a
 * busy channel but never a looping one, while a loop needs a channel that is not playing. Either
 * returns -1 when it finds none.
 */
#include "game/shell/SoundComponent.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "engine/test/TestEngine.h"
#include "engine/time/Time.h"

namespace {

enum class State { Idle, Playing, Looping };

// The wanted state of one channel before the call; keyOnTime is the start stamp by which busy
// channels are compared.
struct ChannelState {
  State state = State::Idle;
  float keyOnTime = 0.f;
};

// The channels before the call and the index PlayOneShot must return, with -1 for none.
struct OneShotCase {
  const char* name;
  std::array<ChannelState, 8> channels;
  int expected;
};

// Short forms that let a row of eight channels fit on one line; P and L take the start stamp.
constexpr ChannelState I{State::Idle, 0.f};
constexpr ChannelState P(float t) { return {State::Playing, t}; }
constexpr ChannelState L(float t) { return {State::Looping, t}; }

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two lengths matter: 30 seconds keeps an arranged channel busy through the few frames a
    // test steps, and half a second lets a one-shot end within a test.
    te.Assets().AddAsset("Long", std::make_unique<engine::AudioClip>("Long", 30.f));
    te.Assets().AddAsset("Click", std::make_unique<engine::AudioClip>("Click", 0.5f));
    longClip = te.Assets().Load<engine::AudioClip>("Long");
    click = te.Assets().Load<engine::AudioClip>("Click");
    sound = &te.Create("Sound")->AddComponent<SoundComponent>();
    // Sets up the eight channels; without this call the play methods return -1, as the last test
    // shows.
    sound->Initialization();
  }

  engine::AudioSource& Source(int i) { return *sound->m_channels[static_cast<std::size_t>(i)].channel; }

  // Writes the stamps directly and starts real playback for busy channels. An idle entry resets
  // only the stamp and does not stop a source that is already playing, so a second call can add
  // busy channels but not free them.
  void Arrange(const std::array<ChannelState, 8>& states) {
    for (int i = 0; i < 8; ++i) {
      const ChannelState& s = states[static_cast<std::size_t>(i)];
      sound->m_channels[static_cast<std::size_t>(i)].keyOnTime = s.keyOnTime;
      if (s.state == State::Idle) continue;
      Source(i).SetClip(longClip);
      Source(i).SetLoop(s.state == State::Looping);
      Source(i).Play();
    }
  }

  engine::test::TestEngine te;
  engine::Ref<engine::AudioClip> longClip;
  engine::Ref<engine::AudioClip> click;
  SoundComponent* sound = nullptr;
};

class PlayOneShotTest : public SoundFixture, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(PlayOneShotTest, ChoosesTheChannel) {
  const OneShotCase& c = GetParam();
  Arrange(c.channels);
  te.Step(3);
  // Drops the events caused by the arrangement, so that whatever is in the log afterwards comes
  // from PlayOneShot.
  te.Audio().Clear();
  const float now = engine::Time::Now();
  const int chosen = sound->PlayOneShot(click, 0.6f, -0.5f, 1.5f);
  EXPECT_EQ(chosen, c.expected);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("channel " + std::to_string(i));
    const SoundComponent::CHANNEL& ch = sound->m_channels[static_cast<std::size_t>(i)];
    if (i != chosen) {
      // Neither the stamp nor the clip of a channel that was not chosen may change, as a wrong
      // stamp would spoil later choices.
      EXPECT_EQ(ch.keyOnTime, c.channels[static_cast<std::size_t>(i)].keyOnTime) << "left alone";
      EXPECT_NE(ch.channel->Clip(), click);
      continue;
    }
    EXPECT_EQ(ch.channel->Clip(), click);
    EXPECT_FLOAT_EQ(ch.channel->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(ch.channel->PanStereo(), -0.5f);
    EXPECT_FLOAT_EQ(ch.channel->Pitch(), 1.5f);
    EXPECT_FALSE(ch.channel->Loop());
    EXPECT_TRUE(ch.channel->IsPlaying());
    EXPECT_EQ(ch.keyOnTime, now);
  }
  if (c.expected < 0) {
    EXPECT_TRUE(te.Audio().Events().empty()) << "no source touched";
  }
}

const std::array<ChannelState, 8> kAllLooping{L(1), L(2), L(3), L(4), L(5), L(6), L(7), L(8)};

// Idle channels come first, lowest index first; then the non-looping channel with the earliest
// stamp. In "AllBusyTakesTheEarliestStart" the smallest stamp is 2.5, at index 3. In
// "LoopingChannelsAreNeverTaken" the loops stamped 0 and 1 are older, but only indices 1 and 3
// qualify, and 2 is less than 4, so 3 is chosen.
INSTANTIATE_TEST_SUITE_P(
    Channels, PlayOneShotTest,
    ::testing::Values(
        OneShotCase{"AllIdleTakesChannel0", {I, I, I, I, I, I, I, I}, 0},
        OneShotCase{"IdleChannel0WinsOverLaterIdleOnes", {I, P(1), I, I, P(2), I, I, I}, 0},
        OneShotCase{"LowestIdleWinsOverAnEarlierBusyOne", {P(0.5f), L(0.1f), I, P(3), I, I, I, I}, 2},
        OneShotCase{"AllBusyTakesTheEarliestStart",
                    {P(5), P(4), P(7), P(2.5f), P(9), P(6), P(8), P(3)}, 3},
        OneShotCase{"EqualStartsTakeTheLowerIndex", {P(5), P(2), P(7), P(2), P(9), P(2), P(8), P(3)}, 1},
        OneShotCase{"LoopingChannelsAreNeverTaken", {L(0), P(4), L(1), P(2), L(0), L(0), L(0), L(0)}, 3},
        OneShotCase{"OnlyNonLoopingChannelLeft", {L(0), L(1), L(2), L(3), L(4), P(9), L(6), L(7)}, 5},
        OneShotCase{"AllLoopingGivesMinusOne", kAllLooping, -1}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SoundFixture, PlayLoopTakesTheLowestChannelNotPlaying) {
  Arrange({L(1), P(1), I, P(2), I, I, I, I});
  te.Step(1);
  const float now = engine::Time::Now();
  EXPECT_EQ(sound->PlayLoop(click, 0.3f, 0.2f, 0.9f), 2);
  EXPECT_TRUE(Source(2).Loop());
  EXPECT_TRUE(Source(2).IsPlaying());
  EXPECT_EQ(Source(2).Clip(), click);
  EXPECT_FLOAT_EQ(Source(2).Volume(), 0.3f);
  EXPECT_EQ(sound->m_channels[2].keyOnTime, now);
  // Channels 0 to 3 are now busy, so the lowest idle one is 4.
  EXPECT_EQ(sound->PlayOneShot(click, 1, 0, 1), 4) << "the looping channel is not taken over";

  // None of these channels loops, so a one-shot could take one over; PlayLoop does not and gives
  // up.
  Arrange({P(1), P(1), P(1), P(1), P(1), P(1), P(1), P(1)});
  EXPECT_EQ(sound->PlayLoop(click, 1, 0, 1), -1) << "every channel plays";
}

TEST_F(SoundFixture, StopAndStopAll) {
  Arrange({P(1), L(1), P(1), I, I, I, I, L(2)});
  // The ids include -1, which the play methods return on failure, so a caller may pass that result
  // straight to Stop.
  for (int id : {-1, 8, 100}) sound->Stop(id);
  EXPECT_TRUE(Source(0).IsPlaying()) << "ids outside 0..7 do nothing";
  sound->Stop(1);
  EXPECT_FALSE(Source(1).IsPlaying());
  EXPECT_TRUE(Source(2).IsPlaying());
  sound->StopAll();
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(Source(i).IsPlaying()) << i;
}

TEST_F(SoundFixture, OneShotEndsAndFreesItsChannel) {
  EXPECT_EQ(sound->PlayOneShot(click, 1, 0, 1), 0);
  EXPECT_EQ(sound->PlayOneShot(click, 1, 0, 1), 1);
  // 0.6 seconds is more than the clip's 0.5, so both one-shots have ended and channel 0 is the
  // lowest idle one again.
  te.StepSeconds(0.6f);
  EXPECT_FALSE(Source(0).IsPlaying());
  EXPECT_EQ(sound->PlayOneShot(click, 1, 0, 1), 0);
}

TEST_F(SoundFixture, PlayOneShotSoundLoadsTheClipByName) {
  te.Step(2);
  EXPECT_EQ(sound->m_channels.size(), 8u);
  sound->PlayOneShotSound("Click", 1.f);
  EXPECT_EQ(Source(0).Clip(), click);
  EXPECT_FLOAT_EQ(Source(0).Volume(), 1.f);
  EXPECT_FLOAT_EQ(Source(0).Pitch(), 1.f);
  EXPECT_FLOAT_EQ(Source(0).PanStereo(), 0.f);

  // A missing clip: the loader logs it; the chosen channel stays silent but is stamped.
  te.Step(2);
  const float now = engine::Time::Now();
  // Channel 0 is still playing the first click, so this request goes to channel 1.
  sound->PlayOneShotSound("NoSuchClip", 1.f);
  EXPECT_EQ(sound->m_channels[1].keyOnTime, now);
  EXPECT_FALSE(Source(1).IsPlaying());
  EXPECT_FALSE(Source(1).Clip());
}

// Without Initialization both play methods report no channel, and the stop methods must simply
// return.
TEST(SoundComponentUninitialised, PlaysNothing) {
  engine::test::TestEngine te;
  SoundComponent& sound = te.Create("Sound")->AddComponent<SoundComponent>();
  EXPECT_EQ(sound.PlayOneShot({}, 1, 0, 1), -1);
  EXPECT_EQ(sound.PlayLoop({}, 1, 0, 1), -1);
  sound.Stop(0);
  sound.StopAll();
}

}  // namespace
