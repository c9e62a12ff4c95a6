// The first module's memory caches (first in, first out, keys may repeat, conversions between
// sprites and textures) and its disk folder.
#include "baselib/webimage/WebImageCacheManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/baselib/support/WebImageFixtures.h"

namespace Com::Qarn::AppBase {
namespace {

namespace fs = std::filesystem;
using engine::Ref;

class WebImageCacheTest : public baselibtest::WebImageEngineTest {
 protected:
  // Taken after the base has built its engine, whose start resets the singletons, so each test
  // gets an empty cache.
  WebImageCacheManager& cache = WebImageCacheManager::Instance();
};

// Lookups by key stop at the first entry stored, even if its object is destroyed.
TEST_F(WebImageCacheTest, TheOldestEntryOfAKeyAnswersAndADeadOneMasksTheNewer) {
  Ref<engine::Sprite> older = MakeSprite(1, 1);
  Ref<engine::Sprite> newer = MakeSprite(2, 2);
  cache.CacheSprite("k", older);
  cache.CacheSprite("k", newer);
  EXPECT_EQ(cache.LoadCacheSprite("k", ""), older);
  engine::DestroyImmediate(*older);
  EXPECT_FALSE(cache.LoadCacheSprite("k", "")) << "the dead older entry is a miss; the newer is not consulted";
  EXPECT_FALSE(cache.HasSpriteCache("k"));

  Ref<engine::Texture> texture = MakeTexture(3, 4);
  // Without a live sprite for the key, the sprite lookup falls back on the texture cache and wraps
  // what it finds.
  cache.CacheTexture2D("k", texture);
  Ref<engine::Sprite> made = cache.LoadCacheSprite("k", "");
  ASSERT_TRUE(made) << "made from the texture of the key";
  EXPECT_EQ(made->texture, texture);
  EXPECT_EQ(made->rect.height, 4.0f);
  EXPECT_EQ(made->pivot, engine::Vector2(0.5f, 0.5f));
  // The dead sprite, the newer one and the one just made: dead entries keep their place in the
  // queue.
  EXPECT_EQ(cache.SpriteCacheHandler().cacheQueue().size(), 3u) << "and stored";
}

TEST_F(WebImageCacheTest, ASpriteGivesItsTextureAndTheLocalAddressIsTheFallbackKey) {
  Ref<engine::Sprite> sprite = MakeSprite(2, 2);
  cache.CacheSprite("file:///x", sprite);
  // The web address has no entry, so the local address is tried; its sprite hands over the texture
  // it already has.
  EXPECT_EQ(cache.LoadCacheTexture2D("https://a/x", "file:///x"), sprite->texture);
  // The texture is now stored too, under the local address that matched and not under the web
  // address.
  EXPECT_EQ(cache.TextureCacheHandler().GetMemoryCache("file:///x"), sprite->texture);
  EXPECT_FALSE(cache.LoadCacheTexture2D("https://a/x", ""));
}

TEST_F(WebImageCacheTest, TheBoundDropsTheOldestStoreOnly) {
  // Fills the cache exactly to its default bound of 200, t0 to t199, so nothing has been dropped
  // yet.
  for (int i = 0; i < 200; ++i) cache.CacheTexture2D("t" + std::to_string(i), MakeTexture(1, 1));
  EXPECT_TRUE(cache.TextureCacheHandler().GetMemoryCache("t0"));
  cache.CacheTexture2D("t200", MakeTexture(1, 1));
  EXPECT_EQ(cache.TextureCacheHandler().cacheQueue().size(), 200u);
  EXPECT_FALSE(cache.TextureCacheHandler().GetMemoryCache("t0")) << "the 201st store drops the first";
  EXPECT_TRUE(cache.TextureCacheHandler().GetMemoryCache("t1"));

  // A store removes at most one entry, so lowering the bound does not shrink the queue: 200 + 1 -
  // 1 stays 200.
  cache.SetMaxCacheCount(10);  // lowered: each store still drops one
  cache.CacheTexture2D("t201", MakeTexture(1, 1));
  EXPECT_EQ(cache.TextureCacheHandler().cacheQueue().size(), 200u);
  cache.SetMaxCacheCount(0);  // no bound
  // The same key five times makes five entries, 200 + 5 = 205, because a store does not replace an
  // earlier one.
  for (int i = 0; i < 5; ++i) cache.CacheTexture2D("u", MakeTexture(1, 1));
  EXPECT_EQ(cache.TextureCacheHandler().cacheQueue().size(), 205u);
}

TEST_F(WebImageCacheTest, DiskCopiesAreFoundByTheirDigestAndDeletedWithTheFolder) {
  const std::string url = "https://img.example.com/头像.png";
  // No copy on disk gives an empty address, not an error.
  EXPECT_EQ(cache.GetLocalCacheUrl(url), "");
  EXPECT_TRUE(fs::is_directory(cache.DownloadDir())) << "made by the lookup";
  EXPECT_EQ(cache.DownloadDir(), engine::platform::Folders::PersistentDataPath().string() + "/HttpCache");
  // A missing body and an empty address both write nothing; otherwise the folder would not be
  // empty below.
  cache.SaveToLocal(url, nullptr);
  cache.SaveToLocal("", Png(1, 1));
  EXPECT_TRUE(fs::is_empty(cache.DownloadDir()));
  cache.SaveToLocal(url, Png(1, 1));
  EXPECT_EQ(cache.GetLocalCacheUrl(url), "file://" + cache.GetCachePath(url));
  EXPECT_FALSE(cache.HasSpriteCache(url)) << "a disk file is no memory hit";

  // Cached before the folder goes, to show that deleting the disk copies leaves memory entries
  // alone.
  Ref<engine::Sprite> kept = MakeSprite(1, 1);
  cache.CacheSprite(url, kept);
  cache.DeleteCacheDir();
  EXPECT_FALSE(fs::exists(cache.DownloadDir()));
  EXPECT_TRUE(fs::exists(engine::platform::Folders::PersistentDataPath()));
  EXPECT_EQ(cache.GetLocalCacheUrl(url), "");
  EXPECT_EQ(cache.LoadCacheSprite(url, ""), kept) << "memory untouched";
  cache.DeleteCacheDir();  // nothing to delete
}

TEST_F(WebImageCacheTest, ALocalAddressOfAnOddFolderIsStillAUrl) {
  // The odd folder lies inside the test's own one, so the fixture's clean-up removes it as well.
  engine.GetEngine().GetPlatform().SetPersistentDataPath(folder_ / "with space");
  // The comma makes the save run before the lookup, which would otherwise find no file and return
  // an empty address.
  const std::string local = (cache.SaveToLocal("k", Png(1, 1)), cache.GetLocalCacheUrl("k"));
  EXPECT_NE(local.find("/with%20space/HttpCache/"), std::string::npos) << local;
}

}  // namespace
}  // namespace Com::Qarn::AppBase
