// The shipped assets against what the code asks of them: every address the code's patterns and
// the shipped tables give resolves to an asset of the right kind carrying what its users need;
// every template instantiates, binds and is destroyed again without a warning; every animator
// controller's events lie inside their clips and reach a receiver; every term the code, the kits
// and the templates name is translated in every enabled language. A failure names the asset and
// the rule it breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeRegistry.h"
#include "engine/json/Json.h"
#include "engine/l10n/Localization.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/barracks/DragManager.h"
#include "game/barracks/UILineupEditDialog.h"
#include "game/barracks/UIUnitCodexView.h"
#include "game/barracks/UnitUpgradesManager.h"
#include "game/battle/AnimationAgent.h"
#include "game/battle/BattleWorld.h"
#include "game/battle/HeroViewHarald.h"
#include "game/battle/ParticleComponent.h"
#include "game/battle/UIContinue.h"
#include "game/battle/UIUnitBloodView.h"
#include "game/battle/UnitBulletItem.h"
#include "game/battle/UnitComponent.h"
#include "game/battle/UnitLoader.h"
#include "game/battle/UnitStateDead.h"
#include "game/config/ConfIsLandTerrain.h"
#include "game/config/ConfPlayerIsLandTerrain.h"
#include "game/config/ConfRes.h"
#include "game/config/ConfUnitBasic.h"
#include "game/config/ConfUnitGrowth.h"
#include "game/config/ConstUtils.h"
#include "game/config/GameConfig.h"
#include "game/level/GameBattleController.h"
#include "game/level/GameMapController.h"
#include "game/level/IslandMove.h"
#include "game/lobby/BattleDrawCardItem.h"
#include "game/lobby/UIMainDialog.h"
#include "game/mapgrid/MapGridView.h"
#include "game/presentation/audio/AudioType.h"
#include "game/presentation/effects/MonoUtils.h"
#include "game/presentation/ui/UILanguagePanel.h"
#include "game/shell/AssetUtils.h"
#include "game/shell/Dialog.h"
#include "game/shell/SceneComponent.h"
#include "game/tasks/UIConditionItemView.h"
#include "tests/game/data/AssetCheck.h"

namespace {

using assetcheck::CaseName;
using CsvConfigeData::ConfUnitBasic;
using CsvConfigeData::ConfUnitGrowth;
using EasyBattleSystem::AnimationAgent;
using EasyBattleSystem::HeroViewHarald;
using EasyBattleSystem::ParticleComponent;
using EasyBattleSystem::UnitBulletItem;

// Compared with ConfUnitBasic::Type, while kRanged below is compared with ConfUnitBasic::AtkType.
// Both happen to be 2, but they belong to different columns, so one must not stand in for the
// other.
constexpr int kHero = 2;
constexpr int kRanged = 2;

// GoogleTest constructs a fresh fixture for each test, so each one, and each parameter of a
// parametrised one, runs on its own TestEngine and counts the problems in that engine's log.
class DataAssetsFixture : public ::testing::Test {
 protected:
  // EXPECT is used because an ASSERT returns from the function it stands in, which a constructor
  // does not allow. If the bundles do not initialise, the failure is recorded here and the test
  // body still runs.
  DataAssetsFixture() : te(assetcheck::ShippedEngine()) {
    EXPECT_TRUE(te.Assets().Initialize(assetcheck::BundlesFolder()));
  }

  // Goes into the failure message after the count below has been compared, so a failed count also
  // shows the logged lines behind it.
  std::string Problems() { return assetcheck::Problems(te.Logs()); }
  int ProblemCount() { return assetcheck::ProblemCount(te.Logs()); }

  engine::test::TestEngine te;
};

// ---------------------------------------------------------------------------------------------
// Addresses

enum class Kind { Template, Sprite, Material, AudioClip, Text };

// Has no default case, so a compiler can warn when an enumerator is added without a name. The
// return after the switch covers a value outside the enumeration.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Template:
      return "a template";
    case Kind::Sprite:
      return "a sprite";
    case Kind::Material:
      return "a material";
    case Kind::AudioClip:
      return "an audio clip";
    case Kind::Text:
      return "a text asset";
  }
  return "?";
}

// One thing asked for and who asks. The same address may stand in a list several times with
// different sources, and each is checked on its own so that the message names every asker. The
// term tests reuse this type with the term in the address field.
struct Address {
  std::string address;
  std::string source;  // who asks for it
};

// The rule an instance of a template must keep; empty when it keeps it, else what is wrong.
using Carries = std::function<std::string(engine::SceneObject& instance, const std::string& address)>;

// A rule that does not depend on the address.
template <std::string (*Rule)(engine::SceneObject&)>
std::string Keeps(engine::SceneObject& instance, const std::string&) {
  return Rule(instance);
}

// The lists are functions because the groups themselves are built while GoogleTest registers the
// tests, before any fixture exists. Calling one is left to the test body, where the engine is up.
struct AddressGroup {
  // Also the suffix of the test's name, so it has to be unique among the groups and hold nothing
  // but letters, digits and underscores.
  std::string name;
  Kind kind = Kind::Template;
  // Made once the shipped store and tables are up.
  std::function<std::vector<Address>()> addresses;
  // Templates only: what each instance must carry.
  Carries carries;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter; without
// it a struct like this is printed as raw bytes.
void PrintTo(const AddressGroup& g, std::ostream* os) {
  *os << g.name;
}

// A key packs two numbers: the callers take key / 100 as the ConfUnitBasic ID and key % 100 as the
// second part of a model's address. Key 1203, for example, splits into kind 12 and 3.
std::vector<int> Keys() {
  std::vector<int> keys;
  for (const auto& row : ConfUnitGrowth::GetAll()) keys.push_back(row->ID);
  return keys;
}
// The keys whose kind satisfies pick, in the order of the growth table. A key without a
// ConfUnitBasic row is dropped before pick is called, so pick always gets a real row; lists made
// straight from Keys() still demand that key's assets.
std::vector<int> KeysOf(const std::function<bool(const ConfUnitBasic&)>& pick) {
  std::vector<int> keys;
  for (int key : Keys()) {
    const auto kind = ConfUnitBasic::Get(key / 100);
    if (kind && pick(*kind)) keys.push_back(key);
  }
  return keys;
}

template <class T>
std::string Needs(engine::SceneObject& o, const char* what) {
  return o.GetComponent<T>() ? "" : std::string("needs ") + what + " at its root";
}

// A particle system of its own with a finite authored duration, played through a
// ParticleComponent.
std::string PlaysAParticleEffect(engine::SceneObject& o) {
  if (!o.GetComponent<ParticleComponent>()) return "needs a ParticleComponent at its root";
  const engine::Ref<engine::ParticleSystem> particles = o.GetComponentInChildren<engine::ParticleSystem>(true);
  if (!particles) return "needs a particle system";
  // The comparison is negated so that NaN fails as well: NaN > 0 is false, which makes the
  // negation true. Infinity passes the first half and is caught by isfinite.
  if (!(particles->main.duration > 0.f) || !std::isfinite(particles->main.duration))
    return "needs an authored duration above 0";
  return "";
}

// A camp circle is coloured through the particle system at its root.
std::string IsACampCircle(engine::SceneObject& o) {
  // The shared rule accepts a particle system found anywhere by GetComponentInChildren, so the
  // root has to be asked separately afterwards. The shared rule's message wins when both fail.
  if (std::string wrong = PlaysAParticleEffect(o); !wrong.empty()) return wrong;
  return o.GetComponent<engine::ParticleSystem>() ? "" : "is coloured through a particle system at its root";
}

// The checks run from the component inward and stop at the first failure. The order matters,
// because each step dereferences what an earlier one has found non-null: first the unit, then its
// animator, then the animator's controller. One run therefore reports one missing part per model.
std::string DrivesAUnit(engine::SceneObject& o) {
  const engine::Ref<UnitComponent> unit = o.GetComponent<UnitComponent>();
  if (!unit) return "needs UnitComponent at its root";
  if (!unit->animator || !unit->skinRenderer || !unit->bulletHolderNode || !unit->transBody)
    return "UnitComponent needs its animator, skin renderer, bulletHolderNode and transBody";
  // The size is tested first so that index 1 is not read from a shorter list. Extra materials are
  // accepted.
  if (unit->materials.size() < 2 || !unit->materials[0] || !unit->materials[1])
    return "UnitComponent needs the friend and the enemy material";
  // DataAssetsControllerTest looks up the functions of animation events on AnimationAgent; this
  // makes sure that a unit model really has that component on the same object as its animator.
  if (!unit->animator->GetComponent<AnimationAgent>()) return "needs an AnimationAgent beside its animator";
  if (!unit->animator->Controller()) return "its animator needs a controller";
  // A clip passes with a length above 0, so one that exists but has no length is refused like a
  // missing one.
  for (const char* clip : {ConstUtils::Animator_Idle, ConstUtils::Animator_Run, ConstUtils::Animator_Attack,
                           ConstUtils::Animator_Die, ConstUtils::Animator_Victory})
    if (!(unit->animator->ClipLengthOrZero(clip) > 0.f))
      return std::string("its animator needs the clip \"") + clip + "\"";
  // The same five names as the clips, plus Reset, which is needed as a trigger but has no clip of
  // its own in this rule.
  for (const char* trigger : {ConstUtils::Animator_Idle, ConstUtils::Animator_Run, ConstUtils::Animator_Attack,
                              ConstUtils::Animator_Die, ConstUtils::Animator_Victory, ConstUtils::Animator_Reset})
    if (!unit->animator->Controller()->FindParameter(trigger))
      return std::string("its animator needs the trigger \"") + trigger + "\"";
  return "";
}

// The full unit rule comes first. Its success is what lets the code below use the unit, its
// animator and the controller without testing them for null again.
std::string DrivesAHero(engine::SceneObject& o) {
  if (std::string wrong = DrivesAUnit(o); !wrong.empty()) return wrong;
  const engine::Ref<HeroViewHarald> hero = o.GetComponent<HeroViewHarald>();
  if (!hero) return "a hero kind's model needs HeroViewHarald";
  if (!hero->skillHolderNode) return "HeroViewHarald needs its skillHolderNode";
  const engine::Ref<UnitComponent> unit = o.GetComponent<UnitComponent>();
  if (!(unit->animator->ClipLengthOrZero(ConstUtils::Animator_Skill1) > 0.f) ||
      !unit->animator->Controller()->FindParameter(ConstUtils::Animator_Skill1))
    return "a hero's animator needs the clip and trigger \"Skill1\"";
  return "";
}

std::string FliesAsAProjectile(engine::SceneObject& o) {
  const engine::Ref<UnitBulletItem> bullet = o.GetComponent<UnitBulletItem>();
  if (!bullet) return "needs UnitBulletItem at its root";
  if (!o.GetComponent<ParticleComponent>()) return "UnitBulletItem needs a ParticleComponent beside it";
  // The instance is examined straight after it was made, before anything could launch it, so this
  // asks that the template itself is saved inactive.
  if (o.ActiveSelf()) return "stays hidden until it is launched";
  return "";
}

// The tile's view with its renderer and collider, and the materials of both camps in both shades.
std::string IsATile(engine::SceneObject& o) {
  const engine::Ref<MapGridView> view = o.GetComponent<MapGridView>();
  if (!view) return "needs MapGridView at its root";
  if (!view->meshRenderer || !MapGridView::TileCollider(o)) return "MapGridView needs its mesh renderer and collider";
  view->SwitchMaterial(true, true, true);  // loads the materials of both camps
  // These pointers say something after SwitchMaterial has run, so the order of the two statements
  // must stay. All six are needed: for each camp the plain material, the Deep one and the Normal
  // one. The message gives the two base names, as the view holds them, from which to look for the
  // missing asset.
  if (!view->enemyMaterial || !view->enemyMaterial_Deep || !view->enemyMaterial_Normal || !view->playerMaterial ||
      !view->playerMaterial_Deep || !view->playerMaterial_Normal)
    return "the tile materials of both camps (" + view->enemyMaterial_Name + ", " + view->playerMaterial_Name +
           ", each with its Deep and Normal shade) must be materials";
  return "";
}

std::string IsAnHpBar(engine::SceneObject& o) {
  const engine::Ref<UIUnitBloodView> view = o.GetComponent<UIUnitBloodView>();
  if (!view || !view->bloodBar) return "needs UIUnitBloodView with its BloodBar";
  return "";
}

// A dialog by its class name: a canvas and a scaler at the root and a dialog of that class.
std::string IsTheDialogOfItsName(engine::SceneObject& o, const std::string& address) {
  if (!o.GetComponent<engine::ui::Canvas>() || !o.GetComponent<engine::ui::CanvasScaler>())
    return "needs a canvas and a canvas scaler at its root";
  const engine::Ref<Com::Qarn::Dialogs::Dialog<>> dialog = o.GetComponent<Com::Qarn::Dialogs::Dialog<>>();
  if (!dialog) return "needs a dialog at its root";
  // The component was fetched through the common base Dialog<>, so a dialog of another class is
  // found too. The registry then tells the class of the actual object, and its registered name
  // must equal the address exactly: the template at "UITips" must hold a UITips.
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().FindFor(*dialog);
  // A class the registry does not know gives a null type. It fails here as well, and the message
  // then says "unregistered type" in place of a name.
  if (!type || type->name != address)
    return "its dialog is a " + (type ? type->name : std::string("unregistered type")) + ", not a " + address;
  return "";
}

std::vector<Address> From(const std::string& source, const std::vector<std::string>& addresses) {
  std::vector<Address> out;
  for (const std::string& a : addresses) out.push_back({a, source});
  return out;
}

// The scenery named by the cells of every shipped terrain table, read as the island builder reads
// a cell.
template <class Table>
void CollectScenery(const std::string& address, std::vector<Address>& out) {
  // The table class is used through static functions, so it can stand for one shipped table at a
  // time. Each call points it at an address, reads the rows and resets it at the end.
  Table::ResetTableName(address);
  // Columns are counted from 1 up to and including the number of columns. A cell that does not
  // parse, or parses without scenery, asks for nothing. A name found in row 7, column 3 gets the
  // source "<address> row 7 Col3".
  for (const auto& row : Table::GetAll())
    for (int col = 1; col <= static_cast<int>(Table::Columns().size()); ++col)
      if (const auto cell = GameMapController::ParseCellText(row->GetColInfo(col)); cell && !cell->scenery.empty())
        out.push_back({cell->scenery, address + " row " + std::to_string(row->ID) + " Col" + std::to_string(col)});
  // Must come after the last row is read. The table's state is shared by the whole process, and
  // without the reset the chosen table name would stay in force for later users of the same class.
  Table::ResetForTests();
}
std::vector<Address> TerrainScenery() {
  std::vector<Address> out;
  for (const std::string& address : assetcheck::ShippedAddresses(engine::AssetKind::Text)) {
    // rfind with position 0 can match at the very start alone, so this is a "begins with" test. It
    // takes in every shipped text whose address is the table's type name with any suffix, which
    // means a new terrain table of either class is covered without a change here.
    if (address.rfind(CsvConfigeData::ConfIsLandTerrain::TypeName, 0) == 0)
      CollectScenery<CsvConfigeData::ConfIsLandTerrain>(address, out);
    else if (address.rfind(CsvConfigeData::ConfPlayerIsLandTerrain::TypeName, 0) == 0)
      CollectScenery<CsvConfigeData::ConfPlayerIsLandTerrain>(address, out);
  }
  return out;
}

// The sounds the clips of every shipped controller name.
std::vector<Address> AudioEvents() {
  std::vector<Address> out;
  // The store of the running engine, so this must be called from a test body. Without a store no
  // controller loads and the list comes back empty.
  engine::AssetStore* store = engine::AssetStore::Current();
  for (const std::string& address : assetcheck::ShippedAddresses(engine::AssetKind::AnimatorController)) {
    const engine::Ref<engine::AnimatorController> controller =
        store ? store->Load<engine::AnimatorController>(address) : engine::Ref<engine::AnimatorController>();
    // A controller that does not load is passed over here; DataAssetsControllerTest has a case for
    // each shipped controller and fails on that one by name.
    if (!controller) continue;
    // The text argument of an "AudioCallBack" event is taken as the address of an audio clip.
    // Events with another function name are ignored, and a sound named by several clips is listed
    // once for each, with its own source.
    for (const engine::AnimationClipData& clip : controller->clips)
      for (const engine::AnimationEventData& e : clip.events)
        if (e.function == "AudioCallBack")
          out.push_back({e.argument.text, "the audio event of " + address + " clip \"" + clip.name + "\""});
  }
  return out;
}

// Each entry becomes one test. The lambdas capture nothing and touch the tables when called, not
// here. A group with nullptr as its rule asks no more than that its assets load or instantiate. To
// cover a new address pattern, add it to a group or add a group with a new name.
std::vector<AddressGroup> AddressGroups() {
  return {
      {"UnitModels", Kind::Template,
       [] {
         // Each key is asked for by up to two users that build the address with different
         // functions. Key 1203 gives ModelAddress(12, 3) and UnitAddress(12, 3), and both must
         // lead to a template that satisfies the unit rule.
         std::vector<Address> out;
         for (int key : Keys())
           out.push_back({EasyBattleSystem::Proxy::UnitLoader::ModelAddress(key / 100, key % 100),
                          "the battle's unit loader for ConfUnitGrowth " + std::to_string(key)});
         // The castle is left out of the lineup editor's list alone; the loop above still asks for
         // its model.
         for (int key : KeysOf([](const ConfUnitBasic& k) { return k.ID != UILineupEditDialog::CastleBaseID; }))
           out.push_back({AssetUtils::UnitAddress(key / 100, key % 100),
                          "the lineup editor's dragged card for ConfUnitGrowth " + std::to_string(key)});
         return out;
       },
       Keeps<DrivesAUnit>},
      {"HeroModels", Kind::Template,
       [] {
         // These addresses are also in "UnitModels" with the plain unit rule; here the same models
         // have to meet the stricter hero rule.
         std::vector<Address> out;
         for (int key : KeysOf([](const ConfUnitBasic& k) { return k.Type == kHero; }))
           out.push_back({EasyBattleSystem::Proxy::UnitLoader::ModelAddress(key / 100, key % 100),
                          "hero kind " + std::to_string(key / 100)});
         return out;
       },
       Keeps<DrivesAHero>},
      {"Projectiles", Kind::Template,
       [] {
         // A projectile's address ends in the whole key, not in its two parts: ranged key 1203
         // asks for the prefix followed by "1203".
         std::vector<Address> out;
         for (int key : KeysOf([](const ConfUnitBasic& k) { return k.AtkType == kRanged; }))
           out.push_back({ConstUtils::UnitEffectPre + std::to_string(key), "ranged key " + std::to_string(key)});
         return out;
       },
       Keeps<FliesAsAProjectile>},
      {"FlyOverEffects", Kind::Template,
       [] {
         std::vector<Address> out;
         // A world is built just to read the keys it starts with. It is a named local so that the
         // list stays alive through the loop.
         const EasyBattleSystem::BattleWorld world;
         for (int key : world.tempExplorIds)
           out.push_back({ConstUtils::UnitEffectFinishPre + std::to_string(key), "the battle world's fly-over keys"});
         return out;
       },
       Keeps<PlaysAParticleEffect>},
      {"UnitEffects", Kind::Template,
       [] {
         return From("the unit behaviour", {EasyBattleSystem::UnitStateDead::FriendSoldierEffect,
                                            EasyBattleSystem::UnitStateDead::EnemySoldierEffect,
                                            EasyBattleSystem::UnitStateDead::BuildingEffect,
                                            HeroViewHarald::SpellEffect, HeroViewHarald::CastingEffect});
       },
       Keeps<PlaysAParticleEffect>},
      {"SceneEffects", Kind::Template,
       [] {
         std::vector<Address> out = From("the island splice", {IslandMove::SmokeLeft, IslandMove::SmokeRight});
         for (const Address& a :
              From("the merges", {UnitUpgradesManager::UpgradeEffectAddress, DragManager::MergeHintAddress}))
           out.push_back(a);
         return out;
       },
       Keeps<PlaysAParticleEffect>},
      {"CampCircles", Kind::Template,
       [] {
         return From("the camp circles", {MonoUtils::kUnderFoot, MonoUtils::kLeader, MonoUtils::kUnLeader});
       },
       Keeps<IsACampCircle>},
      {"Dialogs", Kind::Template,
       [] {
         // This list is written by hand, so a new dialog has to be added here to have its class
         // and canvas checked. DataAssetsTemplateTest picks up its template from the index in any
         // case, but does not apply this rule.
         return From("the dialog framework (by class name)",
                     {"UIMainDialog", "UIBattleDialog", "UIQuitBattle", "UIContinue", "UITips", "UILineupEditDialog",
                      "UISettingDialog", "CardDialog"});
       },
       IsTheDialogOfItsName},
      {"LevelTemplates", Kind::Template,
       [] {
         return From("the level", {SceneComponent::kSceneMain, GameMapController::StairAddress});
       },
       nullptr},
      {"Tile", Kind::Template, [] { return From("the island builder", {GameMapController::HexGridAddress}); },
       Keeps<IsATile>},
      {"HpBar", Kind::Template, [] { return From("the battle's HP bars", {GameBattleController::BloodBarPath}); },
       Keeps<IsAnHpBar>},
      {"LobbyWidgets", Kind::Template,
       [] {
         return From("the lobby", {UIMainDialog::CoinEffectAddress, UIMainDialog::StageTitleAddress,
                                   UIMainDialog::StarAddress, UIMainDialog::CardAddress});
       },
       nullptr},
      {"Scenery", Kind::Template,
       [] {
         std::vector<Address> out;
         // Without a GameConfig the list holds the names from the terrain tables alone. Names used
         // by many cells are not merged, so a missing one is reported for each cell that uses it.
         if (const GameConfig* config = GameConfig::Instance())
           for (const std::string& name : config->TerrainDecorationList)
             out.push_back({name, "GameConfig.TerrainDecorationList"});
         for (const Address& a : TerrainScenery()) out.push_back(a);
         return out;
       },
       nullptr},
      {"BarSprites", Kind::Sprite,
       [] {
         std::vector<Address> out;
         // Two camps times two patterns make four sprites, with the camp number put into the
         // pattern's placeholder.
         for (int camp : {1, 2})
           for (const char* pattern :
                {GameBattleController::BloodBarBgSprite, GameBattleController::BloodBarFillSprite})
             out.push_back({engine::Format(pattern, camp), "the battle's HP bars"});
         return out;
       },
       nullptr},
      {"ResultSprites", Kind::Sprite,
       [] {
         return From("the result dialog", {UIContinue::WinSprite, UIContinue::LoseSprite});
       },
       nullptr},
      {"UnitIcons", Kind::Sprite,
       [] {
         std::vector<Address> out;
         // Two icons for each key, from two patterns that different screens use. For key 1203 the
         // second is "NormalUnitIcon_1203".
         for (int key : Keys()) {
           out.push_back({engine::Format(UIUnitCodexView::IconAddress, key), "the codex and the attribute panel"});
           out.push_back({engine::Format("NormalUnitIcon_{0}", key), "the unit card"});
         }
         // The range 1 to 5 is fixed here and not read from the unit table, so a new occupation
         // number needs this bound raised to have its tag checked.
         for (int occupation = 1; occupation <= 5; ++occupation)
           out.push_back({BattleDrawCardItem::RaceSpriteName(occupation), "the drawn card's occupation tag"});
         return out;
       },
       nullptr},
      {"GoodsSprites", Kind::Sprite,
       [] {
         std::vector<Address> out = From("the task rewards", {UIConditionItemView::BodyIconSprite});
         for (const auto& row : CsvConfigeData::ConfRes::GetAll())
           out.push_back({row->resName, "ConfRes row " + std::to_string(row->ID)});
         return out;
       },
       nullptr},
      {"Audio", Kind::AudioClip,
       [] {
         // Three sources are joined: the names of the audio enumeration, the hero's charge sound,
         // and the sounds named by events in the shipped controllers. The charge sound is listed
         // by itself, so it is required whether or not a controller names it.
         std::vector<Address> out;
         for (std::string_view name : kAudioTypeNames) out.push_back({std::string(name), "AudioType"});
         out.push_back({HeroViewHarald::ChargeAudio, "the hero's audio event"});
         for (const Address& a : AudioEvents()) out.push_back(a);
         return out;
       },
       nullptr},
      {"Localisation", Kind::Text,
       [] {
         // Here the two texts merely have to load; what they contain is tested by
         // DataAssetsTermTest.
         return From("the localisation layer", {"L10nLanguages", "L10nTerms"});
       },
       nullptr},
  };
}

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the fixture's own.
class DataAssetsAddressTest : public DataAssetsFixture, public ::testing::WithParamInterface<AddressGroup> {};

TEST_P(DataAssetsAddressTest, EveryAddressResolvesToAnAssetOfTheRightKind) {
  const AddressGroup& group = GetParam();
  // The list is built here because the fixture's constructor has run by now, so the store and the
  // tables can be read.
  const std::vector<Address> addresses = group.addresses();
  // An empty list would let the loop below pass without checking anything, so it counts as a
  // failure.
  ASSERT_FALSE(addresses.empty()) << group.name << ": no address; the tables or the code constants are missing";
  engine::AssetStore& store = te.Assets();
  for (const Address& a : addresses) {
    const std::string at = a.address + " (asked for by " + a.source + "): ";
    switch (group.kind) {
      case Kind::Template: {
        // Loading as a prefab first gives a message about the asset's kind instead of a failed
        // instantiation. The continue belongs to the for loop, not to the switch, so the remaining
        // addresses are still checked.
        if (!store.Load<engine::Prefab>(a.address)) {
          ADD_FAILURE() << at << "must be " << KindName(group.kind);
          continue;
        }
        const engine::Ref<engine::SceneObject> instance = te.Instantiate(a.address);
        // ASSERT leaves the whole test, because the instance is dereferenced below; the addresses
        // after this one are then not looked at.
        ASSERT_TRUE(instance) << at << "does not instantiate";
        // An empty std::function converts to false, which is how the groups with nullptr skip the
        // rule.
        if (group.carries) {
          const std::string wrong = group.carries(*instance, a.address);
          EXPECT_TRUE(wrong.empty()) << at << wrong;
        }
        // This test never steps the engine, so the instance is destroyed at once and not left for
        // a later frame. Otherwise the instances of a long group would pile up next to each other.
        engine::DestroyImmediate(*instance);
        break;
      }
      case Kind::Sprite:
        EXPECT_TRUE(store.Load<engine::Sprite>(a.address)) << at << "must be " << KindName(group.kind);
        break;
      case Kind::Material:
        EXPECT_TRUE(store.Load<engine::Material>(a.address)) << at << "must be " << KindName(group.kind);
        break;
      case Kind::AudioClip: {
        const engine::Ref<engine::AudioClip> clip = store.Load<engine::AudioClip>(a.address);
        EXPECT_TRUE(clip) << at << "must be " << KindName(group.kind);
        // The EXPECT above does not stop the test, so the pointer has to be tested before its
        // length is read.
        if (clip) {
          EXPECT_GT(clip->Length(), 0.f) << at << "a clip needs its length";
        }
        break;
      }
      case Kind::Text:
        EXPECT_TRUE(store.LoadText(a.address)) << at << "must be " << KindName(group.kind);
        break;
    }
  }
  // Counted once for the whole group, after the last address: a warning logged for one of them
  // fails the group, and the appended lines help to tell which.
  EXPECT_EQ(ProblemCount(), 0) << group.name << Problems();
}

INSTANTIATE_TEST_SUITE_P(Code, DataAssetsAddressTest, ::testing::ValuesIn(AddressGroups()),
                         [](const auto& p) { return p.param.name; });

class DataAssetsIconTest : public DataAssetsFixture {};

// The codex and the attribute panel name a kind's occupation icon after its occupation.
TEST_F(DataAssetsIconTest, EveryKindHasItsOccupationIcon) {
  const auto kinds = ConfUnitBasic::GetAll();
  // Guards against a table that did not load, for which the loop would pass with no kind checked.
  ASSERT_FALSE(kinds.empty());
  for (const auto& kind : kinds)
    EXPECT_TRUE(UIUnitCodexView::OccupationSprite(kind->ID))
        << "ConfUnitBasic row " << kind->ID << ": no occupation icon for occupation " << kind->Occupation;
  EXPECT_EQ(ProblemCount(), 0) << Problems();
}

// ---------------------------------------------------------------------------------------------
// Templates

struct TemplateCase {
  std::string address;
};
void PrintTo(const TemplateCase& c, std::ostream* os) {
  *os << c.address;
}
// Runs during registration, when there is no engine yet. That works because the list comes from
// ShippedIndex(), which reads the bundles folder by itself. Each shipped prefab becomes a test of
// its own, so one bad template does not hide the others.
std::vector<TemplateCase> EveryTemplate() {
  std::vector<TemplateCase> cases;
  for (const std::string& a : assetcheck::ShippedAddresses(engine::AssetKind::Prefab)) cases.push_back({a});
  return cases;
}

class DataAssetsTemplateTest : public DataAssetsFixture, public ::testing::WithParamInterface<TemplateCase> {};

// Also the leak and memory check of every template under the address sanitizer.
TEST_P(DataAssetsTemplateTest, InstantiatesBindsAndIsDestroyedWithoutAWarning) {
  const std::string& address = GetParam().address;
  // Not const and kept to the end, since the test later relies on this reference turning empty
  // once the object is destroyed.
  engine::Ref<engine::SceneObject> instance = te.Instantiate(address);
  ASSERT_TRUE(instance) << address << ": does not instantiate" << Problems();
  EXPECT_EQ(instance->Name(), address + "(Clone)");
  // Two frames pass before the first count, so warnings raised while the new objects run their
  // first steps are included and not mistaken for warnings of the destruction.
  te.Step(2);
  EXPECT_EQ(ProblemCount(), 0) << address << ": instantiates and binds with no warning" << Problems();
  // Two frames have run, and a template's own scripts may have destroyed it in that time. The
  // reference is therefore tested again before it is dereferenced.
  if (instance) engine::Destroy(*instance);
  // Destroy is completed by a step, so this has to come before the reference is expected to be
  // empty. The log is not cleared in between: a warning from binding also fails the second count.
  te.Step();
  EXPECT_FALSE(instance) << address << ": destroyed with its tree";
  EXPECT_EQ(ProblemCount(), 0) << address << ": is destroyed with no warning" << Problems();
}

// GoogleTest accepts no spaces, slashes or similar in a test name, so "Fx/Smoke 1" becomes
// "Fx_Smoke_1". It also refuses duplicates, so two addresses must differ in more than such
// characters: "a-b" and "a_b" would collide.
INSTANTIATE_TEST_SUITE_P(Shipped, DataAssetsTemplateTest, ::testing::ValuesIn(EveryTemplate()),
                         [](const auto& p) { return CaseName(p.param.address); });

// ---------------------------------------------------------------------------------------------
// Animator controllers

struct ControllerCase {
  std::string address;
};
void PrintTo(const ControllerCase& c, std::ostream* os) {
  *os << c.address;
}
std::vector<ControllerCase> EveryController() {
  std::vector<ControllerCase> cases;
  for (const std::string& a : assetcheck::ShippedAddresses(engine::AssetKind::AnimatorController)) cases.push_back({a});
  return cases;
}

class DataAssetsControllerTest : public DataAssetsFixture, public ::testing::WithParamInterface<ControllerCase> {};

TEST_P(DataAssetsControllerTest, EventsLieInsideTheirClipsAndReachAReceiver) {
  const std::string& address = GetParam().address;
  const engine::Ref<engine::AnimatorController> controller = te.Assets().Load<engine::AnimatorController>(address);
  ASSERT_TRUE(controller) << address << ": must read as an animator controller" << Problems();
  const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  // The registry entry lists the methods by name. An event function is held to be received when
  // one of them matches exactly, so a method missing from the registration fails although the
  // class may have it.
  const engine::TypeInfo* receiver = registry.Find<AnimationAgent>();
  ASSERT_TRUE(receiver);
  const auto received = [receiver](const std::string& function) {
    for (const engine::MethodInfo& m : receiver->methods)
      if (m.name == function) return true;
    return false;
  };
  for (const engine::AnimationClipData& clip : controller->clips) {
    const std::string at = address + " clip \"" + clip.name + "\": ";
    EXPECT_GT(clip.length, 0.f) << at << "a clip needs a length";
    for (const engine::AnimationEventData& e : clip.events) {
      // Both ends are allowed here: in a clip of 1.2 s an event may lie at 0 or at 1.2.
      EXPECT_TRUE(e.time >= 0.f && e.time <= clip.length)
          << at << "event " << e.function << "(\"" << e.argument.text << "\") at " << e.time
          << " s lies outside the clip's " << clip.length << " s";
      // A clip that does not loop is held to the stricter limit. In the 1.2 s clip an event at 1.2
      // passes if the clip loops and fails if it does not.
      if (!clip.loop) {
        EXPECT_LT(e.time, clip.length) << at << "an event at the very end of a clip that ends is lost to its exit";
      }
      EXPECT_TRUE(received(e.function)) << at << "event function " << e.function
                                        << " has no receiver on the unit models' AnimationAgent";
    }
  }
  EXPECT_EQ(ProblemCount(), 0) << address << Problems();
}

INSTANTIATE_TEST_SUITE_P(Shipped, DataAssetsControllerTest, ::testing::ValuesIn(EveryController()),
                         [](const auto& p) { return CaseName(p.param.address); });

// What the battle's states need of a unit model's controller.
struct ModelClipCase {
  std::string name;
  // Splits the kinds in two: true picks those whose Type is kHero and adds the checks of the skill
  // clip, false picks all the others.
  bool hero = false;
};
void PrintTo(const ModelClipCase& c, std::ostream* os) {
  *os << c.name;
}

class DataAssetsModelClipTest : public DataAssetsFixture, public ::testing::WithParamInterface<ModelClipCase> {};

// The hit lands inside the attack; a hero's charge sound comes before its cast, a frame apart at
// least; a hero's skill ends after its cast.
TEST_P(DataAssetsModelClipTest, AttackAndSkillEventsComeInOrderInsideTheirClips) {
  const ModelClipCase& c = GetParam();
  // One frame at 30 frames a second, about 0.033 s, the smallest gap accepted between the charge
  // sound and the cast.
  constexpr float kSlowestFrame = 1.f / 30;
  std::set<std::string> controllers;
  // Comparing the two booleans with each other lets one predicate serve both cases: it keeps
  // heroes when c.hero is true and non-heroes when it is false.
  for (int key : KeysOf([&](const ConfUnitBasic& k) { return (k.Type == kHero) == c.hero; })) {
    const std::string model = EasyBattleSystem::Proxy::UnitLoader::ModelAddress(key / 100, key % 100);
    const engine::Ref<engine::SceneObject> instance = te.Instantiate(model);
    ASSERT_TRUE(instance) << model << ": missing";
    const engine::Ref<UnitComponent> unit = instance->GetComponent<UnitComponent>();
    ASSERT_TRUE(unit && unit->animator && unit->animator->Controller()) << model << ": needs a unit animator";
    // The reference is used long after the instance is destroyed on the next line, so the
    // controller must be an asset that outlives the instance and not something the instance owns.
    const engine::AnimatorController& controller = *unit->animator->Controller();
    engine::DestroyImmediate(*instance);
    // Many models can share a controller, and insert reports false for a name already seen. Each
    // name is thus checked once, and the messages mention the first model that used it.
    if (!controllers.insert(controller.Name()).second) continue;
    const std::string at = model + " (" + controller.Name() + "): ";

    const engine::AnimationClipData* attack = controller.FindClip(ConstUtils::Animator_Attack);
    ASSERT_TRUE(attack) << at << "needs the clip \"Attack\"";
    int hits = 0;
    // Both the function and its text argument have to match; other events in the clip are neither
    // counted nor timed here.
    for (const auto& e : attack->events)
      if (e.function == "AnimationCallBack" && e.argument.text == ConstUtils::Animator_Attack) {
        ++hits;
        // Stricter than the general controller test: both ends are excluded, so a hit at exactly 0
        // fails here although it passes there.
        EXPECT_TRUE(e.time > 0.f && e.time < attack->length)
            << at << "the hit event \"Attack\" at " << e.time << " s must lie inside the clip's " << attack->length
            << " s";
      }
    // Exactly one: a clip with no hit event fails, and so does one with two.
    EXPECT_EQ(hits, 1) << at << "the clip \"Attack\" needs one hit event AnimationCallBack(\"Attack\")";
    const engine::AnimatorStateData* attackState = controller.FindState(ConstUtils::Animator_Attack);
    ASSERT_TRUE(attackState) << at << "needs the state \"Attack\"";
    EXPECT_FALSE(attackState->exitTo.empty()) << at << "the state \"Attack\" must end in another state";
    // The remaining checks concern the skill clip, which non-hero models are not asked to have.
    if (!c.hero) continue;

    const engine::AnimationClipData* skill = controller.FindClip(ConstUtils::Animator_Skill1);
    ASSERT_TRUE(skill) << at << "needs the clip \"Skill1\"";
    const engine::AnimationEventData* charge = nullptr;
    const engine::AnimationEventData* casting = nullptr;
    // The pointers lead into the clip's own event list, which is not changed here. If an event
    // occurs twice, the last one in the list is the one measured.
    for (const auto& e : skill->events) {
      if (e.function == "AudioCallBack" && e.argument.text == HeroViewHarald::ChargeAudio) charge = &e;
      if (e.function == "AnimationCallBack" && e.argument.text == "Casting") casting = &e;
    }
    ASSERT_TRUE(charge) << at << "the clip \"Skill1\" needs the audio event " << HeroViewHarald::ChargeAudio;
    ASSERT_TRUE(casting) << at << "the clip \"Skill1\" needs the event \"Casting\"";
    // The difference is signed, so a cast before the charge fails too. With the charge at 0.50 s,
    // a cast at 0.52 s is 0.02 s later and fails, while one at 0.55 s passes.
    EXPECT_GE(casting->time - charge->time, kSlowestFrame)
        << at << "\"Casting\" must come at least a frame after the charge (the jump starts there)";
    EXPECT_LT(casting->time, skill->length) << at << "\"Casting\" must lie inside the clip";
  }
  // Fails when no kind fell into this case, since the loop would then have checked nothing.
  EXPECT_FALSE(controllers.empty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, DataAssetsModelClipTest,
                         ::testing::Values(ModelClipCase{"Soldiers", false}, ModelClipCase{"Heroes", true}),
                         [](const auto& p) { return p.param.name; });

// ---------------------------------------------------------------------------------------------
// Terms

// Every term a template's Localize names.
std::vector<Address> TemplateTerms() {
  // Reads the template files as JSON and does not instantiate them, so a term is found wherever it
  // sits in the tree. A term used by several templates is listed for each, with the template as
  // its source.
  std::vector<Address> terms;
  // Declared as a std::function because the lambda calls itself: with auto its name could not be
  // used inside its own initialiser.
  std::function<void(const engine::json::Json&, const std::string&)> walk = [&](const engine::json::Json& node,
                                                                                const std::string& file) {
    if (node.is_object()) {
      if (node.value("type", std::string()) == "Localize") {
        // A Localize without fields gets an empty object, so contains is false and no term is
        // taken. The string test comes before the value is read as a string.
        const engine::json::Json fields = node.value("fields", engine::json::Json::object());
        if (fields.contains("term") && fields["term"].is_string())
          terms.push_back({fields["term"].get<std::string>(), file});
      }
      // The search goes on into every value even after a match, so a Localize nested under another
      // object is found too.
      for (const auto& [key, value] : node.items()) walk(value, file);
    } else if (node.is_array()) {
      for (const auto& value : node) walk(value, file);
    }
  };
  // Walks the index entries and not just their addresses, because the path of the file is needed.
  for (const engine::AssetEntry* entry : assetcheck::ShippedIndex().Entries()) {
    if (entry->kind != engine::AssetKind::Prefab) continue;
    std::ifstream in(entry->file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    walk(engine::json::Parse(text.str()), "the template " + entry->address);
  }
  return terms;
}

// Works like AddressGroup: the terms are made when the test calls the function, since the language
// list and the tables need a running engine.
struct TermGroup {
  std::string name;
  std::function<std::vector<Address>()> terms;
};
void PrintTo(const TermGroup& g, std::ostream* os) {
  *os << g.name;
}

std::vector<TermGroup> TermGroups() {
  return {
      {"CodeTerms",
       [] {
         return From("the code", {UIMainDialog::ResNotEnoughTerm, UILineupEditDialog::GridNotEnoughTerm,
                                  UIContinue::WinTerm, UIContinue::DefeatTerm});
       }},
      {"UnitNames",
       [] {
         std::vector<Address> out;
         for (int key : Keys())
           out.push_back({engine::Format(UIUnitCodexView::NameTerm, key),
                          "the unit name of ConfUnitGrowth " + std::to_string(key)});
         return out;
       }},
      {"LanguageNames",
       [] {
         std::vector<Address> out;
         // One term for each enabled language, and the test translates each into every language.
         // Two languages give two terms and four lookups.
         for (const std::string& language : engine::l10n::Localization::Languages())
           out.push_back({UILanguagePanel::kTermPrefix + language, "the language panel"});
         return out;
       }},
      {"TemplateTerms", TemplateTerms},
  };
}

class DataAssetsTermTest : public DataAssetsFixture, public ::testing::WithParamInterface<TermGroup> {};

TEST_P(DataAssetsTermTest, IsTranslatedInEveryEnabledLanguage) {
  const std::vector<std::string> languages = engine::l10n::Localization::Languages();
  // The order counts as well as the content, since vectors are compared element by element.
  // Enabling another language fails here until this list is extended. The extra parentheses keep
  // the commas in the braces from splitting the macro's arguments.
  ASSERT_EQ(languages, (std::vector<std::string>{"English", "Chinese"}))
      << "L10nLanguages: the settings dialog lists English and Chinese, the two EmLanguageType values";
  const std::vector<Address> terms = GetParam().terms();
  ASSERT_FALSE(terms.empty());
  for (const std::string& language : languages) {
    // Translate takes no language argument and works on the current one, so the switch must
    // succeed before the terms are looked up; otherwise the wrong language would be tested.
    ASSERT_TRUE(engine::l10n::Localization::SetCurrentLanguage(language));
    for (const Address& t : terms) {
      const std::string text = engine::l10n::Localization::Translate(t.address);
      // An empty text or the term itself counts as untranslated. A consequence is that a text must
      // not equal its term: a term "Start" with the English text "Start" would fail.
      EXPECT_TRUE(!text.empty() && text != t.address)
          << "L10nTerms: the term " << t.address << " (named by " << t.source << ") has no " << language << " text";
    }
  }
  EXPECT_EQ(ProblemCount(), 0) << Problems();
}

INSTANTIATE_TEST_SUITE_P(Shipped, DataAssetsTermTest, ::testing::ValuesIn(TermGroups()),
                         [](const auto& p) { return p.param.name; });

class DataAssetsLanguageTest : public DataAssetsFixture {};

TEST_F(DataAssetsLanguageTest, TheStartingLanguageIsAnEnabledOne) {
  const std::vector<std::string> languages = engine::l10n::Localization::Languages();
  // Read without setting a language first, so this is the one in force when the engine has come
  // up. It must be in the enabled list by exact spelling.
  const std::string current = engine::l10n::Localization::CurrentLanguage();
  EXPECT_NE(std::find(languages.begin(), languages.end(), current), languages.end())
      << "L10nLanguages: the current language " << current << " must be an enabled one";
}

}  // namespace
