// The chained loader: its checks at Start, the memory hit inside Start, placeholders and
// transparency, actions in their stages, cancellation by a newer loader of the same target, the
// load modes and its log lines.
#include "baselib/webimage/WebImageLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "baselib/webimage/WebImageCacheManager.h"
#include "baselib/webimage/WebImageDownloadManager.h"
#include "baselib/webimage/WebImageLoaderManager.h"
#include "engine/render/MeshRenderer.h"
#include "tests/baselib/support/WebImageFixtures.h"

namespace Com::Qarn::AppBase {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Ref;
using Action = WebImageLoader::Action;

// This address is already in canonical form, so it can be compared with a loader's Url and used as
// a cache key without further work.
constexpr const char* kUrl = "https://img.example.com/p.png";

// Tests here share one pattern: script an answer or fill a cache, chain a loader, call Start, then
// let engine.Step move the download on. What is checked before the first Step must therefore have
// happened inside Start itself.
class WebImageLoaderTest : public baselibtest::WebImageEngineTest {
 protected:
  // gtest builds a new fixture for each test, so the download manager's load hook runs before each
  // test body and ahead of any Start.
  WebImageLoaderTest() { WebImageDownloadManager::OnRuntimeMethodLoad(); }

  // Each call adds an Image to a newly made rect, so calling it twice gives two separate targets,
  // even under the same name.
  Ref<engine::ui::Image> Image(const std::string& name = "Avatar") {
    return Ref<engine::ui::Image>(&MakeRect(name).GetSceneObject().AddComponent<engine::ui::Image>());
  }
  // The text is captured by value because the action runs long after this call has returned. The
  // fixture is captured by pointer, so the action must not run once the test is over.
  Action Note(std::string what) {
    return Action::FromCallable([this, what] { log.push_back(what); });
  }
  // A loader whose every stage writes into the log.
  std::shared_ptr<WebImageLoader> Recorded(const std::string& tag) {
    auto loader = WebImageLoader::Get();
    // The sprite and the texture action write the same words, so a single "loaded" entry in an
    // expected log also shows that just one of the two kinds ran. An empty reference is logged as
    // "loaded none", which keeps a finished load without a picture apart from a real one.
    loader->WithStartAction(Note(tag + " start"))
        .WithDownloadedAction(Note(tag + " downloaded"))
        .WithLoadedSpriteAction(WebImageLoader::SpriteAction::FromCallable(
            [this, tag](Ref<engine::Sprite> s) { log.push_back(tag + (s ? " loaded" : " loaded none")); }))
        .WithLoadedTextureAction(WebImageLoader::TextureAction::FromCallable(
            [this, tag](Ref<engine::Texture> t) { log.push_back(tag + (t ? " loaded" : " loaded none")); }))
        .WithErrorAction(WebImageLoader::ErrorAction::FromCallable(
            [this, tag](std::string e) { log.push_back(tag + " error " + e); }))
        .WithCancelAction(Note(tag + " cancel"))
        .WithEndAction(Note(tag + " end"));
    return loader;
  }
  std::vector<std::string> log;
};

// withTarget decides whether Into is called. Without it the loader has no mode, which is itself
// one of the errors under test. message is the bare text, without the prefix that the log line
// adds.
struct StartCheckCase {
  const char* name;
  std::string url;
  bool withTarget;
  std::string message;
};
// gtest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const StartCheckCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from a gtest test class, so only the parameter interface is added.
// Using TestWithParam here would bring in a second test base.
class StartChecks : public WebImageLoaderTest, public ::testing::WithParamInterface<StartCheckCase> {};

TEST_P(StartChecks, ReportTheirErrorShowTheErrorPictureAndEnd) {
  const StartCheckCase& c = GetParam();
  Ref<engine::ui::Image> image = Image();
  Ref<engine::Sprite> broken = MakeSprite(1, 1);
  auto loader = Recorded("L");
  // The error picture is set before the target is known and must still reach it, so the order of
  // these two chain calls does not matter.
  loader->SetEnableLog(true).SetUrl(c.url).SetErrorImage(broken);
  if (c.withTarget) loader->Into(image);
  loader->Start();
  // There is no "L start" entry: a failed check goes straight to the error action and then the end
  // action, all inside Start.
  EXPECT_EQ(log, (std::vector<std::string>{"L error " + c.message, "L end"}));
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "[WebImageLoader] Error : " + c.message));
  // Without Into the loader knows nothing of this image, so its sprite has to stay empty.
  EXPECT_EQ(image->sprite, c.withTarget ? broken : Ref<engine::Sprite>());
  EXPECT_EQ(engine.Http().TotalRequests(), 0);
  EXPECT_TRUE(WebImageLoaderManager::_dict().empty());
}

// The first case breaks both rules but expects the address message, which fixes the order of the
// checks: address first, mode second. The last two addresses are not empty, so they pass the first
// check and fail only because they are not absolute.
INSTANTIATE_TEST_SUITE_P(
    Loader, StartChecks,
    ::testing::Values(
        StartCheckCase{"NoAddressNoMode", "", false, "Url has not been set. Use 'load' function to set image url."},
        StartCheckCase{"NoAddress", "", true, "Url has not been set. Use 'load' function to set image url."},
        StartCheckCase{"NoMode", kUrl, false,
                       "WebLoaderType has not been set. Use 'into/download' function to set WebLoaderType."},
        StartCheckCase{"BareWord", "avatar", true, "Url is not correct."},
        StartCheckCase{"RelativePath", "/img/p.png", true, "Url is not correct."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WebImageLoaderTest, AMemoryHitUnderTheCanonicalAddressCompletesInsideStart) {
  Ref<engine::Texture> cached = MakeTexture(8, 8);
  WebImageCacheManager::Instance().CacheTexture2D("https://img.example.com/p.png", cached);
  Ref<engine::Texture> got;
  auto loader = Recorded("L");
  // Three things are normalised here: scheme and host become lower case, port 443 is dropped as
  // the https default, and "/a/../p.png" folds to "/p.png". The result equals the key used for the
  // cached texture.
  loader->SetUrl("HTTPS://IMG.Example.com:443/a/../p.png")
      .Load(WebImageLoader::TextureAction::FromCallable([&](Ref<engine::Texture> t) { got = t; }))
      .Start();
  // The action passed to Load runs besides the one added by Recorded: this reference is filled and
  // the log still holds its own "loaded" entry.
  EXPECT_EQ(got, cached);
  EXPECT_EQ(loader->Url, kUrl);
  // A memory hit goes through the same stages as a download, including "downloaded", though no
  // request was made and no Step has run.
  EXPECT_EQ(log, (std::vector<std::string>{"L start", "L downloaded", "L loaded", "L end"}));
  EXPECT_EQ(engine.Http().TotalRequests(), 0);
}

TEST_F(WebImageLoaderTest, ADownloadGoesToTheTargetWithPlaceholdersAndTransparency) {
  ScriptPng(kUrl, 6, 3);
  Ref<engine::ui::Image> image = Image();
  // The three colour channels differ from each other and the alpha starts at 1, so a change to 0.8
  // can only come from the loader, and a lost channel would show.
  image->color = {0.2f, 0.4f, 0.6f, 1.0f};
  Ref<engine::Sprite> loading = MakeSprite(1, 1);
  auto loader = Recorded("L");
  // The second argument of Into asks for the picture's native size. The 0.8 is the alpha the
  // target gets while it has something to show; a loading picture counts, so the target does not
  // turn invisible here.
  loader->SetUrl(kUrl).Into(image, true).SetLoadingTransparent(true, 0.8f).SetLoadingImage(loading).Start();
  EXPECT_EQ(image->sprite, loading) << "the loading picture shows at once";
  EXPECT_FLOAT_EQ(image->color.a, 0.8f) << "at the original alpha";
  // A running loader with a target is registered under the target's id. The entry must be gone
  // after the end, or a finished loader would be found by the next one.
  EXPECT_EQ(WebImageLoaderManager::_dict().at(image->Id()), loader);
  engine.Step(1);
  ASSERT_TRUE(image->sprite);
  EXPECT_NE(image->sprite, loading);
  EXPECT_EQ(image->sprite->rect.width, 6.0f);
  EXPECT_EQ(image->GetRectTransform()->Size(), engine::Vector2(6, 3)) << "native size";
  EXPECT_FLOAT_EQ(image->color.a, 0.8f);
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"L start", "L downloaded", "L loaded", "L end"}));
  EXPECT_TRUE(WebImageLoaderManager::_dict().empty());
  EXPECT_TRUE(fs::exists(WebImageCacheManager::Instance().GetCachePath(kUrl))) << "cached by default";
}

TEST_F(WebImageLoaderTest, WithoutLoadingPictureTheTargetStaysTransparentUntilTheErrorPicture) {
  engine.Http().ScriptText(kUrl, 404, "gone");
  Ref<engine::ui::RawImage> raw(&MakeRect("Raw").GetSceneObject().AddComponent<engine::ui::RawImage>());
  Ref<engine::Texture> broken = MakeTexture(2, 2);
  auto loader = Recorded("L");
  // No alpha is passed this time, and the target comes back at 1.0 together with the error
  // picture.
  loader->SetUrl(kUrl).Into(raw).SetLoadingTransparent(true).SetErrorImage(broken).Start();
  // With no loading picture there is nothing to show, so alpha is 0 until the load ends.
  EXPECT_FLOAT_EQ(raw->color.a, 0.0f);
  EXPECT_FALSE(raw->texture);
  engine.Step(1);
  EXPECT_EQ(raw->texture, broken);
  EXPECT_FLOAT_EQ(raw->color.a, 1.0f);
  // A failed request skips both "downloaded" and "loaded", but the end action still runs, after
  // the error.
  EXPECT_EQ(log, (std::vector<std::string>{"L start", "L error Error while downloading the image : HTTP/1.1 404 Not Found",
                                           "L end"}));
}

TEST_F(WebImageLoaderTest, ANewerLoaderCancelsTheOlderOnOneTarget) {
  // Held answers stay pending until Release, so the test decides which download finishes first.
  // The sizes differ, 2 and 4 pixels, so that the final width tells which picture arrived.
  Hold("https://img.example.com/a.png", Png(2, 2));
  Hold("https://img.example.com/b.png", Png(4, 4));
  Ref<engine::ui::Image> image = Image();
  auto older = Recorded("A");
  older->SetUrl("https://img.example.com/a.png").Into(image).Start();
  auto newer = Recorded("B");
  newer->SetUrl("https://img.example.com/b.png").Into(image).Start();
  // The older loader is cancelled and ended completely before the newer one reports its start.
  EXPECT_EQ(log, (std::vector<std::string>{"A start", "A cancel", "A end", "B start"}));
  EXPECT_EQ(WebImageLoaderManager::_dict().at(image->Id()), newer);

  // A loader failing in Start leaves the running one registered.
  auto failing = Recorded("C");
  failing->SetUrl("not a url").Into(image).Start();
  EXPECT_EQ(WebImageLoaderManager::_dict().at(image->Id()), newer);

  // The older download still completes and fills the caches, but does not reach the image.
  engine.Http().Release("https://img.example.com/a.png");
  engine.Step(1);
  EXPECT_TRUE(WebImageCacheManager::Instance().LoadCacheSprite("https://img.example.com/a.png", ""));
  EXPECT_FALSE(image->sprite);
  engine.Http().Release("https://img.example.com/b.png");
  engine.Step(1);
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->rect.width, 4.0f);
  EXPECT_EQ(log.back(), "B end");
  // The older loader already ended when it was cancelled, so its late download must not run the
  // end action again.
  EXPECT_EQ(std::count(log.begin(), log.end(), "A end"), 1);
}

TEST_F(WebImageLoaderTest, LoadModesAreNeverRegisteredAndShareOneDownload) {
  ScriptPng(kUrl, 2, 2);
  int sprites = 0;
  int textures = 0;
  // The test keeps no pointer to these loaders, so their callbacks have to survive the end of the
  // statement and run during the later Step.
  for (int i = 0; i < 3; ++i)
    WebImageLoader::Get()->SetUrl(kUrl).Load(WebImageLoader::SpriteAction::FromCallable([&](Ref<engine::Sprite> s) {
      if (s) ++sprites;
    })).Start();
  WebImageLoader::Get()->SetUrl(kUrl).Load(WebImageLoader::TextureAction::FromCallable([&](Ref<engine::Texture> t) {
    if (t) ++textures;
  })).Start();
  // The registry is keyed by target id, and a loader in a load mode has no target.
  EXPECT_TRUE(WebImageLoaderManager::_dict().empty());
  engine.Step(1);
  EXPECT_EQ(sprites, 3);
  EXPECT_EQ(textures, 1);
  // Three sprite loaders and one texture loader wait on the same address, yet a single request
  // serves all four.
  EXPECT_EQ(engine.Http().RequestCount(kUrl), 1);
}

TEST_F(WebImageLoaderTest, WithoutCachingNoFileIsWrittenAndAPictureLessAnswerClearsTheTarget) {
  // Status 200 makes the request a success, so this is not the error path: the loader goes through
  // its normal stages with an empty picture.
  engine.Http().ScriptText(kUrl, 200, "not a picture");
  Ref<engine::ui::Image> image = Image();
  image->sprite = MakeSprite(1, 1);
  auto loader = Recorded("L");
  loader->SetUrl(kUrl).Into(image).SetCached(false).Start();
  engine.Step(1);
  EXPECT_FALSE(image->sprite) << "the target's picture is cleared";
  EXPECT_EQ(log, (std::vector<std::string>{"L start", "L downloaded", "L loaded none", "L end"}));

  ScriptPng(kUrl, 2, 2);
  // The same address now gives a picture, so the earlier useless answer must not have been
  // remembered.
  WebImageLoader::Get()->SetUrl(kUrl).Into(image).SetCached(false).Start();
  engine.Step(1);
  EXPECT_TRUE(image->sprite);
  EXPECT_TRUE(WebImageCacheManager::Instance().LoadCacheTexture2D(kUrl, "")) << "memory caches filled";
  EXPECT_FALSE(fs::exists(WebImageCacheManager::Instance().GetCachePath(kUrl)));
}

TEST_F(WebImageLoaderTest, AnActionAddedTwiceRunsOnceAndDeadReceiversAreSkipped) {
  ScriptPng(kUrl, 2, 2);
  int ends = 0;
  const Action end = Action::FromCallable([&] { ++ends; });
  Ref<engine::ui::Image> image = Image();
  // One action object is added twice and an empty one once. The expected count of 1 shows that the
  // repeat is dropped and the empty action does no harm.
  WebImageLoader::Get()->SetUrl(kUrl).Into(image).WithEndAction(end).WithEndAction(end).WithEndAction(Action{}).Start();
  engine::DestroyImmediate(image->GetSceneObject());  // the target goes while loading
  engine.Step(1);
  EXPECT_EQ(ends, 1);
}

TEST_F(WebImageLoaderTest, RendererTargetsGetTheirTextureOrSprite) {
  ScriptPng(kUrl, 3, 3);
  auto object = engine::SceneObject::Create("Board");
  engine::MeshRenderer& board = object->AddComponent<engine::MeshRenderer>();
  // The material is shared, so writing to it would change other renderers too. The test keeps this
  // reference to check that the loader leaves it alone.
  auto shared = engine::RuntimeAssets::Add(std::make_unique<engine::Material>("Board"));
  shared->colors.insert_or_assign("_Color", engine::Color{1, 0, 0, 1});
  board.SetSharedMaterial(shared);
  engine::SpriteRenderer& flag = engine::SceneObject::Create("Flag")->AddComponent<engine::SpriteRenderer>();
  WebImageLoader::Get()->SetUrl(kUrl).Into(Ref<engine::Renderer>(&board)).SetLoadingTransparent(true, 0.5f).Start();
  WebImageLoader::Get()->SetUrl(kUrl).Into(Ref<engine::SpriteRenderer>(&flag)).SetLoadingTransparent(true).Start();
  EXPECT_FLOAT_EQ(board.Material()->colors.at("_Color").a, 0.0f);
  EXPECT_FLOAT_EQ(flag.Color().a, 0.0f);
  engine.Step(1);
  // Stops the test here if the texture is absent, since at() on the next line would throw.
  ASSERT_TRUE(board.Material()->textures.count("_MainTex"));
  EXPECT_EQ(board.Material()->textures.at("_MainTex")->Width(), 3);
  // Only the alpha moves, from 1 to 0 while loading and then to the requested 0.5; the red stays.
  EXPECT_EQ(board.Material()->colors.at("_Color"), (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(shared->textures.count("_MainTex")) << "the renderer's own material only";
  ASSERT_TRUE(flag.Sprite());
  EXPECT_FLOAT_EQ(flag.Color().a, 1.0f);
}

TEST_F(WebImageLoaderTest, LogLinesFollowTheChainWhileLoggingIsOn) {
  Ref<engine::ui::Image> image = Image("Avatar");
  // A cached sprite lets the load finish inside Start, so the closing log line is there without a
  // Step.
  WebImageCacheManager::Instance().CacheSprite(kUrl, MakeSprite(2, 2));
  WebImageLoader::Get()
      ->SetUrl("https://quiet.example.com/x.png")  // before logging is on: not logged
      .SetEnableLog(true)
      .SetUrl(kUrl)
      .Into(image)
      .SetLoadingTransparent(true, 0.5f)
      .SetCached(false)
      .SetLoadingImage(MakeSprite(1, 1))
      .SetErrorImage(MakeTexture(1, 1))
      .WithEndAction(Action{})
      .Start();
  std::vector<std::string> lines;
  // rfind with position 0 matches only at the beginning of the text, so lines from other parts of
  // the engine are left out.
  for (const auto& e : engine.Logs().Entries())
    if (e.text.rfind("[WebImageLoader]", 0) == 0) lines.push_back(e.text);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "[WebImageLoader] Logging enabled : True",
                       "[WebImageLoader] Url set : https://img.example.com/p.png",
                       "[WebImageLoader] Target as UIImage set : Avatar (Image)",
                       "[WebImageLoader] Loading Transparent set : True | 0.5",
                       "[WebImageLoader] Cache enabled : False",
                       "[WebImageLoader] Loading placeholder has been set.",
                       "[WebImageLoader] Error placeholder has been set.",
                       "[WebImageLoader] On end action set : Action",
                       "[WebImageLoader] Start Working. Url = \nhttps://img.example.com/p.png",
                       "[WebImageLoader] Operation has been finished.",
                   }));
  engine.Logs().Clear();
  // This loader has neither an address nor a usable target, so Start fails its checks. With
  // logging off even that error stays out of the log.
  WebImageLoader::Get()->SetEnableLog(false).Into(Ref<engine::ui::Image>{}).Start();
  EXPECT_TRUE(engine.Logs().Entries().empty()) << "nothing while logging is off";
}

}  // namespace
}  // namespace Com::Qarn::AppBase
