// The first module's downloads: one per address, the stall rule, who hears what and when, what
// is cached, and the start-up hook's one-time clearing of the disk cache.
#include "baselib/webimage/WebImageDownloadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "baselib/BaseLibTypes.h"
#include "baselib/kits/StringKit.h"
#include "baselib/webimage/WebImageCacheManager.h"
#include "engine/scene/Scenes.h"
#include "tests/baselib/support/WebImageFixtures.h"
#include "tests/baselib/support/WebListeners.h"

namespace Com::Qarn::AppBase {
namespace {

namespace fs = std::filesystem;
using baselibtest::SpriteRecorder;
using baselibtest::TextureRecorder;
using engine::LogLevel;

constexpr const char* kUrl = "https://img.example.com/p.png";

// Collects the notices of all recorders in one log, so order across listeners can be compared. The
// manager is given plain addresses of recorders, which must stay alive until they have heard or
// been cleared.
class WebImageDownloadTest : public baselibtest::WebImageEngineTest {
 protected:
  WebImageDownloadManager& Manager() {
    // The hook may run any number of times, as it keeps an existing manager.
    WebImageDownloadManager::OnRuntimeMethodLoad();
    return *WebImageDownloadManager::Instance();
  }
  std::vector<std::string> log;
};

TEST_F(WebImageDownloadTest, OneDownloadPerAddressAndEveryListenerHearsOnce) {
  ScriptPng(kUrl, 4, 2);
  SpriteRecorder a(log, "a");
  TextureRecorder b(log, "b");
  SpriteRecorder cleared(log, "cleared");
  WebImageDownloadManager& m = Manager();
  // The first request for an address starts the download and fixes whether it is saved to disk,
  // here not.
  m.DownLoadSpriteFile(kUrl, &a, false);
  m.DownLoadTexture2DFile(kUrl, &b, true);  // joins: the running download's saveCache stays
  m.DownLoadSpriteFile(kUrl, &a, true);     // held once
  m.DownLoadSpriteFile(kUrl, &cleared, true);
  // Cleared before the answer comes, so "cleared" must not turn up in the log; the download goes
  // on for the others.
  m.ClearSpriteCallback(&cleared);
  ASSERT_EQ(m.DownloaderDict().size(), 1u);
  EXPECT_EQ(m.DownloaderDict()[0].first, kUrl);
  // One frame covers one poll, enough for an answer that is not held.
  engine.Step(1);

  EXPECT_EQ(engine.Http().RequestCount(kUrl), 1);
  // The sprite listener asked first, so the order comes from the kind of listener and not from who
  // joined earlier.
  EXPECT_EQ(log, (std::vector<std::string>{"b texture", "a sprite"})) << "textures first, then sprites";
  EXPECT_TRUE(m.DownloaderDict().empty());
  // The sprite is built on the very texture the texture listener got, so the picture is decoded
  // once.
  EXPECT_EQ(a.last->texture, b.last);
  EXPECT_EQ(a.last->rect.width, 4.0f);
  EXPECT_EQ(a.last->pivot, engine::Vector2(0.5f, 0.5f));
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  EXPECT_EQ(cache.LoadCacheTexture2D(kUrl, ""), b.last);
  EXPECT_EQ(cache.LoadCacheSprite(kUrl, ""), a.last);
  EXPECT_FALSE(fs::exists(cache.GetCachePath(kUrl))) << "the first request asked not to save";

  // A later request for the address makes a new download.
  m.DownLoadSpriteFile(kUrl, &a, true);
  // The caches were filled above, yet the manager asks the web again: looking in memory first is
  // up to its callers.
  engine.Step(1);
  EXPECT_EQ(engine.Http().RequestCount(kUrl), 2);
  std::ifstream saved(cache.GetCachePath(kUrl), std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  // Comparing bytes shows that the body is written as received, not encoded again from the
  // texture.
  EXPECT_EQ(bytes, Png(4, 2)) << "the raw body under the digest of the address";
  EXPECT_EQ(fs::path(cache.GetCachePath(kUrl)).filename(), StringKit::Md5Sum(kUrl));
}

// One course of download progress and the poll at which it is expected to be given up.
struct StallCase {
  const char* name;
  // Called with the poll number, counted from 1, and returns the progress the request shows at
  // that poll.
  std::function<float(int poll)> progress;
  int abortedAt;  // the poll that aborts; 0: released after the last poll and succeeds
  int polls;
};
// Lets the test framework print the case by name, where it would otherwise dump the raw bytes of
// the struct.
void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }

class StallRule : public WebImageDownloadTest, public ::testing::WithParamInterface<StallCase> {};

// The rule keeps a reference progress and a count of polls. A poll within 0.1 of the reference
// adds one, and the 80th in a row aborts. A larger move makes the current progress the new
// reference and starts the count again.
TEST_P(StallRule, AbortsWhenProgressStaysWithinATenthOfItsReferenceFor80Polls) {
  const StallCase& c = GetParam();
  Hold(kUrl, Png(2, 2));
  TextureRecorder l(log, "l");
  Manager().DownLoadTexture2DFile(kUrl, &l, false);
  int heardAt = 0;
  // Stops at the first notice, so heardAt is the exact poll of the abort, or 0 if all polls pass
  // quietly.
  for (int poll = 1; poll <= c.polls && heardAt == 0; ++poll) {
    // Set before the step, so that the poll in this frame reads it.
    engine.Http().SetProgress(kUrl, c.progress(poll));
    engine.Step(1);  // one poll per frame
    if (!log.empty()) heardAt = poll;
  }
  if (c.abortedAt > 0) {
    EXPECT_EQ(heardAt, c.abortedAt);
    EXPECT_EQ(log, (std::vector<std::string>{"l fail Request aborted"}));
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Info, "Error while Receiving: Request aborted"));
  } else {
    EXPECT_EQ(heardAt, 0) << "never aborted";
    // A download that was never aborted must still be able to succeed after the long wait.
    engine.Http().Release(kUrl);
    engine.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"l texture"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Polls, StallRule,
    ::testing::Values(StallCase{"StandingStill", [](int) { return 0.0f; }, 80, 100},
                      StallCase{"CreepingAgainstTheReference", [](int k) { return 0.001f * static_cast<float>(k); }, 80,
                                100},
                      StallCase{"SmallStepsAddingUpPastATenthReset",
                                [](int k) { return 0.06f * static_cast<float>(std::min(k, 14)); }, 94, 120},
                      StallCase{"MovingBackAndForthWithinATenth",
                                [](int k) { return k % 2 ? 0.09f : 0.0f; }, 80, 100},
                      StallCase{"GainingFifteenHundredthsEvery79Polls",
                                [](int k) { return 0.15f * static_cast<float>(k / 79); }, 0, 240},
                      StallCase{"OneGainLateStartsAFreshCount",
                                [](int k) { return k >= 60 ? 0.5f : 0.0f; }, 140, 200}),
    [](const auto& p) { return std::string(p.param.name); });

// The sprite listener joins first on purpose: failures keep the same order by kind as successes.
TEST_F(WebImageDownloadTest, FailureReachesTextureListenersThenSpriteListenersAndCachesNothing) {
  engine.Http().ScriptText(kUrl, 404, "gone");
  SpriteRecorder s(log, "s");
  TextureRecorder t(log, "t");
  WebImageDownloadManager& m = Manager();
  m.DownLoadSpriteFile(kUrl, &s, true);
  m.DownLoadTexture2DFile(kUrl, &t, true);
  engine.Step(1);
  // The listeners get the status line as the message, not the body "gone".
  EXPECT_EQ(log, (std::vector<std::string>{"t fail HTTP/1.1 404 Not Found", "s fail HTTP/1.1 404 Not Found"}));
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Info, "Error while Receiving: HTTP/1.1 404 Not Found"));
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  EXPECT_FALSE(cache.LoadCacheTexture2D(kUrl, ""));
  EXPECT_FALSE(fs::exists(cache.GetCachePath(kUrl)));
}

TEST_F(WebImageDownloadTest, AResponseWithoutPictureIsASuccessWithNothing) {
  engine.Http().ScriptText(kUrl, 200, "<html>moved</html>");
  SpriteRecorder s(log, "s");
  Manager().DownLoadSpriteFile(kUrl, &s, true);
  engine.Step(1);
  // The completion call comes with an empty sprite, so listeners must check the picture even on
  // success.
  EXPECT_EQ(log, (std::vector<std::string>{"s none"}));
  EXPECT_FALSE(WebImageCacheManager::Instance().LoadCacheSprite(kUrl, ""));
  // The body is not saved although saving was asked for; a stored page would later answer as a
  // picture.
  EXPECT_FALSE(fs::exists(WebImageCacheManager::Instance().GetCachePath(kUrl)));
}

// The finished download must have left the table before its listeners are told. Otherwise the
// retry would join it and never hear anything.
TEST_F(WebImageDownloadTest, ARetryFromAFailureHandlerStartsAFreshDownload) {
  engine.Http().ScriptFailure(kUrl, "Cannot connect to destination host");
  SpriteRecorder first(log, "first");
  SpriteRecorder retry(log, "retry");
  WebImageDownloadManager& m = Manager();
  first.onFail = [&] {
    // The answer is changed before asking again, so the retry succeeds where the first request
    // failed.
    ScriptPng(kUrl, 2, 2);
    m.DownLoadSpriteFile(kUrl, &retry, false);
  };
  m.DownLoadSpriteFile(kUrl, &first, false);
  engine.Step(1);
  // The retry has only started inside the handler; its own answer needs another frame.
  EXPECT_EQ(log, (std::vector<std::string>{"first fail Cannot connect to destination host"}));
  ASSERT_EQ(m.DownloaderDict().size(), 1u) << "the retry is a download of its own";
  engine.Step(1);
  EXPECT_EQ(log.back(), "retry sprite");
  EXPECT_EQ(engine.Http().RequestCount(kUrl), 2);
}

TEST_F(WebImageDownloadTest, AListenerLeavingDuringTheNotificationHearsNothingMore) {
  ScriptPng(kUrl, 2, 2);
  SpriteRecorder a(log, "a");
  SpriteRecorder b(log, "b");
  WebImageDownloadManager& m = Manager();
  // Removes b while the listeners are being walked, so each one has to be checked again just
  // before its turn.
  a.onComplete = [&] { m.ClearSpriteCallback(&b); };
  m.DownLoadSpriteFile(kUrl, &a, false);
  m.DownLoadSpriteFile(kUrl, &b, false);
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a sprite"}));
}

TEST_F(WebImageDownloadTest, AFailingListenerIsLoggedAndTheOthersStillHear) {
  ScriptPng(kUrl, 2, 2);
  SpriteRecorder a(log, "a");
  SpriteRecorder b(log, "b");
  // The recorder logs before it calls the hook, which is why "a sprite" is in the log despite the
  // throw.
  a.onComplete = [] { throw std::runtime_error("listener broke"); };
  WebImageDownloadManager& m = Manager();
  m.DownLoadSpriteFile(kUrl, &a, false);
  m.DownLoadSpriteFile(kUrl, &b, false);
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a sprite", "b sprite"}));
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Exception, "listener broke"));
  // The exception does not stop the clean-up either, so the address can be asked for again.
  EXPECT_TRUE(m.DownloaderDict().empty());
}

TEST_F(WebImageDownloadTest, ADownloadThatCannotStartFailsAndAStoppedOneIsForgotten) {
  WebImageDownloadManager& m = Manager();
  SpriteRecorder s(log, "s");
  // An inactive object cannot run routines, so the download has nothing to run on.
  m.GetSceneObject().SetActive(false);
  m.DownLoadSpriteFile(kUrl, &s, false);
  // Heard inside the call, with no frame stepped: a caller must be ready for a failure before the
  // request returns.
  EXPECT_EQ(log, (std::vector<std::string>{"s fail The download could not start"}));
  EXPECT_TRUE(m.DownloaderDict().empty());

  m.GetSceneObject().SetActive(true);
  // Held, so the request is still under way when the manager is switched off.
  Hold(kUrl);
  m.DownLoadSpriteFile(kUrl, &s, false);
  EXPECT_EQ(m.DownloaderDict().size(), 1u);
  m.GetSceneObject().SetActive(false);  // its routines stop
  // An entry left behind would make later requests join a download that no longer runs. The
  // listener gets no notice of this stop.
  EXPECT_TRUE(m.DownloaderDict().empty()) << "the address can be asked for again";
  EXPECT_EQ(engine.Http().InFlight(), 0) << "the request went with the routine";
}

// Runs the hook through a scene load, and does not use Manager(), which would call it too early.
TEST_F(WebImageDownloadTest, StartupHookMakesOneKeptManagerAndClearsTheCacheOncePerInstallation) {
  const fs::path persistent = engine::platform::Folders::PersistentDataPath();
  // A cache folder and a save from an earlier run are laid out first, to see which of them the
  // hook removes.
  fs::create_directories(persistent / "HttpCache");
  std::ofstream(persistent / "HttpCache" / "old") << "x";
  fs::create_directories(persistent / "Saves");
  std::ofstream(persistent / "Saves" / "slot") << "keep";

  RegisterBaseLibStartupHooks();
  engine::Scenes::Register("Start", 0, [] {});
  engine::Scenes::Register("Next", 1, [] {});
  // Registering the hook and the scenes creates nothing; the first scene load does.
  EXPECT_FALSE(WebImageDownloadManager::Instance());
  engine.LoadSceneNow("Start");
  engine::Ref<WebImageDownloadManager> manager = WebImageDownloadManager::Instance();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->GetSceneObject().Name(), "WebImageDownloadManager");
  EXPECT_FALSE(fs::exists(persistent / "HttpCache"));
  EXPECT_TRUE(fs::exists(persistent / "Saves" / "slot")) << "nothing else is touched";
  // This stored flag is what limits the clearing to one time.
  EXPECT_EQ(engine.Prefs().GetInt("DeleteCacheDir", 0), 1);

  engine.LoadSceneNow("Next");
  EXPECT_EQ(WebImageDownloadManager::Instance(), manager) << "kept across scene loads";
  WebImageDownloadManager::OnRuntimeMethodLoad();
  EXPECT_EQ(WebImageDownloadManager::Instance(), manager) << "no second one";

  // A later start of the same installation leaves the folder alone.
  fs::create_directories(persistent / "HttpCache");
  // Removes the manager so that the hook has to build a new one, as at a fresh start, while the
  // stored flag remains.
  engine::DestroyImmediate(manager->GetSceneObject());
  WebImageDownloadManager::OnRuntimeMethodLoad();
  EXPECT_TRUE(WebImageDownloadManager::Instance());
  // The new manager was made but the folder stayed, so clearing depends on the flag and not on
  // whether a manager exists.
  EXPECT_TRUE(fs::exists(persistent / "HttpCache"));
}

// Reads of the disk copy go to its file address; they need the real transport.
class WebImageDiskCopyTest : public baselibtest::WebImageEngineTest {
 protected:
  // Passing true selects the real transport instead of scripted answers.
  WebImageDiskCopyTest() : WebImageEngineTest(true) {}
};

TEST_F(WebImageDiskCopyTest, AFileAddressIsReadBackCachedUnderItAndNotWrittenAgain) {
  WebImageDownloadManager::OnRuntimeMethodLoad();
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
  cache.SaveToLocal(kUrl, Png(3, 5));
  const std::string local = cache.GetLocalCacheUrl(kUrl);
  ASSERT_EQ(local, "file://" + cache.GetCachePath(kUrl));
  // Noted before the load, to tell afterwards whether the file was written again.
  const auto written = fs::last_write_time(cache.GetCachePath(kUrl));
  std::vector<std::string> log;
  TextureRecorder t(log, "t");
  // Asks to save, which must have no effect on an address that already names the disk copy.
  WebImageDownloadManager::Instance()->DownLoadTexture2DFile(local, &t, true);
  // The real transport answers after an unknown number of frames, so this steps until a notice
  // comes and gives up after 200.
  for (int i = 0; i < 200 && log.empty(); ++i) engine.Step(1);
  ASSERT_EQ(log, (std::vector<std::string>{"t texture"}));
  // The file holds a 3 by 5 picture, so a height of 5 shows that its contents were really read.
  EXPECT_EQ(t.last->Height(), 5);
  // The first key has no entry, so the match can only come from the local address.
  EXPECT_EQ(cache.LoadCacheTexture2D("nothing", local), t.last) << "cached under the local address";
  EXPECT_EQ(fs::last_write_time(cache.GetCachePath(kUrl)), written);
  // The entry found in the folder still bears the digest of the web address, not one made from the
  // file address.
  EXPECT_EQ(fs::directory_iterator(cache.DownloadDir())->path().filename(), StringKit::Md5Sum(kUrl));
}

}  // namespace
}  // namespace Com::Qarn::AppBase
