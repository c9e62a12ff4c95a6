// The audio manager: its nodes and channels, the growing channel pool, music that does not
// restart on the same clip, volumes from the profile, where clips come from, and the end actions
// of sounds in game time.
#include "game/presentation/audio/MusicMannager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "tests/game/presentation/audio/AudioFixture.h"

namespace audiotest {
namespace {

using engine::LogLevel;

// Exercises the audio manager from the outside: a test registers clips, calls Init, makes play,
// stop or volume calls and steps the engine in frames of 1/60 s. It then reads the channels, the
// recorded audio events or the log. Pooled channels carry short sounds, while two fixed channels
// carry the music and its copy, and the tests keep checking that a call meant for one group leaves
// the other alone. Stored volumes reach the manager through the account profile. Clips normally
// have to exist and Init has to run before a play call; the tests that break that order pin down
// the warnings.
class MusicMannagerTest : public AudioFixture {};

TEST_F(MusicMannagerTest, InitMakesThreeNodesAtTheManagerAndAChannelOnEachMusicNode) {
  // Moving the manager off the origin first gives the checks below their force: a node with local
  // position zero can only stand at (3, 4, 5) if it is a child of the manager.
  manager->GetTransform().SetPosition({3, 4, 5});
  Init();
  engine::Transform& root = manager->GetTransform();
  ASSERT_EQ(root.ChildCount(), 3);
  const char* names[] = {"AudioNode", "MusicNode", "MusicCopyNode"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(root.GetChild(i).GetSceneObject().Name(), names[i]);
    EXPECT_EQ(root.GetChild(i).LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(root.GetChild(i).Position(), engine::Vector3(3, 4, 5));
  }
  // Init leaves AudioNode without an AudioSource because the pool starts empty; PlaySound adds
  // channels when it needs them.
  EXPECT_FALSE(manager->_audioNode->GetComponent<engine::AudioSource>()) << "pooled channels come later";
  EXPECT_EQ(manager->_musicNode->GetComponent<engine::AudioSource>(), manager->_musicAudioSource);
  EXPECT_EQ(manager->_musicNode_copy->GetComponent<engine::AudioSource>(), manager->_musicAudioSource_copy);
  EXPECT_EQ(manager->GetNowType(), manager->_musicAudioSource);
  EXPECT_EQ(MusicMannager::Instance(), manager) << "the manager that woke is the instance";

  // Init is guarded against a repeat. Without the guard a second call would add three more nodes,
  // and the child count would be 6.
  Init();
  EXPECT_EQ(root.ChildCount(), 3) << "a second Init makes nothing";
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning, "MusicMannager: Init has run already"));
}

TEST_F(MusicMannagerTest, SoundsOfOneFrameTakeOneChannelEachAndAFinishedChannelIsReused) {
  // At 1/60 s per frame, 0.1 s is six frames, so this clip is still busy after five steps and free
  // after the sixth. The other two clips outlast the test.
  AddClip(AudioType::ShortMusic_click1, 0.1f);
  AddClip(AudioType::ShortMusic_GetCoin);
  AddClip(AudioType::ShortMusic_Cheer);
  Init();
  engine.Step();
  // The trace below counts frames from this one, so its numbers do not depend on how many frames
  // the setup took.
  const std::int64_t start = engine::Time::FrameCount();
  // No frame passes between these three calls, so none of the channels can be free again and each
  // sound needs its own.
  manager->PlaySound(AudioType::ShortMusic_click1);
  manager->PlaySound(AudioType::ShortMusic_GetCoin);
  manager->PlaySound(AudioType::ShortMusic_Cheer);
  EXPECT_EQ(manager->_audioSources.size(), 3u);
  engine.Step(5);
  manager->PlaySound(AudioType::ShortMusic_GetCoin);
  EXPECT_EQ(manager->_audioSources.size(), 4u) << "0.1 s of clip is not over after five frames";
  // The sixth frame ends click1 on the first channel. Cheer then takes that channel over and the
  // pool stays at four.
  engine.Step(1);
  manager->PlaySound(AudioType::ShortMusic_Cheer);
  EXPECT_EQ(manager->_audioSources.size(), 4u);
  // A Play entry reads as frame, event, channel, clip and volume. In frame 6 the End of sfx0 comes
  // before its next Play, which shows that the channel was free before it was reused.
  EXPECT_EQ(TakeTrace(start), (std::vector<std::string>{
                                  "0 Play sfx0 ShortMusic_click1 1",
                                  "0 Play sfx1 ShortMusic_GetCoin 1",
                                  "0 Play sfx2 ShortMusic_Cheer 1",
                                  "5 Play sfx3 ShortMusic_GetCoin 1",
                                  "6 End sfx0 ShortMusic_click1",
                                  "6 Play sfx0 ShortMusic_Cheer 1",
                              }));
  for (const auto& channel : manager->_audioSources) {
    EXPECT_FALSE(channel->Loop());
    EXPECT_FALSE(channel->PlayOnAwake());
    EXPECT_EQ(&channel->GetSceneObject(), manager->_audioNode.Get()) << "every pooled channel is on AudioNode";
  }
}

TEST_F(MusicMannagerTest, TheSameMusicGoesOnUntouchedUnlessARefreshIsAsked) {
  AddAllClips();
  Init();
  engine.Step();
  const std::int64_t start = engine::Time::FrameCount();
  manager->PlayMusic(AudioType::Music_Home_Background, false);
  engine.Step(10);
  // The stored volume changes while the music plays, so a repeated PlayMusic that did more than
  // return early would show up as 0.4 on the channel.
  account.SetMusic(0.4f);
  manager->PlayMusic(AudioType::Music_Home_Background, false);
  EXPECT_FLOAT_EQ(Volume(manager->_musicAudioSource), 1.0f) << "no volume change either";
  // Ten frames are about 0.167 s, so a time above 0.1 means playback went on; a restart would read
  // 0.
  EXPECT_GT(manager->_musicAudioSource->Time(), 0.1f) << "not restarted";
  engine.Step(10);
  // With the refresh flag the same clip starts over and the stored volume is read again, hence the
  // 0.4 at frame 20 of the trace.
  manager->PlayMusic(AudioType::Music_Home_Background, true);
  EXPECT_EQ(manager->_musicAudioSource->Time(), 0.0f);
  EXPECT_TRUE(manager->_musicAudioSource->Loop());
  engine.Step(70);
  EXPECT_TRUE(manager->_musicAudioSource->IsPlaying()) << "music loops";
  // The trace holds two Play entries and no End, although 70 more frames have run: looping is not
  // reported as a new start.
  EXPECT_EQ(TakeTrace(start), (std::vector<std::string>{"0 Play music Music_Home_Background 1",
                                                        "20 Play music Music_Home_Background 0.4"}));
}

TEST_F(MusicMannagerTest, StoppedMusicKeepsItsClipAndStopAllSoundLeavesTheMusic) {
  AddAllClips();
  Init();
  manager->PlayMusic(AudioType::Music_Battle_Background, false);
  manager->PlayMusic_Copy(AudioType::Music_Battle_Background_Attack, false);
  manager->PlaySound(AudioType::ShortMusic_Cheer);
  // StopAllSound reaches the pooled channels. Both music channels have stop calls of their own,
  // and no frame has to pass before any of these calls takes effect.
  manager->StopAllSound();
  EXPECT_FALSE(manager->_audioSources[0]->IsPlaying());
  EXPECT_TRUE(manager->_musicAudioSource->IsPlaying());
  EXPECT_TRUE(manager->_musicAudioSource_copy->IsPlaying());
  manager->StopMusic();
  manager->StopMusic_Copy();
  EXPECT_FALSE(manager->_musicAudioSource->IsPlaying());
  EXPECT_FALSE(manager->_musicAudioSource_copy->IsPlaying());
  // Stopping does not take the clip off the channel, so a stopped music channel still tells what
  // it last played.
  EXPECT_EQ(ClipOn(manager->_musicAudioSource), "Music_Battle_Background");
  EXPECT_EQ(ClipOn(manager->_musicAudioSource_copy), "Music_Battle_Background_Attack");
}

struct VolumeCase {
  std::string name;
  // Written to the profile before playing; the two fields after it are the volumes expected on the
  // channels.
  float storedMusic;
  float music;
  // The music volume divided by 1.7, for example 0.85 / 1.7 = 0.5.
  float copy;
};

// GoogleTest prints the case with this operator; without it a failure would show the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& os, const VolumeCase& c) {
  return os << c.name;
}

class MusicVolumeTest : public AudioFixture, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MusicVolumeTest, TheCopyChannelPlaysAtMusicVolumeOverOnePointSevenUntilTheVolumeIsSetAgain) {
  const VolumeCase& c = GetParam();
  AddAllClips();
  Init();
  // The profile changes after Init, so the expected volumes only come out if the manager reads
  // them at play time.
  account.SetMusic(c.storedMusic);
  manager->PlayMusic(AudioType::Music_Battle_Background, true);
  manager->PlayMusic_Copy(AudioType::Music_Battle_Background_Attack, true);
  EXPECT_FLOAT_EQ(Volume(manager->_musicAudioSource), c.music);
  EXPECT_FLOAT_EQ(Volume(manager->_musicAudioSource_copy), c.copy);
  // SetMusicVolume writes one volume to both channels and so undoes the division by 1.7. With a
  // stored 1.0 the copy goes from about 0.588 up to 1.0.
  manager->SetMusicVolume();
  EXPECT_FLOAT_EQ(Volume(manager->_musicAudioSource), c.music);
  EXPECT_FLOAT_EQ(Volume(manager->_musicAudioSource_copy), c.music) << "the copy channel gets the full volume";
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(StoredVolumes, MusicVolumeTest,
                         ::testing::Values(VolumeCase{"MutedPlaysSilently", 0.0f, 0.0f, 0.0f},
                                           VolumeCase{"EightyFiveHundredthsGiveTheCopyAHalf", 0.85f, 0.85f, 0.5f},
                                           VolumeCase{"FullVolume", 1.0f, 1.0f, 1.0f / 1.7f}),
                         [](const auto& p) { return p.param.name; });

TEST_F(MusicMannagerTest, VolumeByHandReachesBothMusicChannelsAndStoresNothing) {
  AddAllClips();
  Init();
  account.SetMusic(0.85f);
  // Sampled after SetMusic, so that the change made by the test itself is not counted against the
  // manager.
  const int changes = profileChanges;
  manager->PlayMusic(AudioType::Music_Battle_Background, true);
  manager->PlayMusic_Copy(AudioType::Music_Battle_Background_Attack, true);
  // The value given by hand goes to both channels undivided: the copy gets 0.3, not 0.3 / 1.7. The
  // profile keeps its 0.85.
  manager->SetMusicVolumeByhand(0.3f);
  EXPECT_FLOAT_EQ(Volume(manager->_musicAudioSource), 0.3f);
  EXPECT_FLOAT_EQ(Volume(manager->_musicAudioSource_copy), 0.3f);
  EXPECT_FLOAT_EQ(account.Music(), 0.85f);
  EXPECT_EQ(profileChanges, changes);
}

TEST_F(MusicMannagerTest, SoundsPlayAtTheStoredSoundVolumeAndSilentlyWhenMuted) {
  AddAllClips();
  Init();
  account.SetSound(0.6f);
  manager->PlaySound(AudioType::ShortMusic_GetCoin);
  EXPECT_FLOAT_EQ(Volume(manager->_audioSources[0]), 0.6f);
  account.SetSound(0.0f);
  // The first sound is still playing, since no frame has passed, so this one lands on channel 1.
  // Muting does not skip the sound; it takes a channel at volume 0.
  manager->PlaySound(AudioType::ShortMusic_GetCoin);
  EXPECT_FLOAT_EQ(Volume(manager->_audioSources[1]), 0.0f);
}

TEST_F(MusicMannagerTest, ADesignerClipBeatsTheAssetOfTheSameName) {
  // The three candidates differ in length (1, 2 and 3 s), so the length of the returned clip tells
  // which source won.
  AddClip(AudioType::ShortMusic_GetCoin, 1.0f);
  // The asset key differs from the clip name on purpose: the designer list is matched by the name
  // of the clip, not by the key it was loaded under.
  engine.Assets().AddAsset("DesignerCoin", std::make_unique<engine::AudioClip>("ShortMusic_GetCoin", 2.0f));
  engine.Assets().AddAsset("DesignerOther", std::make_unique<engine::AudioClip>("shortmusic_getcoin", 3.0f));
  // The designers' list bound from scene data.
  engine.Assets().AddPrefab("AudioManager", R"({"format": 1, "root": {"name": "AudioManager", "components": [
      {"type": "MusicMannager", "fields": {"audioClips": [{"asset": "DesignerOther"}, {"asset": "DesignerCoin"}]}}]}})");
  // Instantiating the prefab wakes a second manager while the fixture's own still exists, so the
  // two lookups below can be compared side by side.
  engine::Ref<engine::SceneObject> placed = engine.Instantiate("AudioManager");
  ASSERT_TRUE(placed);
  engine::Ref<MusicMannager> designed = placed->GetComponent<MusicMannager>();
  ASSERT_EQ(designed->audioClips.size(), 2u);
  EXPECT_EQ(MusicMannager::Instance(), designed) << "the last manager to wake wins";

  // DesignerOther comes first in the list but is spelt in lower case. A match that ignored case
  // would return its 3 s instead of 2 s.
  engine::Ref<engine::AudioClip> clip = designed->GetAudioClip(AudioType::ShortMusic_GetCoin);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Length(), 2.0f) << "exact name, designer list first";
  EXPECT_EQ(manager->GetAudioClip(AudioType::ShortMusic_GetCoin)->Length(), 1.0f) << "no list: the asset";
  EXPECT_EQ(designed->GetAudioClip(AudioType::ShortMusic_GetCoin), clip) << "cached";
}

TEST_F(MusicMannagerTest, AMissingClipIsNoneEachTimeWarnedOnceAndFoundOnceItExists) {
  Init();
  EXPECT_FALSE(manager->GetAudioClip(AudioType::ShortMusic_FlopCard));
  EXPECT_FALSE(manager->GetAudioClip(AudioType::ShortMusic_FlopCard));
  // PlaySound looks the clip up a third time. It still takes a channel, which then stays idle.
  manager->PlaySound(AudioType::ShortMusic_FlopCard);
  ASSERT_EQ(manager->_audioSources.size(), 1u);
  EXPECT_FALSE(manager->_audioSources[0]->IsPlaying()) << "a channel without a clip plays nothing";
  // Three failed lookups leave one warning, so a missing clip cannot flood the log.
  EXPECT_EQ(engine.Logs().Count(LogLevel::Warning), 1);
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning,
                                     "MusicMannager: no audio clip for 'ShortMusic_FlopCard'; it plays silently"));
  // A miss must not be cached as a final answer: once the asset exists, the next lookup finds it.
  AddClip(AudioType::ShortMusic_FlopCard);
  engine::Ref<engine::AudioClip> clip = manager->GetAudioClip(AudioType::ShortMusic_FlopCard);
  ASSERT_TRUE(clip) << "looked up again";
  EXPECT_EQ(clip->Name(), "ShortMusic_FlopCard");
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 0);
}

TEST_F(MusicMannagerTest, PlayingCountsOnlyPooledChannelsNowPlayingThatClip) {
  AddAllClips();
  Init();
  manager->PlaySound(AudioType::ShortMusic_GetCoin);
  engine.Step(30);
  manager->PlaySound(AudioType::ShortMusic_GetCoin);
  manager->PlaySound(AudioType::ShortMusic_click1);
  // The music channel plays the coin clip too, so a count that looked beyond the pool would give
  // 3.
  manager->PlayMusic(AudioType::ShortMusic_GetCoin, false);
  EXPECT_EQ(manager->GetAudioSoundsNum(AudioType::ShortMusic_GetCoin), 2);
  // The first coin sound is now 61 frames old and over, while the second has run for 31 and still
  // counts.
  engine.Step(31);
  EXPECT_EQ(manager->GetAudioSoundsNum(AudioType::ShortMusic_GetCoin), 1) << "the first one ended";
  manager->StopAllSound();
  EXPECT_EQ(manager->GetAudioSoundsNum(AudioType::ShortMusic_GetCoin), 0);
  EXPECT_TRUE(manager->_musicAudioSource->IsPlaying());
  EXPECT_EQ(manager->GetAudioSoundsNum(AudioType::ShortMusic_FlopCard), 0);
}

// The end action of a sound, counted in frames of 1/60 s from the frame after the call.
struct EndActionCase {
  std::string name;
  bool clipExists;
  // Used only when clipExists is true; a missing clip adds no time to the wait.
  float clipSeconds;
  float delay;
  // Clip length plus delay, times 60, and at least 1: (0.5 + 0.25) × 60 = 45.
  int frames;
};

std::ostream& operator<<(std::ostream& os, const EndActionCase& c) {
  return os << c.name;
}

class EndActionTest : public AudioFixture, public ::testing::WithParamInterface<EndActionCase> {};

TEST_P(EndActionTest, RunsOnceClipLengthPlusDelayOfGameTimeHavePassed) {
  const EndActionCase& c = GetParam();
  if (c.clipExists) AddClip(AudioType::ShortMusic_IslandHit, c.clipSeconds);
  Init();
  engine.Step();
  int runs = 0;
  manager->PlaySound(
      AudioType::ShortMusic_IslandHit, [&runs] { ++runs; }, c.delay);
  // With a single expected frame there is no earlier frame in which to check that the action has
  // not run yet.
  if (c.frames > 1) {
    engine.Step(c.frames - 1);
    EXPECT_EQ(runs, 0) << "one frame early";
  }
  engine.Step(1);
  EXPECT_EQ(runs, 1);
  // The extra 200 frames show that the action fires once and does not repeat.
  engine.Step(200);
  EXPECT_EQ(runs, 1);
}

// A negative delay moves the action ahead of the clip's end: (1.0 - 0.2) × 60 = 48 frames. Where
// the sum falls below zero, as in 0.1 - 0.5, the action runs on the next frame and not inside the
// PlaySound call.
INSTANTIATE_TEST_SUITE_P(Timings, EndActionTest,
                         ::testing::Values(EndActionCase{"LengthPlusDelay", true, 0.5f, 0.25f, 45},
                                           EndActionCase{"ShortlyBeforeTheEnd", true, 1.0f, -0.2f, 48},
                                           EndActionCase{"MissingClipWaitsTheDelayAlone", false, 0.0f, 0.5f, 30},
                                           EndActionCase{"MissingClipAndNegativeDelayRunNextFrame", false, 0.0f, -0.2f,
                                                         1},
                                           EndActionCase{"DelayLongerThanTheClipBack", true, 0.1f, -0.5f, 1}),
                         [](const auto& p) { return p.param.name; });

TEST_F(MusicMannagerTest, EndActionsWaitWhileTheTimeScaleIsZeroAndTheSoundPlaysOn) {
  AddClip(AudioType::ShortMusic_IslandHit, 0.5f);
  Init();
  engine::Time::SetScale(0.0f);
  engine.Step();
  int runs = 0;
  manager->PlaySound(
      AudioType::ShortMusic_IslandHit, [&runs] { ++runs; }, 0.0f);
  // Two seconds of real time pass, so the 0.5 s clip ends, but game time stands still and the
  // action must not run.
  engine.Step(120);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(manager->_audioSources[0]->IsPlaying()) << "sounds follow real time";
  engine::Time::SetScale(1.0f);
  // Thirty frames make up the 0.5 s of game time; one more is stepped. The wait starts from zero
  // here, because the frozen frames added nothing.
  engine.Step(31);
  EXPECT_EQ(runs, 1);
}

TEST_F(MusicMannagerTest, BeforeInitNothingPlaysAndOneWarningSaysWhy) {
  AddAllClips();
  // Init is left out on purpose. The five calls below must neither create a channel nor emit an
  // audio event, and together they log one warning.
  manager->PlaySound(AudioType::ShortMusic_GetCoin);
  manager->PlayMusic(AudioType::Music_Home_Background, false);
  manager->PlayMusic_Copy(AudioType::Music_Battle_Background_Attack, false);
  manager->SetMusicVolume();
  manager->StopMusic();
  engine.Step(2);
  EXPECT_TRUE(manager->_audioSources.empty());
  EXPECT_TRUE(engine.Audio().Events().empty());
  EXPECT_EQ(engine.Logs().Count(LogLevel::Warning), 1);
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Warning, "before Init"));
}

TEST_F(MusicMannagerTest, WithoutAProfileEverythingPlaysAtFullVolume) {
  // Clears the user before Init, so no stored volume can be read and both play calls fall back to
  // 1.0.
  GameClient::SetUser({});
  AddAllClips();
  Init();
  manager->PlaySound(AudioType::ShortMusic_GetCoin);
  manager->PlayMusic(AudioType::Music_Home_Background, false);
  EXPECT_FLOAT_EQ(Volume(manager->_audioSources[0]), 1.0f);
  EXPECT_FLOAT_EQ(Volume(manager->_musicAudioSource), 1.0f);
  // Two play calls leave a single warning between them.
  EXPECT_EQ(engine.Logs().Count(LogLevel::Warning), 1);
}

TEST(AudioTypeTest, MembersAreRegisteredUnderTheirClipNames) {
  const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  // The registered names have to equal the clip names, because the manager finds a clip by the
  // name of its enum member.
  EXPECT_EQ(registry.EnumName(AudioType::Music_Battle_Background), "Music_Battle_Background");
  EXPECT_EQ(registry.EnumName(AudioType::ShortMusic_click1), "ShortMusic_click1");
  EXPECT_EQ(registry.EnumName(AudioType::Music_Battle_Background_Attack), "Music_Battle_Background_Attack");
  EXPECT_EQ(registry.EnumName(AudioType::ShortMusic_ChessLevelUp2), "ShortMusic_ChessLevelUp2");
  EXPECT_EQ(registry.EnumValue<AudioType>("ShortMusic_DrawCardFly"), AudioType::ShortMusic_DrawCardFly);
  // A number outside the named members gives an empty name, not a failure.
  EXPECT_EQ(AudioTypeName(static_cast<AudioType>(20)), "");
}

}  // namespace
}  // namespace audiotest

namespace audiotest {
namespace {

// Checks the real clip bundles instead of clips made up by the test, so a cue added to the enum
// without its audio data fails here. It walks the list of cue names, resolves each through the
// type registry and asks the manager for the clip. The bundles must be initialized before the
// first lookup.
class ShippedClipsTest : public AudioFixture {};

TEST_F(ShippedClipsTest, EveryCueHasAShippedClipAndTheIslandHitOutlastsItsEarlyAction) {
  // HEX_SOURCE_DIR has to be defined by the build as the root of the source tree, so the test does
  // not depend on the working directory.
  ASSERT_TRUE(engine.Assets().Initialize(std::filesystem::path(HEX_SOURCE_DIR) / "data" / "bundles"));
  Init();
  for (std::string_view name : kAudioTypeNames) {
    SCOPED_TRACE(std::string(name));
    const auto type = engine::TypeRegistry::Instance().EnumValue<AudioType>(name);
    ASSERT_TRUE(type);
    engine::Ref<engine::AudioClip> clip = manager->GetAudioClip(*type);
    // A failed ASSERT leaves the test at the first cue without a clip; the trace above names that
    // cue.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), name);
    EXPECT_GT(clip->Length(), 0.0f);
  }
  // An action placed 0.2 s before the end needs a longer clip than that; otherwise length plus
  // delay would be no more than zero and the action would run on the next frame.
  EXPECT_GT(manager->GetAudioClip(AudioType::ShortMusic_IslandHit)->Length(), 0.2f)
      << "the battle music starts 0.2 s before the hit ends";
  EXPECT_EQ(engine.Logs().Count(engine::LogLevel::Warning) + engine.Logs().Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace audiotest
