// The second web image module: its digest and Unix times, 50-entry caches, disk copies that
// expire by file time, download order and what is made for whom, and its two components.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "baselib/webimage2/WebImage.h"
#include "baselib/webimage2/WebImageCacheManager.h"
#include "baselib/webimage2/WebImageData.h"
#include "baselib/webimage2/WebImageDownloadManager.h"
#include "baselib/webimage2/WebImageUtil.h"
#include "baselib/webimage2/WebRawImage.h"
#include "engine/platform/Clock.h"
#include "tests/baselib/support/WebImageFixtures.h"

namespace Com::Qarn::WebImage2 {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Ref;

constexpr const char* kA = "https://img.example.com/a.png";
constexpr const char* kB = "https://img.example.com/b.png";

struct DigestCase {
  const char* name;
  std::string text;
  std::string digest;
};
void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }

// The digest is a plain static function, so these cases need no engine fixture.
class UrlDigests : public ::testing::TestWithParam<DigestCase> {};

TEST_P(UrlDigests, AreTheMd5OfTheUtf8Bytes) { EXPECT_EQ(WebImageUtil::UrlMd5Sum(GetParam().text), GetParam().digest); }

// The last character takes three bytes in UTF-8, so its digest would differ if the text were
// hashed in another encoding.
INSTANTIATE_TEST_SUITE_P(WebImage2, UrlDigests,
                         ::testing::Values(DigestCase{"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
                                           DigestCase{"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
                                           DigestCase{"OneCjkCharacter", "中", "aed1dfbc31703955e64806b799b67645"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(WebImageUtilTest, UnixTimesAreWholeSecondsTowardsZero) {
  using namespace std::chrono;
  // The input is 1,735,689,600.999999 seconds. The fraction is cut off, not rounded up.
  EXPECT_EQ(WebImageUtil::ConverToUnixTimestamp(sys_time<microseconds>(microseconds(1'735'689'600'999'999))),
            1'735'689'600);
  // Minus 1.5 seconds gives -1; rounding down would give -2.
  EXPECT_EQ(WebImageUtil::ConverToUnixTimestamp(sys_time<microseconds>(microseconds(-1'500'000))), -1);
  // A hundred years of 365 days are 3,153,600,000 seconds, more than an int can hold, so the
  // result stops at its largest value instead of wrapping.
  EXPECT_EQ(WebImageUtil::ConverToUnixTimestamp(sys_time<microseconds>(hours(24 * 365 * 100))), 2147483647)
      << "held within int";
  WebImageData data;
  EXPECT_EQ(data.Scale, engine::Vector2(1, 1));
}

// Listeners of this module, writing into a shared log.
class Sprites : public IWebSpriteLoading {
 public:
  // The log is held by reference, so it must outlive the listener. Several listeners write into
  // the same vector, which is how the tests see the order among them.
  Sprites(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnLoadComplete(Ref<engine::Sprite> sprite) override {
    last = sprite;
    // Completion with an empty sprite is logged as "none", which is different from a failed
    // request, logged as "fail".
    log_.push_back(name_ + (sprite ? " sprite" : " none"));
  }
  void OnLoadFail() override { log_.push_back(name_ + " fail"); }
  Ref<engine::Sprite> last;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};
class Textures : public IWebTexture2DLoading {
 public:
  Textures(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnLoadComplete(Ref<engine::Texture> texture) override {
    last = texture;
    log_.push_back(name_ + (texture ? " texture" : " none"));
    // The hook runs after last and the log are updated, so a handler can read the texture or start
    // another request from within the notification.
    if (onComplete) onComplete();
  }
  void OnLoadFail() override { log_.push_back(name_ + " fail"); }
  Ref<engine::Texture> last;
  std::function<void()> onComplete;

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// The fixture puts a download manager component into the scene and offers shortcuts for the
// module's caches. As before, nothing arrives until the engine is stepped.
class WebImage2Test : public baselibtest::WebImageEngineTest {
 protected:
  WebImage2Test() {
    engine::SceneObject::Create("Downloads")->AddComponent<WebImageDownloadManager>();
    // This is a plain pointer to a component owned by the scene. Once its scene object is
    // destroyed it must not be used again.
    manager = WebImageDownloadManager::Instance().Get();
  }
  // Sets the disk copy's last write `age` seconds before the engine clock's present.
  void Age(const std::string& url, std::int64_t age) {
    // The engine clock is used, not the system's, so the age is measured from the same present
    // that the module sees.
    const auto now = std::chrono::sys_seconds(std::chrono::seconds(engine::platform::Clock::UtcNowUnixSeconds()));
    // The disk copy must exist already, because setting the write time of a missing file throws.
    // Tests therefore save or download the picture before calling this.
    fs::last_write_time(cache->GetCachePath(url), std::chrono::file_clock::from_sys(now - std::chrono::seconds(age)));
  }
  WebImage& Picture(const std::string& name) {
    WebImage& w = MakeRect(name).GetSceneObject().AddComponent<WebImage>();
    w.onDownloadComplete = [this, name](bool ok) { log.push_back(name + (ok ? " true" : " false")); };
    return w;
  }

  // A fresh run of the caches: the memory caches start over, the disk copies and the download
  // manager stay.
  void FreshCaches() {
    WebImageCacheManager::ResetInstanceForTesting();
    // The pointer still refers to the instance from before the reset and has to be fetched again,
    // or later calls would go to the old one.
    cache = &WebImageCacheManager::Instance();
  }

  WebImageCacheManager* cache = &WebImageCacheManager::Instance();
  WebImageDownloadManager* manager = nullptr;
  std::vector<std::string> log;
};

TEST_F(WebImage2Test, MemoryCachesHoldFiftyAndConvertBetweenKinds) {
  // The loop runs from 0 to 50, which is 51 stores into a cache of 50, so exactly "s0" falls out.
  for (int i = 0; i <= 50; ++i) cache->CacheSprite("s" + std::to_string(i), MakeSprite(1, 1));
  EXPECT_EQ(cache->spriteCaches().size(), 50u);
  EXPECT_FALSE(cache->TryGetMemoryCacheSprite("s0", false)) << "the 51st store drops the oldest";
  EXPECT_TRUE(cache->TryGetMemoryCacheSprite("s1", false));

  Ref<engine::Texture> texture = MakeTexture(4, 2);
  cache->CacheTexture2D(kA, texture);
  // The plain lookup does not convert: the address has a texture but no sprite yet. The Get call
  // that follows wraps the texture in a new sprite and stores it, so that a repeated lookup
  // returns the same object.
  EXPECT_FALSE(cache->TryGetMemoryCacheSprite(kA, false));
  Ref<engine::Sprite> made = cache->GetMemoryCacheSprite(kA);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->texture, texture);
  EXPECT_EQ(cache->TryGetMemoryCacheSprite(kA, false), made) << "stored under the address";
  EXPECT_TRUE(cache->HasSpriteCache(kA));

  Ref<engine::Sprite> dead = MakeSprite(1, 1);
  // A second store under one address does not replace the first; both entries stay and the older
  // one answers. When it dies, the lookup returns nothing instead of moving on to the newer one.
  cache->CacheSprite(kB, dead);
  cache->CacheSprite(kB, MakeSprite(1, 1));
  engine::DestroyImmediate(*dead);
  EXPECT_FALSE(cache->TryGetMemoryCacheSprite(kB, false)) << "a dead oldest entry hides newer ones";
  EXPECT_FALSE(cache->HasTexture2DCache(kB));
  cache->SaveToLocal(kB, Png(1, 1));
  EXPECT_TRUE(cache->HasTexture2DCache(kB)) << "a disk copy counts";
  EXPECT_EQ(cache->DownloadDir(), engine::platform::Folders::PersistentDataPath().string() + "/HttpPicCache");
}

// Both age and expired are in seconds. An expired value of 0 or less selects the default life of
// one week, 7 * 86400 = 604800.
struct ExpiryCase {
  const char* name;
  std::int64_t age;
  int expired;
  bool isExpired;
};
void PrintTo(const ExpiryCase& c, std::ostream* os) { *os << c.name; }

class DiskExpiry : public WebImage2Test, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(DiskExpiry, CountsFromTheFilesLastWrite) {
  cache->SaveToLocal(kA, Png(1, 1));
  Age(kA, GetParam().age);
  EXPECT_EQ(cache->IsCacheExpired(kA, GetParam().expired), GetParam().isExpired);
}

// The limit itself still counts as good: 604800 passes and 604801 does not, and the same holds for
// 86400 and 86401 with the head portrait life. A file dated in the future has a negative age and
// so is not expired.
INSTANTIATE_TEST_SUITE_P(WebImage2, DiskExpiry,
                         ::testing::Values(ExpiryCase{"WeekOldIsStillGood", 604800, 0, false},
                                           ExpiryCase{"JustOverAWeek", 604801, 0, true},
                                           ExpiryCase{"NegativeMeansAWeek", 604801, -5, true},
                                           ExpiryCase{"HeadPortraitOfADay", 86400, WebImage::headPortraitsExpired, false},
                                           ExpiryCase{"HeadPortraitOverADay", 86401, WebImage::headPortraitsExpired, true},
                                           ExpiryCase{"WrittenInTheFuture", -3600, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WebImage2Test, CompletionComesFirstAndOnFailureSpritesHearBeforeTextures) {
  engine.Http().ScriptText(kA, 404, "");
  Sprites s(log, "s");
  Textures t(log, "t");
  // The texture listener is registered first on purpose: the expected log has the sprite first, so
  // the order comes from the kind of listener and not from the order of the calls.
  manager->DownLoadTexture2DFile(kA, &t, true);
  manager->DownLoadSpriteFile(kA, &s, true, false);
  t.onComplete = [] {};
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"s fail", "t fail"}));
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Info, "Error while Receiving: HTTP/1.1 404 Not Found"));
  EXPECT_TRUE(manager->downloaders().empty());

  // The manager has forgotten the download before a listener hears: a handler's request is new.
  log.clear();
  ScriptPng(kB, 2, 2);
  Textures again(log, "again");
  // The handler asks for the address that has just completed. If the manager still held the old
  // download, the new listener would join a finished request and might never hear.
  t.onComplete = [&] { manager->DownLoadTexture2DFile(kB, &again, false); };
  manager->DownLoadTexture2DFile(kB, &t, false);
  // The first step finishes the download for t, whose handler starts another; the second step
  // finishes that one, hence two requests.
  engine.Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"t texture", "again texture"}));
  EXPECT_EQ(engine.Http().RequestCount(kB), 2);
}

TEST_F(WebImage2Test, ASpriteIsMadeOnlyForSpriteListenersAndClampedFirst) {
  ScriptPng(kA, 3, 3);
  Textures t(log, "t");
  manager->DownLoadTexture2DFile(kA, &t, true);
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"t texture"}));
  EXPECT_TRUE(cache->textureCaches().size() == 1 && cache->spriteCaches().empty()) << "no sprite without sprite listeners";
  EXPECT_TRUE(fs::exists(cache->GetCachePath(kA)));

  ScriptPng(kB, 5, 5);
  Sprites s(log, "s");
  Textures t2(log, "t2");
  // Starts at the value the test does not expect, so the later check fails if the texture listener
  // never hears.
  engine::TextureWrapMode seenByTextures = engine::TextureWrapMode::Clamp;
  t2.onComplete = [&] { seenByTextures = t2.last->wrapMode; };
  // The first request asks for no disk copy and for clamping; the second asks for a disk copy.
  // They share one download, so only one of the two wishes about saving can win.
  manager->DownLoadSpriteFile(kB, &s, false, true);
  manager->DownLoadTexture2DFile(kB, &t2, true);
  engine.Step(1);
  // On success the sprite listener is told last, the reverse of the order on failure.
  EXPECT_EQ(log.back(), "s sprite");
  EXPECT_EQ(seenByTextures, engine::TextureWrapMode::Repeat) << "texture listeners heard before the clamp";
  EXPECT_EQ(s.last->texture->wrapMode, engine::TextureWrapMode::Clamp);
  EXPECT_EQ(cache->TryGetMemoryCacheSprite(kB, false), s.last);
  EXPECT_FALSE(fs::exists(cache->GetCachePath(kB))) << "the first request's saveCache holds";
}

TEST_F(WebImage2Test, TheSameListenerTwiceHearsTwiceAndLeavesOnceAtATime) {
  ScriptPng(kA, 2, 2);
  Sprites s(log, "s");
  // Listeners are not checked for duplicates, so two requests mean two notifications from one
  // download.
  manager->DownLoadByUrl(kA, &s);
  manager->DownLoadByUrl(kA, &s);
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"s sprite", "s sprite"}));
  EXPECT_TRUE(fs::exists(cache->GetCachePath(kA))) << "a web download by address is saved";

  log.clear();
  Hold(kB, Png(1, 1));
  manager->DownLoadSpriteFile(kB, &s, false, false);
  manager->DownLoadSpriteFile(kB, &s, false, false);
  // The listener is registered twice and this call removes one registration, so a single
  // notification is left after the release.
  manager->ClearDownloadingIfExists(static_cast<IWebSpriteLoading*>(&s));
  engine.Http().Release(kB);
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"s sprite"}));
}

TEST_F(WebImage2Test, DownLoadByUrlTakesAFreshDiskCopyAndFetchesAnOldOne) {
  cache->SaveToLocal(kA, Png(1, 1));
  Age(kA, 100);
  Sprites s(log, "s");
  // A disk copy is read through the same HTTP layer under a local address, so that address needs a
  // scripted answer as well.
  engine.Http().ScriptBytes(cache->GetLocalCacheUrl(kA), Png(1, 1));
  manager->DownLoadByUrl(kA, &s);
  // The request is already in the log without a Step, so the choice between disk and web is made
  // inside the call.
  EXPECT_EQ(engine.Http().RequestLog(), (std::vector<std::string>{cache->GetLocalCacheUrl(kA)}));
  Age(kA, 604801);
  ScriptPng(kA, 1, 1);
  manager->DownLoadByUrl(kA, &s);
  EXPECT_EQ(engine.Http().RequestLog().back(), kA);
}

TEST_F(WebImage2Test, StalledDownloadIsAbortedAfter80Polls) {
  Hold(kA);
  Textures t(log, "t");
  manager->DownLoadTexture2DFile(kA, &t, false);
  // One step makes one poll. After 79 without progress the download is still waiting; the 80th
  // aborts it.
  engine.Step(79);
  EXPECT_TRUE(log.empty());
  engine.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"t fail"}));
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Info, "Error while Receiving: Request aborted"));
}

TEST_F(WebImage2Test, WebImageRepeatsOnlyWhenAskedAndRefetchesAnExpiredCopy) {
  ScriptPng(kA, 4, 4);
  WebImage& w = Picture("w");
  w.SetWebSprite(kA);
  engine.Step(1);
  ASSERT_TRUE(w.sprite);
  // The same address is answered at once with true, before any further Step, and leads to no
  // second request.
  w.SetWebSprite(kA);
  EXPECT_EQ(log, (std::vector<std::string>{"w true", "w true"}));
  w.SetWebSprite(kA, {}, true);  // repeat: a memory hit again, no request
  EXPECT_EQ(engine.Http().RequestCount(kA), 1);

  // A fresh run of the caches: the disk copy is used while young, fetched again when old.
  FreshCaches();
  WebImage& young = Picture("young");
  engine.Http().ScriptBytes(cache->GetLocalCacheUrl(kA), Png(4, 4));
  young.SetWebSprite(kA);
  EXPECT_EQ(engine.Http().RequestLog().back(), cache->GetLocalCacheUrl(kA));
  // Lets the load from disk finish before the caches are replaced again.
  engine.Step(1);
  FreshCaches();
  // One second past the head portrait life but far within the default week, so the copy counts as
  // old only because the next request passes the shorter life.
  Age(kA, 86401);
  WebImage& old = Picture("old");
  old.SetWebSprite(kA, {}, false, WebImage::headPortraitsExpired);
  EXPECT_EQ(engine.Http().RequestLog().back(), kA);
}

TEST_F(WebImage2Test, WebImageEmptyAddressFailureAndNoPicture) {
  Hold(kA, Png(2, 2));
  Ref<engine::Sprite> fallback = MakeSprite(1, 1);
  WebImage& w = Picture("w");
  w.SetWebSprite(kA, fallback);
  // An empty address reports false at once, which is the first entry in the log, while the
  // download for the earlier address goes on.
  w.SetWebSprite("", fallback);
  EXPECT_EQ(w.url, kA) << "an empty address leaves the request as it was";
  EXPECT_TRUE(w.isInRequest);
  engine.Http().Release(kA);
  engine.Step(1);
  ASSERT_TRUE(w.sprite);
  EXPECT_NE(w.sprite, fallback) << "the download under way still shows its picture";

  engine.Http().ScriptFailure(kB, "down");
  w.SetWebSprite(kB);
  engine.Step(1);
  EXPECT_EQ(w.url, "");
  engine.Http().ScriptText(kB, 200, "text");
  // The failure before cleared the address, so asking for it again starts a real request instead
  // of counting as already shown.
  w.SetWebSprite(kB);
  engine.Step(1);
  EXPECT_EQ(w.url, "") << "no picture: the address is forgotten";
  // In order: the empty address, the first picture, the failed request, and the answer that was no
  // picture.
  EXPECT_EQ(log, (std::vector<std::string>{"w false", "w true", "w false", "w false"}));
}

TEST_F(WebImage2Test, WebRawImageUsesAnyDiskCopyAndAspectFits) {
  cache->SaveToLocal(kA, Png(200, 100));
  // A year is 31,536,000 seconds, far beyond the week after which WebImage2's manager would fetch
  // the picture again.
  Age(kA, 60 * 60 * 24 * 365);
  engine.Http().ScriptBytes(cache->GetLocalCacheUrl(kA), Png(200, 100));
  WebRawImage& raw = MakeRect("raw", {300, 10}).GetSceneObject().AddComponent<WebRawImage>();
  raw.SetAspectFitWidth(true);
  bool shown = false;
  raw.SetWebTexture(kA, [&](bool ok) { shown = ok; });
  EXPECT_EQ(engine.Http().RequestLog().back(), cache->GetLocalCacheUrl(kA)) << "whatever its age";
  engine.Step(1);
  EXPECT_TRUE(shown);
  // The width stays at 300 and the height follows the picture's 200 to 100 ratio: 300 * 100 / 200
  // = 150, replacing the initial 10.
  EXPECT_EQ(raw.GetRectTransform()->Size(), engine::Vector2(300, 150));
  // The handler stores the opposite of what it is told. shown was true before, so it turns false
  // only if the handler runs at once and receives true.
  raw.SetWebTexture(kA, [&](bool ok) { shown = !ok; });
  EXPECT_FALSE(shown) << "the same address reports true at once";
}

TEST_F(WebImage2Test, WithoutAManagerARequestFailsAndADestroyedOneIsLeft) {
  Hold(kA, Png(2, 2));
  WebImage& w = Picture("w");
  w.SetWebSprite(kA);
  // Destroy takes effect with the following Step, so the component is gone before its download is
  // released. The reference w must not be used after that.
  engine::Destroy(w.GetSceneObject());
  engine.Step(1);
  engine.Http().Release(kA);
  engine.Step(1);
  EXPECT_TRUE(log.empty()) << "a destroyed component hears nothing";

  // Here the removal has to be immediate, because the next request must already find no manager.
  engine::DestroyImmediate(manager->GetSceneObject());
  WebImage& orphan = Picture("orphan");
  orphan.SetWebSprite(kB);
  // The failure is reported inside SetWebSprite itself, without a Step, so a caller is not left
  // waiting.
  EXPECT_EQ(log, (std::vector<std::string>{"orphan false"}));
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, "there is no WebImageDownloadManager"));
}

}  // namespace
}  // namespace Com::Qarn::WebImage2
