// The first module's picture components: memory hits, one report per download, a new address
// while one loads, empty addresses, failures, answers without picture and the aspect fit.
#include "baselib/webimage/WebImage.h"

#include <gtest/gtest.h>

#include <vector>

#include "baselib/webimage/WebImageCacheManager.h"
#include "baselib/webimage/WebImageDownloadManager.h"
#include "baselib/webimage/WebRawImage.h"
#include "tests/baselib/support/WebImageFixtures.h"

namespace Com::Qarn::AppBase {
namespace {

using engine::Ref;

constexpr const char* kA = "https://img.example.com/a.png";
constexpr const char* kB = "https://img.example.com/b.png";

// Builds picture components that note each report by name. The download manager has to exist
// before a component asks for an address that is not in memory.
class WebImageComponentsTest : public baselibtest::WebImageEngineTest {
 protected:
  // Calls the start-up hook directly, as no scene is loaded here to trigger it.
  WebImageComponentsTest() { WebImageDownloadManager::OnRuntimeMethodLoad(); }
  WebImage& Picture(const std::string& name, engine::Vector2 size = {100, 100}) {
    WebImage& w = MakeRect(name, size).GetSceneObject().AddComponent<WebImage>();
    // Captures the name by value, as the callback outlives this call.
    w.onDownloadComplete = [this, name](bool ok) { reports.push_back(name + (ok ? " true" : " false")); };
    return w;
  }
  std::vector<std::string> reports;
};

TEST_F(WebImageComponentsTest, AMemoryHitShowsAtOnceAndTheSameAddressReportsAgain) {
  Ref<engine::Sprite> cached = MakeSprite(5, 5);
  WebImageCacheManager::Instance().CacheSprite(kA, cached);
  WebImage& w = Picture("w");
  // A memory hit is finished inside the call, so no frame is stepped before the checks.
  w.SetWebSprite(kA);
  EXPECT_EQ(w.sprite, cached);
  EXPECT_FALSE(w.isInRequest);
  // The same address is not ignored once it has loaded; a caller still gets its report.
  w.SetWebSprite(kA);
  EXPECT_EQ(reports, (std::vector<std::string>{"w true", "w true"}));
  EXPECT_EQ(engine.Http().TotalRequests(), 0);
}

TEST_F(WebImageComponentsTest, ADownloadReportsOnceAndANewAddressStopsTheOldOneReportingHere) {
  // Held, so the test decides when the first download ends relative to the second.
  Hold(kA, Png(2, 2));
  ScriptPng(kB, 7, 7);
  Ref<engine::Sprite> fallback = MakeSprite(1, 1);
  WebImage& w = Picture("w");
  w.SetWebSprite(kA, fallback);
  EXPECT_TRUE(w.isInRequest);
  // The default fills in while the download runs.
  EXPECT_EQ(w.sprite, fallback);
  w.SetWebSprite(kA);  // under way: nothing
  EXPECT_TRUE(reports.empty());
  // Moves the component from a's listeners to b's; a's download itself goes on.
  w.SetWebSprite(kB);
  engine.Step(1);
  ASSERT_TRUE(w.sprite);
  EXPECT_EQ(w.sprite->rect.width, 7.0f);
  EXPECT_EQ(reports, (std::vector<std::string>{"w true"}));
  engine.Http().Release(kA);
  engine.Step(1);
  EXPECT_EQ(w.sprite->rect.width, 7.0f) << "the older download no longer reaches it";
  EXPECT_EQ(reports.size(), 1u);
  // The finished download stores its picture whether or not anyone still listens, so a later
  // request for a is a memory hit.
  EXPECT_TRUE(WebImageCacheManager::Instance().LoadCacheSprite(kA, "")) << "but still fills the caches";
  EXPECT_TRUE(std::filesystem::exists(WebImageCacheManager::Instance().GetCachePath(kB))) << "always saved";
}

TEST_F(WebImageComponentsTest, AnEmptyAddressShowsTheDefaultAndStopsADownloadReporting) {
  Hold(kA, Png(2, 2));
  Ref<engine::Sprite> fallback = MakeSprite(1, 1);
  WebImage& w = Picture("w");
  w.SetWebSprite(kA);
  // An empty address reports false at once and forgets the running request.
  w.SetWebSprite("", fallback);
  EXPECT_EQ(w.sprite, fallback);
  EXPECT_FALSE(w.isInRequest);
  EXPECT_EQ(w.url, "");
  w.SetWebSprite("");
  EXPECT_FALSE(w.sprite) << "no default clears the picture";
  engine.Http().Release(kA);
  engine.Step(1);
  EXPECT_FALSE(w.sprite);
  // One false for each of the two empty addresses. The released download adds none, as the
  // component no longer listens to it.
  EXPECT_EQ(reports, (std::vector<std::string>{"w false", "w false"}));
}

TEST_F(WebImageComponentsTest, AFailureOrAnAnswerWithoutPictureForgetsTheAddress) {
  engine.Http().ScriptText(kA, 500, "broken");
  WebImage& w = Picture("w");
  w.SetWebSprite(kA);
  engine.Step(1);
  // The address is cleared on failure, or the next call with the same one would be taken for a
  // repeat and not ask again.
  EXPECT_EQ(w.url, "");
  EXPECT_FALSE(w.isInRequest);
  // Status 200 but no image: the download succeeds with an empty picture.
  engine.Http().ScriptText(kA, 200, "still no picture");
  w.SetWebSprite(kA);  // asks again
  engine.Step(1);
  EXPECT_EQ(w.url, "") << "no picture counts as a failure for the address guard";
  w.SetWebSprite(kA);
  engine.Step(1);
  EXPECT_EQ(reports, (std::vector<std::string>{"w false", "w false", "w false"}));
  // One request per call; the third got the scripted text of the second again.
  EXPECT_EQ(engine.Http().RequestCount(kA), 3);
}

// Both components wait for the same download, and the first one's report sends the second
// elsewhere in the middle of the notification.
TEST_F(WebImageComponentsTest, AListenerMovingAnotherToANewAddressKeepsTheOldPictureAway) {
  ScriptPng(kA, 2, 2);
  Hold(kB, Png(9, 9));
  WebImage& first = Picture("first");
  WebImage& second = Picture("second");
  // Replaces the recording callback, so reports is not used in this test.
  first.onDownloadComplete = [&](bool) { second.SetWebSprite(kB); };
  first.SetWebSprite(kA);
  second.SetWebSprite(kA);
  engine.Step(1);
  EXPECT_TRUE(first.sprite);
  EXPECT_FALSE(second.sprite) << "the picture of the address it left";
  // The second had not been told yet when it left, so it must be skipped although it was listening
  // when the download finished.
  EXPECT_TRUE(second.isInRequest);
  EXPECT_EQ(second.url, kB);
  engine.Http().Release(kB);
  engine.Step(1);
  ASSERT_TRUE(second.sprite);
  EXPECT_EQ(second.sprite->rect.width, 9.0f);
}

TEST_F(WebImageComponentsTest, ADestroyedComponentLeavesTheListeners) {
  Hold(kA, Png(2, 2));
  WebImage& w = Picture("w");
  w.SetWebSprite(kA);
  engine::Destroy(w.GetSceneObject());
  // Gives the destroy a frame to take effect before the answer arrives.
  engine.Step(1);
  engine.Http().Release(kA);
  engine.Step(1);
  EXPECT_TRUE(reports.empty());
  // The download still ends and leaves the table even though its listener is gone.
  EXPECT_TRUE(WebImageDownloadManager::Instance()->DownloaderDict().empty());
}

TEST_F(WebImageComponentsTest, AspectFitKeepsTheWidthAndTakesThePicturesRatio) {
  ScriptPng(kA, 200, 100);
  WebRawImage& raw = MakeRect("raw", {300, 40}).GetSceneObject().AddComponent<WebRawImage>();
  raw.SetAspectFitWidth(true);
  bool reported = false;
  raw.SetWebTexture(kA, [&](bool ok) { reported = ok; }, {});
  engine.Step(1);
  EXPECT_TRUE(reported);
  // The width stays 300 and the height follows the 200 by 100 picture: 300 * 100 / 200 = 150.
  EXPECT_EQ(raw.GetRectTransform()->Size(), engine::Vector2(300, 150));

  engine.Http().ScriptText(kB, 404, "");
  WebImage& w = Picture("w", {300, 40});
  // The fit is on, so the unchanged 40 comes from the failure and not from a disabled fit.
  w.SetAspectFitWidth(true);
  w.SetWebSprite(kB);
  engine.Step(1);
  EXPECT_EQ(w.GetRectTransform()->Size(), engine::Vector2(300, 40)) << "a failed picture resizes nothing";

  // The memory hit of the raw image's address is its cached texture.
  WebRawImage& other = MakeRect("other").GetSceneObject().AddComponent<WebRawImage>();
  other.SetWebTexture(kA);
  // Compared without stepping a frame, so the texture came from memory and is the same object, not
  // a second decoded copy.
  EXPECT_EQ(other.texture, raw.texture);
}

}  // namespace
}  // namespace Com::Qarn::AppBase
