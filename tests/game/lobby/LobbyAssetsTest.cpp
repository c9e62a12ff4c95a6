// The shipped dialog and widget templates of the lobby and the battle: each instantiates without a
// warning and carries its component with every reference bound; the sprites and terms the code
// names exist, every term in every enabled language.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/l10n/Localization.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/test/TestEngine.h"
#include "game/battle/UIBattleDialog.h"
#include "game/battle/UIContinue.h"
#include "game/battle/UIQuitBattle.h"
#include "game/lobby/BattleDrawCardItem.h"
#include "game/lobby/CardDialog.h"
#include "game/lobby/ParticleTargetMove.h"
#include "game/lobby/PlayStageTitle.h"
#include "game/lobby/StageTitle.h"
#include "game/lobby/UIMainDialog.h"
#include "game/presentation/ui/UITips.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/Dialog.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

// Points the test engine at the source tree's own data folder through the compile-time
// HEX_SOURCE_DIR, so the tests read the shipped bundles and don't depend on the working directory.
engine::test::Options Shipped() {
  engine::test::Options o;
  o.data = std::filesystem::path(HEX_SOURCE_DIR) / "data";
  return o;
}

// Common base of the three parameterized suites below. gtest builds a new fixture object per case,
// so a case starts with its own engine and its log counts don't carry over from an earlier one.
class LobbyAssetsTest : public ::testing::Test {
 protected:
  // A failed mount is reported with EXPECT because gtest's ASSERT macros return from the function,
  // which a constructor doesn't allow. The test body still runs afterwards.
  LobbyAssetsTest() : te(Shipped()) { EXPECT_TRUE(te.Assets().Initialize(Shipped().data / "bundles")); }
  // Counts from the engine's start, so a warning logged while the bundles are mounted fails a case
  // just as one from its own template does.
  int Problems() { return te.Logs().Count(engine::LogLevel::Warning) + te.Logs().Count(engine::LogLevel::Error); }

  engine::test::TestEngine te;
};

// What a template must carry: the component and the references it must have bound.
struct TemplateCase {
  // Doubles as the gtest case name, so it must be unique in the table and hold just letters,
  // digits and underscores.
  std::string address;
  // Whether the instance's component of the right class has every reference set.
  std::function<bool(engine::SceneObject&)> bound;
  // Set for templates shown through the dialog system; the test then also demands a canvas, a
  // canvas scaler and the Dialog component on the root object.
  bool dialog = false;
};

// gtest finds this by argument-dependent lookup and prints the address in failure output; without
// it the struct would be dumped as raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* os) {
  *os << c.address;
}

// Builds the check for one template from member pointers. R is deduced per argument, so one call
// can mix references of different types as long as they are members of T.
template <class T, class... R>
std::function<bool(engine::SceneObject&)> Bound(R T::*... refs) {
  // The lookup is on the root object itself, not its children. The null test comes first and
  // short-circuits, so a missing component gives false and is not dereferenced. With no member
  // pointers the fold over && is true, so Bound<CardDialog>() checks just that the component
  // exists.
  return [=](engine::SceneObject& o) {
    engine::Ref<T> c = o.GetComponent<T>();
    return c && (... && static_cast<bool>((*c).*refs));
  };
}

// A reference that is left out of a row is not checked, so a new serialized field needs adding
// here. Ball_trail1 has its own lambda because it needs a TrailRenderer and no bound members.
const TemplateCase kTemplates[] = {
    {"UIMainDialog",
     Bound<UIMainDialog>(&UIMainDialog::battleStartBtn, &UIMainDialog::lineupEditBtn, &UIMainDialog::drawCardsBtn,
                         &UIMainDialog::settingsBtn, &UIMainDialog::goldCountText, &UIMainDialog::goldOriginTran,
                         &UIMainDialog::TopRect, &UIMainDialog::bottomRect, &UIMainDialog::LeftRect,
                         &UIMainDialog::RightRect, &UIMainDialog::lineUpRedPoint, &UIMainDialog::notViewText,
                         &UIMainDialog::backPnel, &UIMainDialog::stageTitle, &UIMainDialog::unitNextLevelInfoObj),
     true},
    {"UIBattleDialog",
     Bound<UIBattleDialog>(&UIBattleDialog::levelText, &UIBattleDialog::countDownText, &UIBattleDialog::friendCAText,
                           &UIBattleDialog::enemyCAText, &UIBattleDialog::btnQuit, &UIBattleDialog::goldItemObj),
     true},
    {"UIQuitBattle", Bound<UIQuitBattle>(&UIQuitBattle::btnOk, &UIQuitBattle::btnNo, &UIQuitBattle::btnClose), true},
    {"UIContinue",
     Bound<UIContinue>(&UIContinue::txtTitle, &UIContinue::coinCount, &UIContinue::hexGridCount, &UIContinue::bgImg,
                       &UIContinue::gridTran, &UIContinue::coinTran, &UIContinue::ReWardsTran,
                       &UIContinue::noReWardsTran),
     true},
    {"CardDialog", Bound<CardDialog>(), true},
    {"PlayStageTitle",
     Bound<PlayStageTitle>(&PlayStageTitle::chapterText, &PlayStageTitle::mask, &PlayStageTitle::CanvasGroup)},
    {"ParticleTargetMove", Bound<ParticleTargetMove>(&ParticleTargetMove::par)},
    {"UITips", Bound<Tolvex::UITips>(&Tolvex::UITips::rectRoot, &Tolvex::UITips::tipText), true},
    {"Ball_trail1", [](engine::SceneObject& o) { return static_cast<bool>(o.GetComponent<engine::TrailRenderer>()); }},
    {"BattleDrawCardItem",
     Bound<BattleDrawCardItem>(&BattleDrawCardItem::cardBack, &BattleDrawCardItem::card, &BattleDrawCardItem::frame,
                               &BattleDrawCardItem::nameBg, &BattleDrawCardItem::nameText, &BattleDrawCardItem::raceTag,
                               &BattleDrawCardItem::receiveBtn, &BattleDrawCardItem::boardEffect)},
};

class ShippedTemplateTest : public LobbyAssetsTest, public ::testing::WithParamInterface<TemplateCase> {};

// Loads through AssetUtils, the game's own path, and stops at once if the address yields nothing,
// since the later checks dereference the instance.
TEST_P(ShippedTemplateTest, InstantiatesWithoutWarningAndBindsEveryReference) {
  const TemplateCase& c = GetParam();
  engine::Ref<engine::SceneObject> instance = AssetUtils::XLoadSceneObject(c.address);
  ASSERT_TRUE(instance) << "no template " << c.address;
  // One frame runs before the log is read, so warnings raised in the first update count as well as
  // those from instantiation.
  te.Step();
  // The qualified name is needed: the fixture's member Problems() hides the namespace function
  // that returns the logged text.
  EXPECT_EQ(Problems(), 0) << lobbytest::Problems(te.Logs());
  EXPECT_TRUE(c.bound(*instance)) << "a reference of " << c.address << " is unset";
  if (c.dialog) {
    EXPECT_TRUE(instance->GetComponent<engine::ui::Canvas>());
    EXPECT_TRUE(instance->GetComponent<engine::ui::CanvasScaler>());
    EXPECT_TRUE(instance->GetComponent<Com::Qarn::Dialogs::Dialog<>>());
  }
}

INSTANTIATE_TEST_SUITE_P(Ui, ShippedTemplateTest, ::testing::ValuesIn(kTemplates),
                         [](const auto& p) { return p.param.address; });

TEST_F(LobbyAssetsTest, TheCoinEffectWaitsForItsOwnFlightAndHoldsAWholeWin) {
  engine::Ref<engine::SceneObject> instance = AssetUtils::XLoadSceneObject(UIMainDialog::CoinEffectAddress);
  ASSERT_TRUE(instance);
  engine::Ref<ParticleTargetMove> effect = instance->GetComponent<ParticleTargetMove>();
  // Both links are asserted because the checks below go through effect->par.
  ASSERT_TRUE(effect && effect->par);
  EXPECT_EQ(effect->par->stopAction, engine::ParticleSystemStopAction::None) << "the end action removes the effect";
  // The system must stay idle after instantiation; playing on awake would emit the coins before
  // the effect is told to start.
  EXPECT_FALSE(effect->par->main.playOnAwake);
  EXPECT_GE(effect->par->main.maxParticles, 200) << "a whole win of coins";
  // The particles outlive the wait and a flight across the 11.5-unit plane.
  EXPECT_GT(effect->par->main.startLifetime, effect->delayTime + 10.f);
}

TEST_F(LobbyAssetsTest, TheMainDialogsPlaneKeepsTheStarFlightShorterThanTheTitle) {
  engine::Ref<engine::SceneObject> instance = AssetUtils::XLoadSceneObject("UIMainDialog");
  ASSERT_TRUE(instance);
  engine::Ref<engine::ui::Canvas> canvas = instance->GetComponent<engine::ui::Canvas>();
  ASSERT_TRUE(canvas);
  // A 60-degree camera at this distance sees a plane 2 d tan 30 high; its 1080 x 1920 diagonal is
  // 1.147 heights: every distance stays below 24 units.
  const float height = 2.f * canvas->planeDistance * std::tan(3.14159265f / 6.f);
  // tan 30 is 0.577, so a plane distance of 10 gives a height of 11.55 and a diagonal of 13.2. The
  // limit is reached at a distance of about 18.1; moving the plane farther than that fails here.
  EXPECT_LT(height * 1.147f, 24.f);
}

struct NamedAsset {
  std::string name;
};
void PrintTo(const NamedAsset& c, std::ostream* os) {
  *os << c.name;
}

// Collects twelve names: two result labels, five occupation sprites and five unit icons. The
// occupation names come from the card's own RaceSpriteName, so a renamed sprite is caught without
// editing this list.
std::vector<NamedAsset> SpriteNames() {
  std::vector<NamedAsset> names = {{"WinLabel"}, {"LoseLabel"}};
  for (int occupation = 1; occupation <= 5; ++occupation)
    names.push_back({BattleDrawCardItem::RaceSpriteName(occupation)});
  // Icon names follow kind * 100 + 1: kind 1 gives UnitIcon_101 and kind 6 gives UnitIcon_601.
  // Kind 5 is not in the list.
  for (int kind : {1, 2, 3, 4, 6}) names.push_back({"UnitIcon_" + std::to_string(kind * 100 + 1)});
  return names;
}

class ShippedSpriteTest : public LobbyAssetsTest, public ::testing::WithParamInterface<NamedAsset> {};

// The load asks for the Sprite type, so an asset of that name but another type doesn't satisfy the
// case.
TEST_P(ShippedSpriteTest, IsASprite) {
  engine::Ref<engine::Sprite> sprite = AssetUtils::XLoad<engine::Sprite>(GetParam().name);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(Problems(), 0) << lobbytest::Problems(te.Logs());
}

INSTANTIATE_TEST_SUITE_P(Ui, ShippedSpriteTest, ::testing::ValuesIn(SpriteNames()),
                         [](const auto& p) { return p.param.name; });

// Gathers the terms the code refers to by constant, plus a name per unit kind built with the same
// kind * 100 + 1 rule as the icons, such as army_name_301 for kind 3.
std::vector<NamedAsset> Terms() {
  std::vector<NamedAsset> terms = {{UIMainDialog::ResNotEnoughTerm}, {UIContinue::WinTerm}, {UIContinue::DefeatTerm}};
  for (int kind : {1, 2, 3, 4, 6}) terms.push_back({"army_name_" + std::to_string(kind * 100 + 1)});
  return terms;
}

class ShippedTermTest : public LobbyAssetsTest, public ::testing::WithParamInterface<NamedAsset> {};

// Switches through the languages within one case, so a single missing translation fails the term
// and the message names the language.
TEST_P(ShippedTermTest, IsTranslatedInEveryEnabledLanguage) {
  const std::vector<std::string> languages = engine::l10n::Localization::Languages();
  // Pins the exact list and its order. It also keeps the loop from passing without a check if no
  // language were loaded; enabling another language means extending this list.
  ASSERT_EQ(languages, (std::vector<std::string>{"English", "Chinese"}));
  for (const std::string& language : languages) {
    ASSERT_TRUE(engine::l10n::Localization::SetCurrentLanguage(language));
    const std::string text = engine::l10n::Localization::Translate(GetParam().name);
    EXPECT_FALSE(text.empty()) << language;
    // A translation equal to its own key counts as missing, which catches a lookup that falls back
    // to the term name.
    EXPECT_NE(text, GetParam().name) << language;
  }
  EXPECT_EQ(Problems(), 0) << lobbytest::Problems(te.Logs());
}

// Term names may hold characters gtest refuses in a case name, so these become underscores. Two
// terms that differ just in such characters would collide, and gtest rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Ui, ShippedTermTest, ::testing::ValuesIn(Terms()), [](const auto& p) {
  std::string name = p.param.name;
  // The cast matters because isalnum is undefined for negative char values.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

}  // namespace
}  // namespace lobbytest
