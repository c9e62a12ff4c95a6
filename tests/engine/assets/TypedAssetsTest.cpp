// Typed assets from bundle folders and built-in resources: kinds, caching, faults, async loads
// and settings objects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <vector>

#include "engine/test/ImageFiles.h"
#include "engine/test/TestEngine.h"
#include "tests/engine/assets/PrefabTestTypes.h"

namespace assettest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Ref;
using engine::test::TestEngine;

// The iterator pair fixes the length, so zero bytes inside an image survive the trip through a
// string.
std::string Bytes(const std::vector<std::uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// The pixel at (x, y), rows counted from the bottom.
std::vector<std::uint8_t> PixelAt(const engine::Texture& t, int x, int y) {
  // A pixel takes four bytes and a row has Width() pixels. In a 3 by 2 texture, (2, 1) gives (1 *
  // 3 + 2) * 4 = 20, so bytes 20 to 23 are returned.
  const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width()) + static_cast<std::size_t>(x)) * 4u;
  return {t.Pixels().begin() + static_cast<std::ptrdiff_t>(at), t.Pixels().begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

// Each test gets a freshly written folder tree and its own engine. The engine is not pointed at
// the folders until Init, which leaves a test free to add assets in memory first or to initialise
// asynchronously.
class TypedAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // LoadSettings refuses a type that is not registered, so this has to come before any test
    // body.
    RegisterTestTypes();
    fs::remove_all(root);
    Write("bundles/versions.json", R"({"version": "3", "bundles": [{"file": "main"}]})");
    Write("bundles/main/Box.prefab.json", R"({"format": 1, "root": {"name": "Box"}})");
    // The text ends right after the key, so the file is found under its address but cannot be
    // parsed.
    Write("bundles/main/Broken.prefab.json", R"({"format": 1, "root": {"name": )");
    // The two events of the Attack clip are written out of order, 0.4 before 0.25, so that a test
    // can see them sorted. No default state is given either, which leaves the choice to the
    // loader.
    Write("bundles/main/Hero.controller.json", R"({"parameters": [{"name": "Attack"}],
        "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Attack", "length": 0.5,
                   "events": [{"time": 0.4, "function": "B"}, {"time": 0.25, "function": "AnimationCallBack", "string": "Attack"}]}],
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Attack", "speed": 1.5, "exitTo": "Idle"}],
        "transitions": [{"from": "Any", "to": "Attack", "trigger": "Attack"}]})");
    Write("bundles/main/atlas.png", Bytes(engine::test::ImageFiles::Png(3, 2, engine::test::ImageFiles::Gradient(3, 2))));
    Write("bundles/main/photo.jpg",
          Bytes(engine::test::ImageFiles::Jpeg(16, 8, engine::test::ImageFiles::Solid(16, 8, 200, 40, 90), 100)));
    // The extension promises an image that the content does not hold, so the address is known and
    // decoding is what fails.
    Write("bundles/main/fake.png", "not a png");
    // A PNG signature takes 8 bytes and the header chunk 25, together 33. Forty bytes therefore
    // keep the header whole and break off inside the next chunk, so the size is readable but the
    // pixels are not.
    Write("bundles/main/cut.png", Bytes(engine::test::ImageFiles::Png(3, 2, engine::test::ImageFiles::Gradient(3, 2))).substr(0, 40));
    Write("bundles/main/ConfLevels.csv", "ID\n1\n");
    // One manifest holds several assets. The clip "silent", the sprite "orphan" and the property
    // "_Bad" are faulty on purpose, and their neighbours must still load.
    Write("bundles/main/media.assets.json", R"({"assets": [
        {"type": "AudioClip", "name": "click", "length": 0.4},
        {"type": "AudioClip", "name": "silent", "length": -1},
        {"type": "Sprite", "name": "icon", "texture": "atlas", "rect": [0, 0, 2, 2], "pivot": [0, 1]},
        {"type": "Sprite", "name": "orphan", "texture": "nowhere"},
        {"type": "Texture", "name": "white", "width": 4, "height": 4, "wrapMode": "Clamp"},
        {"type": "Material", "name": "Red", "shader": "Unlit", "properties": {"_Color": "#FF0000", "_Gloss": 0.5,
            "_Offset": [1, 2, 3, 4], "_MainTex": {"asset": "white"}, "_Bad": true}}]})");
    // The three leading bytes are a UTF-8 byte order mark, which the reader has to skip. The
    // fields cover a plain value, a list, a struct with one of its fields, a value of the wrong
    // type and an unknown name.
    Write("resources/Settings/TestGameSettings.json",
          "\xEF\xBB\xBF{\"duration\": 0.75, \"cells\": [\"1,2\", \"3,4\"], \"padding\": {\"tags\": [\"x\"]}, \"level\": \"high\", \"extra\": 1}");
    // This is valid JSON, but a list, so it passes the parser and fails as a settings object.
    Write("resources/Settings/NotObject.json", "[1]");
    Write("resources/UI/Dialog.prefab.json", R"({"format": 1, "root": {"name": "Dialog"}})");
    Write("resources/Audio/beep.json", R"({"type": "AudioClip", "length": 1.25})");
  }
  void TearDown() override { fs::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    // Opening an output stream does not create folders, so the parents are made first. The stream
    // is a temporary that closes at the end of its statement, so the file is complete when Write
    // returns.
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  void Init() {
    ASSERT_TRUE(engine.Assets().Initialize(root / "bundles"));
    engine.Resources().SetRoot(root / "resources");
  }

  // The process id keeps test processes that run at the same time out of each other's folders.
  fs::path root = fs::temp_directory_path() / ("hextyped-" + std::to_string(::getpid()));
  TestEngine engine;
};

TEST_F(TypedAssetsTest, EachKindLoadsAsItsTypeAndIsCached) {
  Init();
  engine::AssetStore& store = engine.Assets();
  const auto box = store.Load<engine::Prefab>("Box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Description().root.name, "Box");
  // Comparing the raw pointers shows that the second load gives the very same object, not an equal
  // one.
  EXPECT_EQ(store.Load<engine::Prefab>("Box").Get(), box.Get());

  const auto clip = store.Load<engine::AudioClip>("click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "click");
  EXPECT_FLOAT_EQ(clip->Length(), 0.4f);

  const auto atlas = store.Load<engine::Texture>("atlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->Width(), 3);
  EXPECT_EQ(atlas->Height(), 2);
  EXPECT_EQ(PixelAt(*atlas, 0, 0), (std::vector<std::uint8_t>{0, 0, 128, 255})) << "bottom-left";
  // Red grows to the right and green upwards: for x = 2 and y = 1 in a 3 by 2 image, 2 * 255 / 3 =
  // 170 and 1 * 255 / 2 = 127 in whole numbers.
  EXPECT_EQ(PixelAt(*atlas, 2, 1), (std::vector<std::uint8_t>{170, 127, 128, 255})) << "top-right";
  const auto photo = store.Load<engine::Texture>("photo");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->Width(), 16);
  EXPECT_EQ(photo->Height(), 8);
  // JPEG is lossy even for a single colour, so each channel may be off by 3. The loop stops before
  // the fourth byte, alpha.
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(PixelAt(*photo, 7, 3)[static_cast<std::size_t>(c)], (std::array<int, 3>{200, 40, 90})[static_cast<std::size_t>(c)], 3);
  const auto icon = store.Load<engine::Sprite>("icon");
  ASSERT_TRUE(icon);
  // The manifest names the texture as "atlas", and the sprite must share the texture that was
  // loaded by that address above.
  EXPECT_EQ(icon->texture, atlas);
  EXPECT_EQ(icon->rect.width, 2.f);
  EXPECT_EQ(icon->pivot, engine::Vector2(0, 1));

  const auto white = store.Load<engine::Texture>("white");
  ASSERT_TRUE(white);
  EXPECT_EQ(white->wrapMode, engine::TextureWrapMode::Clamp);
  // An entry with just a width and a height still gets a full buffer: 4 by 4 pixels of 4 bytes, 64
  // in all.
  EXPECT_EQ(white->Pixels().size(), 4u * 4u * 4u);
  const auto red = store.Load<engine::Material>("Red");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->shader, "Unlit");
  EXPECT_FLOAT_EQ(red->colors.at("_Color").r, 1.f);
  EXPECT_FLOAT_EQ(red->colors.at("_Color").g, 0.f);
  EXPECT_FLOAT_EQ(red->floats.at("_Gloss"), 0.5f);
  EXPECT_EQ(red->vectors.at("_Offset").w, 4.f);
  // A property written as {"asset": ...} is looked up by address and ends up as the same texture
  // object as a direct load.
  EXPECT_EQ(red->textures.at("_MainTex"), white);
  // The value true fits none of these three maps, so the property is left out and logged while the
  // rest of the material loads.
  EXPECT_EQ(red->floats.count("_Bad") + red->colors.count("_Bad") + red->vectors.count("_Bad"), 0u);
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, "Material 'Red'.properties._Bad: expected a number"));

  const auto hero = store.Load<engine::AnimatorController>("Hero");
  ASSERT_TRUE(hero);
  // The file has no "defaultState", and Idle is the first state it lists.
  EXPECT_EQ(hero->defaultState, "Idle");
  const auto* attack = hero->FindClip("Attack");
  ASSERT_TRUE(attack);
  ASSERT_EQ(attack->events.size(), 2u);
  EXPECT_EQ(attack->events[0].function, "AnimationCallBack");  // by time
  EXPECT_EQ(attack->events[0].argument.text, "Attack");
  EXPECT_FLOAT_EQ(hero->FindState("Attack")->speed, 1.5f);
}

TEST_F(TypedAssetsTest, MissingOtherKindOrBrokenGivesNothing) {
  Init();
  engine::AssetStore& store = engine.Assets();
  // Emptying the log lets the zero count below speak for the three failed loads alone.
  engine.Logs().Clear();
  EXPECT_FALSE(store.Load<engine::AudioClip>("Box"));      // another kind: silent
  EXPECT_FALSE(store.Load<engine::Prefab>("ConfLevels"));  // a text asset
  EXPECT_FALSE(store.Load<engine::Sprite>("nothing"));
  EXPECT_EQ(engine.Logs().Entries().size(), 0u);
  // The address does exist, so the prefab load above failed because of the kind.
  EXPECT_TRUE(store.LoadText("ConfLevels"));

  // Each error is the part of the message to look for. Those that end in a colon and a space leave
  // out the detail that follows, which comes from the parser or decoder.
  const struct {
    const char* address;
    const char* error;
  } broken[] = {{"Broken", "Prefab 'Broken' is not readable JSON: "},
                {"fake", "Texture 'fake': "},
                {"cut", "damaged PNG"},
                {"silent", "Audio clip 'silent' needs a \"length\" of zero or more seconds"},
                {"orphan", "Sprite 'orphan': no texture 'nowhere'"}};
  for (const auto& b : broken) {
    // LoadObject asks for no particular type, so nothing can be turned away as another kind and
    // each asset gets as far as its own fault.
    EXPECT_FALSE(store.LoadObject(b.address)) << b.address;
    EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, b.error)) << b.address;
  }
}

TEST_F(TypedAssetsTest, InMemoryAssetsOutliveAReindexAndFileAssetsAreReadAgain) {
  // Both assets are added before the first Init, so the index of bundle files is built while they
  // are already there.
  ASSERT_TRUE(engine.Assets().AddPrefab("Mem", R"({"format": 1, "root": {"name": "Mem"}})"));
  ASSERT_TRUE(engine.Assets().AddText("Box", "a text first"));  // a bundle file of that address comes later
  const auto mem = engine.Assets().Load<engine::Prefab>("Mem");
  Init();
  // The in-memory prefab is still the same object after indexing. The text "Box" has given way to
  // the bundle file of that address, so it loads as a prefab and no longer as text.
  EXPECT_EQ(engine.Assets().Load<engine::Prefab>("Mem"), mem);
  EXPECT_TRUE(engine.Assets().Load<engine::Prefab>("Box"));
  EXPECT_FALSE(engine.Assets().LoadText("Box"));
  const auto box = engine.Assets().Load<engine::Prefab>("Box");
  // A second Init builds the index again. A Ref does not keep a file asset alive, so the one held
  // in box turns empty, and a new load reads the file once more.
  Init();
  EXPECT_FALSE(box);  // dropped with the old index
  EXPECT_TRUE(engine.Assets().Load<engine::Prefab>("Box"));
  EXPECT_TRUE(mem);
}

TEST_F(TypedAssetsTest, InitializeAsyncIsDoneAtTheNextFrame) {
  // The root is set without initialising, so the async call is the first thing to read the
  // bundles.
  engine.Assets().SetRoot(root / "bundles");
  engine::Task<bool> init = engine.Assets().InitializeAsync();
  // The task must not finish inside the call. Code that waits for it can rely on going on in a
  // later frame.
  EXPECT_FALSE(init.IsCompleted());
  EXPECT_FALSE(engine.Assets().IsInitialized());
  engine.Step(1);
  ASSERT_TRUE(init.IsCompleted());
  EXPECT_TRUE(init.Result());
  EXPECT_EQ(engine.Assets().Index().Version(), "3");

  // There is no such folder. Failure is reported as a finished task with the result false, not as
  // an exception.
  engine.Assets().SetRoot(root / "nowhere");
  engine::Task<bool> failing = engine.Assets().InitializeAsync();
  engine.Step(1);
  ASSERT_TRUE(failing.IsCompleted());
  EXPECT_FALSE(failing.Result());
}

TEST_F(TypedAssetsTest, LoadAsyncGivesTheAssetOrFailsTheAwaiter) {
  Init();
  // All four loads start before any frame has run, so a single step has to settle every one of
  // them.
  auto found = engine.Assets().LoadAsync<engine::AudioClip>("click");
  auto wrongKind = engine.Assets().LoadAsync<engine::Texture>("click");
  auto missing = engine.Assets().LoadAsync<engine::Prefab>("Nope");
  engine::CancellationTokenSource cancel;
  auto cancelled = engine.Assets().LoadAsync<engine::Prefab>("Box", cancel.Token());
  // "Box" exists and would load. Cancelling between the call and the step is what makes this one
  // end in OperationCanceled.
  cancel.Cancel();
  EXPECT_FALSE(found.IsCompleted());
  engine.Step(1);
  ASSERT_TRUE(found.IsCompleted() && wrongKind.IsCompleted() && missing.IsCompleted() && cancelled.IsCompleted());
  EXPECT_EQ(found.Result(), engine.Assets().Load<engine::AudioClip>("click"));
  // A failed load still counts as completed, and its error comes out when Result is called. Check
  // IsCompleted for the timing and Result for the outcome.
  EXPECT_THROW(wrongKind.Result(), engine::AssetLoadError);
  EXPECT_THROW(missing.Result(), engine::AssetLoadError);
  EXPECT_THROW(cancelled.Result(), engine::OperationCanceled);
}

TEST_F(TypedAssetsTest, BuiltinResourcesLoadTypedResources) {
  Init();
  engine::BuiltinResources& res = engine.Resources();
  // Resource paths are relative to the resource root and leave out the file ending, here
  // ".prefab.json".
  const auto dialog = res.Load<engine::Prefab>("UI/Dialog");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(res.Load<engine::Prefab>("UI/Dialog"), dialog);
  EXPECT_EQ(dialog->Description().root.name, "Dialog");
  const auto beep = res.Load<engine::AudioClip>("Audio/beep");
  ASSERT_TRUE(beep);
  EXPECT_FLOAT_EQ(beep->Length(), 1.25f);
  EXPECT_FALSE(res.Load<engine::Sprite>("Audio/beep"));
  EXPECT_FALSE(res.Load<engine::Prefab>("UI/None"));
  engine.Logs().Clear();
  // A path that climbs out of the root, starts with a slash, holds a backslash or is empty is
  // refused. Each refusal logs one error, hence the 4 below. The first path leads to a file that
  // exists, so it cannot pass as merely missing.
  for (const char* refused : {"../bundles/main/Box", "/UI/Dialog", "UI\\Dialog", ""}) EXPECT_FALSE(res.LoadObject(refused));
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 4);
}

TEST_F(TypedAssetsTest, SettingsBindTheFileAndKeepClassDefaultsElsewhere) {
  Init();
  const auto settings = engine.Resources().LoadSettings<GameSettings>("Settings/TestGameSettings");
  ASSERT_TRUE(settings);
  EXPECT_FLOAT_EQ(settings->duration, 0.75f);
  EXPECT_EQ(settings->cells, (std::vector<std::string>{"1,2", "3,4"}));
  EXPECT_EQ(settings->padding.tags, std::vector<std::string>{"x"});
  // The file gives padding nothing but tags. Filling a nested struct must leave its other fields
  // at their defaults instead of resetting the struct.
  EXPECT_EQ(settings->padding.left, 1);
  EXPECT_EQ(settings->url, "default");
  EXPECT_EQ(settings->level, 3);  // a wrong value keeps the default and logs
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error,
                                     "Settings 'Settings/TestGameSettings': TestGameSettings.level: expected an integer "
                                     "from -2147483648 to 2147483647, got \"high\""));
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Warning,
                                     "Settings 'Settings/TestGameSettings': TestGameSettings.extra: unknown field of TestGameSettings"));

  // A local type that is never registered. It is used with the path of a good file, so the type is
  // the one thing wrong in that case.
  struct Unregistered {
    int a = 0;
  };
  const struct {
    const char* path;
    bool unregistered;
    const char* error;
  } absent[] = {{"Settings/Missing", false, "Settings resource 'Settings/Missing' is missing"},
                {"Settings/NotObject", false, "Settings resource 'Settings/NotObject' must hold an object of fields"},
                {"../Settings/TestGameSettings", false, "Settings path '../Settings/TestGameSettings' refused"},
                {"Settings/TestGameSettings", true, "Settings resource 'Settings/TestGameSettings': the settings type is not registered"}};
  for (const auto& a : absent) {
    // The settings type is a template argument and cannot come from the table, so the flag picks
    // one of two calls. Both results are cast to bool because their types differ.
    const bool loaded = a.unregistered ? static_cast<bool>(engine.Resources().LoadSettings<Unregistered>(a.path))
                                       : static_cast<bool>(engine.Resources().LoadSettings<GameSettings>(a.path));
    EXPECT_FALSE(loaded) << a.path;
    EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, a.error)) << a.path;
  }
}

struct ControllerCase {
  const char* name;
  const char* json;
  const char* error;
};
// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const ControllerCase& c, std::ostream* os) { *os << c.name; }

class AnimatorControllerFaults : public ::testing::TestWithParam<ControllerCase> {};

TEST_P(AnimatorControllerFaults, AreLoggedAndGiveNothing) {
  // The controller is parsed without an asset store, but the engine is needed to collect the log.
  TestEngine engine;
  EXPECT_FALSE(engine::AnimatorController::FromText(GetParam().json, "C"));
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, std::string("Animator controller 'C' is malformed: ") + GetParam().error))
      << engine.Logs().Entries().back().text;
}

// Each text is built around one fault, and the message gives its place with indexes from zero: the
// second "A" in TwinState is states[1]. In TransitionWithoutTrigger the parameter exists but is a
// Float, so the type is at fault, not the name. The case names become test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Data, AnimatorControllerFaults,
    ::testing::Values(
        ControllerCase{"UnknownClip", R"({"states": [{"name": "A", "clip": "X"}]})", "states[0]: unknown clip 'X'"},
        ControllerCase{"UnknownExit", R"({"states": [{"name": "A", "exitTo": "B"}]})", "states[0].exitTo: unknown state 'B'"},
        ControllerCase{"TwinState", R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]: state 'A' twice"},
        ControllerCase{"AnyAsState", R"({"states": [{"name": "Any"}]})", "states[0]: \"Any\" is not a state name"},
        ControllerCase{"TransitionWithoutTrigger",
                       R"({"parameters": [{"name": "Speed", "type": "Float"}], "states": [{"name": "A"}],
                           "transitions": [{"from": "Any", "to": "A", "trigger": "Speed"}]})",
                       "transitions[0]: 'Speed' is not a trigger parameter"},
        ControllerCase{"NegativeLength", R"({"clips": [{"name": "A", "length": -1}]})", "clips[0].length: out of range"},
        ControllerCase{"TwoArguments", R"({"clips": [{"name": "A", "events": [{"function": "F", "string": "s", "int": 1}]}]})",
                       "clips[0].events[0]: takes one of \"string\", \"int\" and \"float\""},
        ControllerCase{"UnknownDefault", R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: unknown state 'B'"},
        ControllerCase{"StatesNotList", R"({"states": {}})", "\"states\" must be a list"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace assettest
