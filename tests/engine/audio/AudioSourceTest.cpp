// Audio sources on the clock: is-playing and time by clip length and pitch, loops, one-shots,
// silent clips, enabling, the listener and the recorder's trace.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/test/TestEngine.h"

namespace enginetest {
namespace {

using engine::AudioClip;
using engine::AudioEventKind;
using engine::AudioListener;
using engine::AudioSource;
using engine::LogLevel;
using engine::Ref;
using engine::Time;
using Lines = std::vector<std::string>;

// Runs an action in its Update.
class UpdateAction : public engine::Behaviour {
 public:
  explicit UpdateAction(std::function<void()> action) : action_(std::move(action)) {}

 protected:
  void Update() override {
    // The exchange empties action_ before the call, so the action runs in the first Update and not
    // again in later frames.
    if (action_) std::exchange(action_, nullptr)();
  }

 private:
  std::function<void()> action_;
};

// Frames of 0.1 s.
class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture() : engine(Tenths()) {}

  // Static because the constructor calls it to build the engine, before the fixture's members
  // exist.
  static engine::test::Options Tenths() {
    engine::test::Options options;
    options.frameDelta = 0.1f;
    return options;
  }

  AudioSource& Source(const std::string& name = "Speaker") {
    AudioSource& s = engine.Create(name)->AddComponent<AudioSource>();
    // With this off, a source stays silent until the test calls Play, even if it is given a clip
    // or enabled.
    s.SetPlayOnAwake(false);
    return s;
  }

  // The Ref does not own the clip. The unique_ptr does, so resetting it destroys the clip while a
  // source still refers to it.
  static Ref<AudioClip> Of(const std::unique_ptr<AudioClip>& clip) { return Ref<AudioClip>(clip.get()); }

  // The frames (1-based, counted from now) after which the source still plays.
  int FramesPlaying(AudioSource& s, int limit) {
    // The frame in which the sound stops is not counted. The 0.3 s click plays after 0.1 and 0.2
    // and is over at 0.3, which gives 2. The limit ends the loop for sounds that never stop.
    int frames = 0;
    while (frames < limit) {
      engine.Step(1);
      if (!s.IsPlaying()) return frames;
      ++frames;
    }
    return frames;
  }

  // Members are destroyed in reverse order, so the clips go first, while the engine and its
  // sources still exist.
  engine::test::TestEngine engine;
  std::unique_ptr<AudioClip> click = std::make_unique<AudioClip>("click", 0.3f);
  std::unique_ptr<AudioClip> music = std::make_unique<AudioClip>("music", 1.0f);
  std::unique_ptr<AudioClip> empty = std::make_unique<AudioClip>("empty", 0.0f);
};

struct PitchCase {
  const char* name;
  float pitch;
  int framesPlaying;  // frames after Play with IsPlaying still true
};
void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }

class AudioPitchTest : public AudioFixture, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioPitchTest, StopsOnceClipLengthOverPitchHasPassed) {
  AudioSource& s = Source();
  s.SetClip(Of(click));
  s.SetPitch(GetParam().pitch);
  engine.Step(2);
  s.Play();  // between frames 2 and 3: frame 3 counts in full
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(FramesPlaying(s, 20), GetParam().framesPlaying);
}

// The click lasts 0.3 s divided by the size of the pitch. Half takes 0.6 s: five frames play and
// the sixth ends it. Double takes 0.15 s: it plays at 0.1 and is over by 0.2. A pitch of 5 counts
// as 3, so 0.1 s is used up in the first frame. Zero never advances and runs into the limit of 20.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioPitchTest,
                         ::testing::Values(PitchCase{"Normal", 1, 2}, PitchCase{"Double", 2, 1}, PitchCase{"Half", 0.5f, 5},
                                           PitchCase{"Reversed", -1, 2}, PitchCase{"ClampedToThree", 5, 0},
                                           PitchCase{"Zero", 0, 20}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioFixture, TimeFollowsTheClockFromTheFrameAfterPlay) {
  AudioSource& s = Source();
  s.SetClip(Of(click));
  engine.Create("Starter")->AddComponent<UpdateAction>([&s] { s.Play(); });
  engine.Step(1);  // played in frame 1's Update: frame 1 does not count
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_FLOAT_EQ(s.Time(), 0.0f);
  engine.Step(2);
  EXPECT_FLOAT_EQ(s.Time(), 0.2f);
  EXPECT_TRUE(s.IsPlaying());
  engine.Step(1);  // 0.3 s: the end
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_FLOAT_EQ(s.Time(), 0.0f);
  // A trace line starts with the frame number. Play comes in frame 1 and frames 2, 3 and 4 add 0.1
  // s each, so the 0.3 s clip ends in frame 4.
  EXPECT_EQ(engine.Audio().Trace(), (Lines{"1 Play Speaker 'click' volume=1 pitch=1 pan=0", "4 End Speaker 'click'"}));
}

TEST_F(AudioFixture, ALoopingClipWrapsAndNeverEnds) {
  AudioSource& s = Source();
  s.SetClip(Of(click));
  s.SetLoop(true);
  s.Play();
  engine.Step(10);  // 1.0 s = 3 loops + 0.1
  EXPECT_TRUE(s.IsPlaying());
  // Ten additions of 0.1 and the wrapping leave a small rounding error, hence the tolerance.
  EXPECT_NEAR(s.Time(), 0.1f, 1e-6f);
  EXPECT_EQ(engine.Audio().Count(AudioEventKind::End), 0u);
  // The clip stands at 0.1 of 0.3 s. One more frame brings it to 0.2, still playing, and the next
  // one ends it.
  s.SetLoop(false);  // the current pass plays out
  engine.Step(1);
  EXPECT_TRUE(s.IsPlaying());
  engine.Step(1);
  EXPECT_FALSE(s.IsPlaying());
}

struct SilentCase {
  const char* name;
  int clip;  // 0: none, 1: length 0, 2: destroyed
};
void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class AudioSilentTest : public AudioFixture, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(AudioSilentTest, NeverPlaysAndStopsWhatPlayed) {
  AudioSource& s = Source();
  s.SetClip(Of(music));
  s.Play();
  engine.Step(1);
  auto doomed = std::make_unique<AudioClip>("doomed", 1.0f);
  // Indexed by the clip number of the case. The doomed clip has to be alive here so that a Ref to
  // it can be made.
  const Ref<AudioClip> clips[] = {Ref<AudioClip>(), Of(empty), Of(doomed)};
  s.SetClip(clips[GetParam().clip]);
  // Destroyed after SetClip, so in the last case Play meets a source whose clip is gone.
  doomed.reset();
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  engine.Step(3);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(engine.Audio().Count(AudioEventKind::Play), 1u);  // the music only
  // The change of clip stops the music, and the silent Play after it adds no second stop.
  EXPECT_EQ(engine.Audio().Count(AudioEventKind::Stop, "music"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Clips, AudioSilentTest,
                         ::testing::Values(SilentCase{"NoClip", 0}, SilentCase{"LengthZero", 1},
                                           SilentCase{"Destroyed", 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioFixture, ClipDestroyedWhilePlayingStops) {
  AudioSource& s = Source();
  // Owned by the test and not the fixture, so it can be destroyed in the middle of playing. The
  // stop is expected once the next frame has run.
  auto clip = std::make_unique<AudioClip>("voice", 2.0f);
  s.SetClip(Of(clip));
  s.Play();
  engine.Step(1);
  clip.reset();
  engine.Step(1);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(engine.Audio().Count(AudioEventKind::Stop), 1u);
}

TEST_F(AudioFixture, OneShotOnABusySourcePlaysBesideTheClip) {
  AudioSource& s = Source();
  s.SetClip(Of(music));
  s.SetVolume(0.5f);
  s.Play();
  engine.Step(2);
  // The one-shot's volume is multiplied by the source's: 0.5 * 0.5 = 0.25 in the trace. The next
  // call gives no volume and is traced at the source's own 0.5.
  s.PlayOneShot(Of(click), 0.5f);
  s.PlayOneShot(Of(click));
  EXPECT_EQ(s.OneShotCount(), 2);
  EXPECT_FLOAT_EQ(s.Time(), 0.2f);  // the clip goes on
  engine.Step(3);                   // both one-shots end, the music at 0.5 plays on
  EXPECT_EQ(s.OneShotCount(), 0);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_FLOAT_EQ(s.Time(), 0.5f);
  engine.Step(5);  // the music ends at 1.0
  EXPECT_FALSE(s.IsPlaying());
  // Both one-shots start at frame 2 and last 0.3 s, so they end in frame 5. Each has its own End
  // line although they share a clip.
  EXPECT_EQ(engine.Audio().Trace(),
            (Lines{"0 Play Speaker 'music' volume=0.5 pitch=1 pan=0", "2 PlayOneShot Speaker 'click' volume=0.25 pitch=1 pan=0",
                   "2 PlayOneShot Speaker 'click' volume=0.5 pitch=1 pan=0", "5 End Speaker 'click'", "5 End Speaker 'click'",
                   "10 End Speaker 'music'"}));
}

TEST_F(AudioFixture, OneShotAloneKeepsTheSourcePlayingTillItEnds) {
  AudioSource& s = Source();
  s.PlayOneShot(Of(click));
  EXPECT_TRUE(s.IsPlaying());
  // A one-shot makes IsPlaying true, but Time belongs to the source's own clip, and none is set.
  EXPECT_FLOAT_EQ(s.Time(), 0.0f);
  EXPECT_EQ(FramesPlaying(s, 10), 2);
  s.PlayOneShot(Of(empty));  // silent
  EXPECT_FALSE(s.IsPlaying());
  s.PlayOneShot(Ref<AudioClip>());
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Warning, "PlayOneShot was called without an audio clip"));
}

TEST_F(AudioFixture, StopEndsTheClipAndEveryOneShot) {
  AudioSource& s = Source();
  s.SetClip(Of(music));
  s.Play();
  s.PlayOneShot(Of(click));
  engine.Step(1);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.OneShotCount(), 0);
  // One stop for the music and one for the click, which is at 0.1 of 0.3 s and so has not ended by
  // itself.
  EXPECT_EQ(engine.Audio().Count(AudioEventKind::Stop), 2u);
  s.Stop();  // nothing more to stop
  EXPECT_EQ(engine.Audio().Count(AudioEventKind::Stop), 2u);
}

TEST_F(AudioFixture, PlayAgainRestartsFromTheBeginning) {
  AudioSource& s = Source();
  s.SetClip(Of(click));
  s.Play();
  engine.Step(2);
  s.Play();
  EXPECT_FLOAT_EQ(s.Time(), 0.0f);
  // The first pass was at 0.2 s and had one frame left. Two full frames of playing show that the
  // count began again from zero.
  EXPECT_EQ(FramesPlaying(s, 10), 2);
}

TEST_F(AudioFixture, TimeScaleZeroDoesNotFreezeSounds) {
  AudioSource& s = Source();
  s.SetClip(Of(click));
  // Sounds run on unscaled time, so the click takes as many frames as it does at normal speed.
  Time::SetScale(0);
  s.Play();
  EXPECT_EQ(FramesPlaying(s, 10), 2);
}

TEST_F(AudioFixture, DisabledSourceStopsAndPlaysNothing) {
  AudioSource& s = Source();
  s.SetClip(Of(music));
  s.Play();
  engine.Step(1);
  s.SetEnabled(false);
  EXPECT_FALSE(s.IsPlaying());
  // Play on a disabled source is refused with a warning and leaves no line in the trace.
  s.Play();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Warning, "Can not play a disabled audio source"));
  // Play-on-awake takes effect whenever the source is enabled, not just when it is created. The
  // music therefore starts again from zero.
  s.SetPlayOnAwake(true);
  s.SetEnabled(true);  // plays on enable
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_FLOAT_EQ(s.Time(), 0.0f);
  s.GetSceneObject().SetActive(false);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(engine.Audio().Trace(),
            (Lines{"0 Play Speaker 'music' volume=1 pitch=1 pan=0", "1 Stop Speaker 'music'",
                   "1 Play Speaker 'music' volume=1 pitch=1 pan=0", "1 Stop Speaker 'music'"}));
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenAdded) {
  engine::Ref<engine::SceneObject> o = engine.Create("Inactive");
  o->SetActive(false);
  // Added directly and not through Source(), which would turn play-on-awake off. The object is
  // inactive at this point, which leaves time to set the clip before the source wakes.
  AudioSource& s = o->AddComponent<AudioSource>();
  s.SetClip(Of(click));
  EXPECT_FALSE(s.IsPlaying());
  o->SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioFixture, ChangesWhilePlayingAreTracedAndClamped) {
  AudioSource& s = Source();
  s.SetVolume(2);  // not playing: no event
  EXPECT_EQ(s.Volume(), 1.0f);
  s.SetClip(Of(music));
  s.SetLoop(true);
  s.Play();
  s.SetVolume(-1);
  s.SetPanStereo(-3);
  s.SetPitch(0.5f);
  // NaN changes nothing and leaves no trace line, so the volume stays at the 0 that -1 was clamped
  // to.
  s.SetVolume(std::numeric_limits<float>::quiet_NaN());  // ignored
  s.SetMute(true);
  EXPECT_EQ(s.Volume(), 0.0f);
  EXPECT_EQ(s.PanStereo(), -1.0f);
  // Five setters are called while the music plays, but there are four Change lines, because the
  // NaN is dropped. Each line shows all the settings after clamping, so -3 appears as pan=-1.
  EXPECT_EQ(engine.Audio().Trace(),
            (Lines{"0 Play Speaker 'music' volume=1 pitch=1 pan=0 loop", "0 Change Speaker 'music' volume=0 pitch=1 pan=0 loop",
                   "0 Change Speaker 'music' volume=0 pitch=1 pan=-1 loop",
                   "0 Change Speaker 'music' volume=0 pitch=0.5 pan=-1 loop",
                   "0 Change Speaker 'music' volume=0 pitch=0.5 pan=-1 loop mute"}));
}

TEST_F(AudioFixture, AnotherClipStopsWhatPlays) {
  AudioSource& s = Source();
  s.SetClip(Of(music));
  s.Play();
  s.SetClip(Of(music));  // the same: goes on
  EXPECT_TRUE(s.IsPlaying());
  // A different clip stops the current one but does not start by itself. That takes another Play.
  s.SetClip(Of(click));
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(engine.Audio().Count(AudioEventKind::Stop, "music"), 1u);
}

TEST_F(AudioFixture, DestroyingAPlayingSourceStopsIt) {
  AudioSource& s = Source();
  s.SetClip(Of(music));
  s.Play();
  engine::Destroy(s.GetSceneObject());
  // The count is read after a full frame, so the test does not ask for the stop to happen inside
  // Destroy itself.
  engine.Step(1);
  EXPECT_EQ(engine.Audio().Count(AudioEventKind::Stop, "music"), 1u);
}

TEST_F(AudioFixture, SourcesEndingTogetherReportInCreationOrder) {
  for (const char* name : {"A", "B", "C"}) {
    AudioSource& s = Source(name);
    s.SetClip(Of(click));
    s.Play();
  }
  engine.Step(3);
  const Lines trace = engine.Audio().Trace();
  // The three Play lines come first in the trace, so only the last three lines are compared. All
  // clips end in frame 3, and the order must follow the creation of the sources.
  EXPECT_EQ(Lines(trace.end() - 3, trace.end()), (Lines{"3 End A 'click'", "3 End B 'click'", "3 End C 'click'"}));
}

TEST_F(AudioFixture, ListenerVolumeAndPause) {
  engine.Create("Camera")->AddComponent<AudioListener>();
  AudioSource& s = Source();
  s.SetClip(Of(click));
  s.Play();
  // Volume and pause are static, so they hold for all sounds and not for one listener component.
  // The 3 in the next call is clamped to 1.
  AudioListener::SetVolume(0.5f);
  AudioListener::SetVolume(3);
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
  AudioListener::SetPaused(true);
  // Ten frames are 1.0 s, more than three times the click's length, so without the pause it would
  // have ended long ago.
  engine.Step(10);  // held
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_FLOAT_EQ(s.Time(), 0.0f);
  AudioListener::SetPaused(false);
  EXPECT_EQ(FramesPlaying(s, 10), 2);
  const Lines trace = engine.Audio().Trace();
  // The slice skips the Play line at index 0 and takes the four listener lines after it.
  EXPECT_EQ(Lines(trace.begin() + 1, trace.begin() + 5),
            (Lines{"0 ListenerVolume 0.5", "0 ListenerVolume 1", "0 ListenerPause on", "10 ListenerPause off"}));
}

TEST_F(AudioFixture, CloneCopiesTheRegisteredSettings) {
  AudioSource& s = Source();
  s.SetClip(Of(music));
  s.SetVolume(0.25f);
  s.SetLoop(true);
  Ref<AudioSource> copy = engine::Instantiate(s);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Clip(), s.Clip());
  EXPECT_EQ(copy->Volume(), 0.25f);
  EXPECT_TRUE(copy->Loop());
  // The false set by Source() is copied along with the rest. That is why the clone, which has a
  // clip and is active, does not start to play.
  EXPECT_FALSE(copy->PlayOnAwake());
  EXPECT_FALSE(copy->IsPlaying());
}

}  // namespace
}  // namespace enginetest
