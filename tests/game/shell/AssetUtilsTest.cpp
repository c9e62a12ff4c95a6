// Typed loads by address: the address forms built from unit keys and skins, the instance names
// of unit models, the log line of each load when the asset is missing (or none for the silent
// loads), and loads of another kind giving none.
#include "game/shell/AssetUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/test/TestEngine.h"
#include "game/shell/Dialog.h"

namespace {

// An empty component whose only purpose is to be asked for by type; prefab texts refer to it by
// its registered name.
class ModelPart : public engine::Behaviour {};

class AssetUtilsTest : public ::testing::Test {
 protected:
  // The constructor runs for every test, but the static local makes the registration happen once
  // per process. The comma operator discards the result of the registration and yields true for
  // the flag.
  AssetUtilsTest() {
    static const bool registered = (engine::TypeRegistry::Instance().Component<ModelPart>(
                                        "ModelPart", [](auto& t) { t.template Base<engine::Behaviour>(); }),
                                    true);
    (void)registered;
  }
  // Builds the text of a prefab with one root and one child called "Body". The components text is
  // pasted between the brackets as it is, so it must be empty or a comma-separated list of JSON
  // objects.
  static std::string Model(const std::string& root, const std::string& components = "") {
    return R"({"format": 1, "root": {"name": ")" + root + R"(", "components": [)" + components +
           R"(], "children": [{"name": "Body"}]}})";
  }
  // Every information line logged so far.
  std::vector<std::string> InfoLines() {
    std::vector<std::string> lines;
    for (const auto& e : engine.Logs().Entries())
      if (e.level == engine::LogLevel::Info) lines.push_back(e.text);
    return lines;
  }

  // The member has the same name as the namespace. This works because a name in front of :: is
  // looked up only among namespaces and types, so engine:: still means the namespace inside the
  // tests.
  engine::test::TestEngine engine;
};

TEST_F(AssetUtilsTest, UnitModelIsTheTemplateOfTheUnitKeyNamedOutside) {
  // The address joins kind and level as kind * 100 + level: 1016 * 100 + 1 gives 101601. The root
  // is called "Castle" to show that the instance takes its name from the address and not from the
  // prefab.
  engine.Assets().AddPrefab("Unit_101601", Model("Castle", R"({"type": "ModelPart"})"));
  engine::Ref<engine::SceneObject> model = AssetUtils::LoadUnit<engine::SceneObject>(1016, 1);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->Name(), "Unit_101601_OutSide");
  EXPECT_FALSE(model->GetTransform().Parent());
  EXPECT_TRUE(model->GetTransform().Find("Body"));

  // Asking for a component type loads the same prefab and returns the component on the new
  // instance.
  engine::Ref<ModelPart> part = AssetUtils::LoadUnit<ModelPart>(1016, 1);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->GetSceneObject().Name(), "Unit_101601_OutSide");
  EXPECT_NE(&part->GetSceneObject(), model.Get()) << "every load makes a new instance";
  EXPECT_TRUE(InfoLines().empty());
}

TEST_F(AssetUtilsTest, UnitModelWithoutTheAskedComponentGivesNoneAndLeavesNoInstance) {
  engine.Assets().AddPrefab("Unit_201", Model("Plain"));
  EXPECT_FALSE(AssetUtils::LoadUnit<ModelPart>(2, 1));
  // Lets a frame pass before the search, so that an instance whose destruction waits for the end
  // of the frame is gone as well.
  engine.Step();
  EXPECT_FALSE(engine::SceneObject::Find("Unit_201_OutSide"));
}

TEST_F(AssetUtilsTest, SkinModelsAndTheAsyncFormFollowTheirAddresses) {
  engine.Assets().AddPrefab("BattleUnitSkin_3_2", Model("Skin"));
  engine::Ref<engine::SceneObject> skin = AssetUtils::LoadUnitModelSync<engine::SceneObject>(3, 2);
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->Name(), "BattleUnitSkin_3_2_OutSide");

  // The task form is already completed when it returns, and its result is none even though the
  // synchronous form has just loaded the same address.
  engine::Task<engine::Ref<engine::SceneObject>> task = AssetUtils::LoadUnitModel<engine::SceneObject>(3, 2);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_FALSE(task.Result());
}

// A load that finds no asset, with the line it should log. The function wraps loads with different
// return types into one bool, and it runs inside the test body, when the engine of the fixture
// exists, not when the cases are listed.
struct MissingCase {
  std::string name;
  std::function<bool()> load;  // whether something was loaded
  std::string logged;          // the information line; empty: silent
};

std::ostream& operator<<(std::ostream& os, const MissingCase& c) { return os << c.name; }

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class AssetUtilsMissingTest : public AssetUtilsTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(AssetUtilsMissingTest, GivesNoneWithItsLine) {
  const MissingCase& c = GetParam();
  EXPECT_FALSE(c.load());
  if (c.logged.empty()) {
    EXPECT_TRUE(InfoLines().empty());
  } else {
    // Comparing the whole list requires exactly one line, so a load that logged twice would fail.
    EXPECT_EQ(InfoLines(), std::vector<std::string>{c.logged});
  }
  // A missing asset is reported as information at most, for the logging loads and the silent ones
  // alike.
  EXPECT_EQ(engine.Logs().Count(engine::LogLevel::Error), 0);
}

// The logged address shows how the keys were joined: kind 5 at level 1 gives "Unit_501", while
// kind 7 with skin 3 keeps its numbers apart as "BattleUnitSkin_7_3". XLoadTextAsset logs although
// the other XLoad functions listed here are silent.
INSTANTIATE_TEST_SUITE_P(
    Loads, AssetUtilsMissingTest,
    ::testing::Values(
        MissingCase{"Sprite", [] { return bool(AssetUtils::LoadSprite("icon_gold")); },
                    " 加载icon精灵图为空，请检查文件路径:icon_gold"},
        MissingCase{"UnitSprite", [] { return bool(AssetUtils::LoadUnitSprite(5)); },
                    " 加载icon精灵图为空，请检查文件路径:res_icon_50130"},
        MissingCase{"AudioClip", [] { return bool(AssetUtils::LoadAudioClip("Music_Game_Win")); },
                    " 加载音频资源为空，请检查文件路径:Music_Game_Win"},
        MissingCase{"TextAsset", [] { return AssetUtils::XLoadTextAsset("ConfLevels").has_value(); },
                    " 要加载的Text资源 不存在， please 检查路径 ConfLevels 是否正确"},
        MissingCase{"Unit", [] { return bool(AssetUtils::LoadUnit<engine::SceneObject>(5, 1)); },
                    " 要加载的资源 不存在， please 检查路径 Unit_501 是否正确"},
        MissingCase{"UnitSkin", [] { return bool(AssetUtils::LoadUnitModelSync<engine::SceneObject>(7, 3)); },
                    " 要加载的资源 不存在， please 检查路径 BattleUnitSkin_7_3 是否正确"},
        MissingCase{"SilentAudioClip", [] { return bool(AssetUtils::XLoadAudioClip("Music_Game_Win")); }, ""},
        MissingCase{"SilentSceneObject", [] { return bool(AssetUtils::XLoadSceneObject("UnderFoot")); }, ""},
        MissingCase{"SilentDialog", [] { return bool(AssetUtils::XLoadUDialog("UIMainDialog")); }, ""},
        MissingCase{"SilentMaterial", [] { return bool(AssetUtils::XLoadMaterial("Outline")); }, ""},
        MissingCase{"SilentTypedLoad", [] { return bool(AssetUtils::XLoad<engine::Prefab>("Unit_101")); }, ""}),
    [](const auto& p) { return p.param.name; });

TEST_F(AssetUtilsTest, PresentAssetsLoadAndAnotherKindGivesNone) {
  engine.Assets().AddAsset("icon_gold", std::make_unique<engine::Sprite>());
  engine.Assets().AddAsset("Music_Game_Win", std::make_unique<engine::AudioClip>("Music_Game_Win", 2.0f));
  engine.Assets().AddAsset("Outline", std::make_unique<engine::Material>("Outline"));
  engine.Assets().AddText("ConfLevels", "ID\n1\n");
  engine.Assets().AddPrefab("UnderFoot", Model("UnderFoot"));

  // A prefab without a dialog gives no dialog and leaves no instance.
  EXPECT_FALSE(AssetUtils::XLoadUDialog("UnderFoot"));
  engine.Step();
  // "(Clone)" is the name XLoadSceneObject gives its instance further down, so this search would
  // find one left behind by the failed dialog load.
  EXPECT_FALSE(engine::SceneObject::Find("UnderFoot(Clone)"));

  EXPECT_TRUE(AssetUtils::LoadSprite("icon_gold"));
  EXPECT_TRUE(AssetUtils::LoadAudioClip("Music_Game_Win"));
  EXPECT_TRUE(AssetUtils::XLoadAudioClip("Music_Game_Win"));
  EXPECT_TRUE(AssetUtils::XLoadMaterial("Outline"));
  EXPECT_EQ(AssetUtils::XLoadTextAsset("ConfLevels"), "ID\n1\n");
  engine::Ref<engine::SceneObject> decal = AssetUtils::XLoadSceneObject("UnderFoot");
  ASSERT_TRUE(decal);
  EXPECT_EQ(decal->Name(), "UnderFoot(Clone)");
  EXPECT_FALSE(decal->GetTransform().Parent());
  // Placed before the loads of a wrong kind, so it covers the successful loads and the failed
  // dialog load only.
  EXPECT_TRUE(InfoLines().empty());

  // The address exists in each of these loads, but it holds a material, a text and a prefab; a
  // type mismatch gives none instead of a wrongly typed asset.
  EXPECT_FALSE(AssetUtils::XLoad<engine::Sprite>("Outline"));
  EXPECT_FALSE(AssetUtils::XLoad<engine::Material>("ConfLevels"));
  EXPECT_FALSE(AssetUtils::LoadSprite("UnderFoot"));
}

// Building an address is plain text and number work, so these checks need no engine.
TEST(AssetUtilsAddressTest, KeysBeyondIntStillNameTheirOwnAddress) {
  EXPECT_EQ(AssetUtils::UnitAddress(1016, 1), "Unit_101601");
  // 2147483647 * 100 + 5 does not fit in 32 bits, so the key has to be calculated in a wider type.
  EXPECT_EQ(AssetUtils::UnitAddress(2147483647, 5), "Unit_214748364705");
  // The formula also holds below zero: -3 * 100 + 1 = -299.
  EXPECT_EQ(AssetUtils::UnitAddress(-3, 1), "Unit_-299");
  EXPECT_EQ(AssetUtils::UnitSkinAddress(12, 0), "BattleUnitSkin_12_0");
  EXPECT_EQ(AssetUtils::UnitSpriteAddress(5), "res_icon_50130");
}

}  // namespace
