// The unit card, codex entry, attribute panel and merge preview on their shipped templates: the
// asset addresses and texts they show, the codex's grey look, the card's callbacks and teardown,
// the card's upgrade arrow, and the attribute panel's level browser.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/l10n/Localize.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/barracks/UIUnitAttributeView.h"
#include "game/barracks/UIUnitCard.h"
#include "game/barracks/UIUnitCodexView.h"
#include "game/barracks/UnitNextLevelInfo.h"
#include "game/config/ConfUnitGrowth.h"
#include "tests/game/IslandPointerFixture.h"

namespace islandtest {
namespace {

using Strings = std::vector<std::string>;

// Gives "none" both for an unbound image and for an image with no sprite, so a test can compare
// plain strings without dereferencing null.
std::string SpriteName(const engine::Ref<engine::ui::Image>& image) {
  return image && image->sprite ? image->sprite->Name() : "none";
}
// Reads the localisation term from the component beside the text, not the displayed string, so the
// result does not depend on a loaded term table. A null text and a text without that component
// both give "none".
std::string TermOf(const engine::Ref<engine::ui::Text>& text) {
  const engine::Ref<engine::l10n::Localize> l = text ? text->GetComponent<engine::l10n::Localize>() : nullptr;
  return l ? l->Term() : "none";
}

class WidgetFixture : public IslandPointerFixture {
 public:
  // The base set-up has to come first, because Island works on what it prepares. The tests here
  // then share a board with one player cell at (0, -1).
  void SetUp() override {
    IslandPointerFixture::SetUp();
    Island({PlayerCell(0, -1)});
  }
  // Instantiates a template by its address and returns the component on the new object. A wrong
  // address or an absent component throws with the address in the message, so the test fails there
  // instead of on a later null dereference. The reference is valid just as long as the scene
  // object lives; UnInit on a card ends that.
  template <class T>
  T& Widget(const char* address) {
    engine::Ref<engine::SceneObject> o = te.Instantiate(address);
    if (!o) throw std::logic_error(std::string("no template ") + address);
    engine::Ref<T> w = o->GetComponent<T>();
    if (!w) throw std::logic_error(std::string(address) + " has no widget");
    return *w;
  }
};

// ---- What each widget shows.

struct Shown {
  std::string icon;
  std::string text;
  // The defaults equal what TermOf and SpriteName return for nothing. A case whose widget has no
  // name term or occupation image can therefore leave these two out on both sides and still
  // compare equal.
  std::string term = "none";
  std::string occupation = "none";
};
// The show function builds its widget late, inside the test body. Parameters are created when the
// tests are registered, before a fixture exists, so they can carry a recipe but no live widget.
struct AddressCase {
  std::string name;
  std::function<Shown(WidgetFixture&)> show;
  Shown expected;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure output instead of the raw bytes of the struct.
void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << c.name;
}

class WidgetAddressTest : public WidgetFixture, public ::testing::WithParamInterface<AddressCase> {};

// Runs the case's recipe on this fixture and compares the four strings separately, so one failing
// run shows each part that differs.
TEST_P(WidgetAddressTest, EachWidgetShowsTheAssetsOfItsUnitKey) {
  const AddressCase& c = GetParam();
  const Shown shown = c.show(*this);
  EXPECT_EQ(shown.icon, c.expected.icon);
  EXPECT_EQ(shown.text, c.expected.text);
  EXPECT_EQ(shown.term, c.expected.term);
  EXPECT_EQ(shown.occupation, c.expected.occupation);
}

// The last argument turns the case name into part of the test name, so names have to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WidgetAddressTest,
    ::testing::Values(AddressCase{"CardOfTheCastleAtLevelThree",
                                  [](WidgetFixture& f) {
                                    UIUnitCard& card = f.Widget<UIUnitCard>("UIUnitCard");
                                    // The icon's number is the kind times 100 plus the level: 1016
                                    // * 100 + 3 = 101603. The first argument, 7, is the card's own
                                    // id and has no part in the address.
                                    card.Init(7, 1016, 3, {}, "Castle", {});
                                    return Shown{SpriteName(card.unitImg), card.leveText->text};
                                  },
                                  {"NormalUnitIcon_101603", "3"}},
                      AddressCase{"CodexEntryOfTheSwordsman",
                                  [](WidgetFixture& f) {
                                    UIUnitCodexView& entry = f.Widget<UIUnitCodexView>("UIUnitCodexView");
                                    // Here the first argument is already the full unit key, so 101
                                    // goes unchanged into both the icon address and the name term.
                                    // The occupation sprite follows from the kind, 101 / 100 = 1.
                                    entry.Init(101, 1, "Swordsman", {});
                                    return Shown{SpriteName(entry.unitImg), entry.unitLvText->text,
                                                 TermOf(entry.unitNameText), SpriteName(entry.occupationImg)};
                                  },
                                  {"UnitIcon_101", "Lv.1", "army_name_101", "Warrior"}},
                      AddressCase{"PreviewOfAnArcherAtLevelFour",
                                  [](WidgetFixture& f) {
                                    UnitNextLevelInfo& preview = f.Widget<UnitNextLevelInfo>("UnitNextLevelInfo");
                                    // The preview takes kind and level apart, as the card does: 2
                                    // * 100 + 4 gives icon 204.
                                    preview.Init(2, 4);
                                    return Shown{SpriteName(preview.unitImg), preview.unitLvText->text};
                                  },
                                  {"NormalUnitIcon_204", "4"}},
                      AddressCase{"AttributesOfAMageAtLevelThree",
                                  [](WidgetFixture& f) {
                                    UIUnitAttributeView& panel = f.Widget<UIUnitAttributeView>("UIUnitAttributeView");
                                    // The panel gets nothing but a key and derives the rest: 603 %
                                    // 100 = 3 is the level shown, 603 / 100 = 6 the kind whose
                                    // occupation is Mage. The five texts are joined into one
                                    // string so that a single comparison covers them.
                                    panel.Init(603, {});
                                    return Shown{SpriteName(panel.unitImg),
                                                 panel.unitLvText->text + " hp " + panel.hpValueText->text + " atk " +
                                                     panel.atkValueText->text + " speed " +
                                                     panel.atkSpeedValueText->text + " ca " + panel.CAValueText->text,
                                                 TermOf(panel.unitName), SpriteName(panel.occupationImg)};
                                  },
                                  {"UnitIcon_603", "Lv.3 hp 480 atk 60 speed 1 ca 37", "army_name_603", "Mage"}},
                      // A kind without icons: the loader logs it and the image stays empty.
                      AddressCase{"CardOfAKindWithoutIcon",
                                  [](WidgetFixture& f) {
                                    UIUnitCard& card = f.Widget<UIUnitCard>("UIUnitCard");
                                    // Kind 77 at level 1 leads to key 7701. The level text is
                                    // still expected to be "1", so a failed icon load must not cut
                                    // the rest of Init short.
                                    card.Init(7, 77, 1, {}, "", {});
                                    return Shown{SpriteName(card.unitImg), card.leveText->text};
                                  },
                                  {"none", "1"}}),
    [](const auto& p) { return p.param.name; });

TEST_F(WidgetFixture, ACodexEntryIsGreyWhileNoUnitOfItsKindIsOwned) {
  UIUnitCodexView& entry = Widget<UIUnitCodexView>("UIUnitCodexView");
  entry.Init(201, 1, "Archer", {});
  // Has to be an ASSERT: with an unbound grey material the next comparison could pass on two null
  // references.
  ASSERT_TRUE(entry.grayMaterial);
  EXPECT_EQ(entry.unitImg->material, entry.grayMaterial);
  // A unit of kind 1 while the entry is for key 201, kind 2. PlayerHaveUnit is called again after
  // each new card to make the entry look at what is owned.
  Card(1, 2);
  entry.PlayerHaveUnit();
  EXPECT_EQ(entry.unitImg->material, entry.grayMaterial) << "another kind";
  // Kind 2 at level 3, not the level 1 of the entry's key. The grey look goes all the same, so the
  // check is by kind and not by full key.
  Card(2, 3);
  entry.PlayerHaveUnit();
  // An image without a material of its own is drawn in normal colours.
  EXPECT_FALSE(entry.unitImg->material);
}

TEST_F(WidgetFixture, ACodexEntryOfAKindWithoutRowLogsAndShowsNoOccupation) {
  UIUnitCodexView& entry = Widget<UIUnitCodexView>("UIUnitCodexView");
  std::vector<int> clicked;
  // 7701 / 100 = 77 is the kind looked up in the basic table. The lambda keeps a reference to the
  // local vector, which outlives its use in this test.
  entry.Init(7701, 1, "?", [&clicked](int id) { clicked.push_back(id); });
  EXPECT_EQ(SpriteName(entry.occupationImg), "none");
  EXPECT_TRUE(te.Logs().Contains(engine::LogLevel::Error, "ConfUnitBasic has no row 77; no occupation icon"));
  // The button has to be wired although the occupation lookup failed, and it reports the full key
  // 7701 rather than the kind.
  entry.btn->onClick().Invoke();
  EXPECT_EQ(clicked, std::vector<int>{7701});
}

// ---- The card.

TEST_F(WidgetFixture, ACardCallsBackWithItsIdUntilUnInitTakesItDown) {
  UIUnitCard& card = Widget<UIUnitCard>("UIUnitCard");
  Strings calls;
  // The first function is the click callback and the last is the press-down callback. Both receive
  // the card's id, 12, and not its kind or level, which lets one handler serve many cards.
  card.Init(
      12, 1, 2, [&calls](int id) { calls.push_back("click " + std::to_string(id)); }, "Swordsman",
      [&calls](int id) { calls.push_back("down " + std::to_string(id)); });
  card.unitCardBtn->OnPointDown.Invoke();
  card.unitCardBtn->onClick().Invoke();
  EXPECT_EQ(calls, (Strings{"down 12", "click 12"}));
  // Grey is a swap of material: true sets the card's grey material, false clears it to null, so
  // the image falls back to its default look.
  card.IsGrayImg(true);
  EXPECT_EQ(card.unitImg->material, card.grayMaterial);
  card.IsGrayImg(false);
  EXPECT_FALSE(card.unitImg->material);

  // Starts the endless tween on purpose, so that UnInit has something running to stop. Level 2 is
  // below five, so the arrow does start.
  card.ArrowJumpTween();
  // The tween handle, the object and the button are copied out before UnInit, because the card
  // must not be touched afterwards. The Ref to the object turns false once the object is
  // destroyed, which is what the end of the test looks at.
  const engine::tween::Tween arrow = *card.imageJumpEffect;
  const engine::Ref<engine::SceneObject> object = engine::MakeRef(card.GetSceneObject());
  const engine::Ref<AnimatedButton> button = card.unitCardBtn;
  card.UnInit();
  EXPECT_FALSE(arrow.IsActive()) << "the endless arrow ends with the card";
  // The object is still there until the frame is stepped, so the button can be pressed. The count
  // has to stay at the 2 calls made earlier, which shows that UnInit removed the listeners itself
  // and does not rely on the destruction.
  button->onClick().Invoke();
  EXPECT_EQ(calls.size(), 2u);
  // Destruction takes effect with the next frame, so the reference is examined after one step.
  te.Step();
  EXPECT_FALSE(object);
}

TEST_F(WidgetFixture, TheSelectionFrameFollowsTheSelectState) {
  UIUnitCard& card = Widget<UIUnitCard>("UIUnitCard");
  EXPECT_FALSE(card.selectBoard->ActiveSelf());
  card.ChangeSelectState(true);
  EXPECT_TRUE(card.selectBoard->ActiveSelf());
  // The board is hidden behind the card's back. The repeated true must then leave it hidden, which
  // proves that the card compares the request with its stored state and returns early when they
  // are equal.
  card.selectBoard->SetActive(false);
  card.ChangeSelectState(true);
  EXPECT_FALSE(card.selectBoard->ActiveSelf()) << "no change of state, nothing done";
  card.ChangeSelectState(false);
  EXPECT_FALSE(card.selectBoard->ActiveSelf());
}

struct ArrowCase {
  std::string name;
  int lv = 1;
  bool shows = false;
};
void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << c.name;
}

class ArrowTest : public WidgetFixture, public ::testing::WithParamInterface<ArrowCase> {};

// Follows one card through start, a full bob, a repeated start and the kill. From level five on it
// checks that nothing starts and then leaves.
TEST_P(ArrowTest, TheArrowBobsFiveUpAndDownBelowLevelFive) {
  const ArrowCase& c = GetParam();
  UIUnitCard& card = Widget<UIUnitCard>("UIUnitCard");
  card.Init(3, 1, c.lv, {}, "", {});
  engine::ui::RectTransform& arrow = *card.upgradesArrowImgTran;
  // Heights are measured against the position in the template, so the test does not depend on
  // where the arrow is laid out.
  const float rest = arrow.AnchoredPosition().y;
  card.ArrowJumpTween();
  EXPECT_EQ(arrow.GetSceneObject().ActiveSelf(), c.shows);
  // The flag is the inverse of visibility: true means that no arrow effect is running.
  EXPECT_EQ(card.effectIsClose(), !c.shows);
  if (!c.shows) return;
  std::vector<float> heights;
  // Two steps make the 0.2 s of the upward move, so a step is 0.1 s. Index 1 is the top at 0.2 s
  // and index 3 the return to rest at 0.4 s, the end of one bob.
  for (int frame = 0; frame < 4; ++frame) {
    te.Step();
    heights.push_back(arrow.AnchoredPosition().y - rest);
  }
  EXPECT_FLOAT_EQ(heights[1], 5.f) << "up in 0.2 s";
  EXPECT_FLOAT_EQ(heights[3], 0.f) << "and down again";
  // The arrow is back at rest here. Two more steps take it to 5 again, so the loop repeats and the
  // second call neither stops nor stacks it.
  card.ArrowJumpTween();
  te.Step(2);
  EXPECT_FLOAT_EQ(arrow.AnchoredPosition().y - rest, 5.f) << "a second start while it shows changes nothing";
  card.KillJumpTween();
  EXPECT_FALSE(arrow.GetSceneObject().ActiveSelf());
  EXPECT_TRUE(card.effectIsClose());
}

// Levels four and five are the two sides of the limit.
INSTANTIATE_TEST_SUITE_P(Levels, ArrowTest,
                         ::testing::Values(ArrowCase{"LevelOne", 1, true}, ArrowCase{"LevelFour", 4, true},
                                           ArrowCase{"LevelFive", 5, false}),
                         [](const auto& p) { return p.param.name; });

TEST_F(WidgetFixture, AnArrowKilledMidBobStartsAgainFromItsRestHeight) {
  UIUnitCard& card = Widget<UIUnitCard>("UIUnitCard");
  card.Init(3, 1, 2, {}, "", {});
  engine::ui::RectTransform& arrow = *card.upgradesArrowImgTran;
  const float rest = arrow.AnchoredPosition().y;
  card.ArrowJumpTween();
  te.Step();  // half a bob
  // Makes sure the arrow has really left its rest height; otherwise the check after the kill would
  // prove nothing.
  ASSERT_GT(arrow.AnchoredPosition().y, rest + 1.f);
  // The kill has to restore the rest height. If it left the arrow halfway up, the next bob would
  // begin there and the arrow would creep upwards with each restart.
  card.KillJumpTween();
  EXPECT_FLOAT_EQ(arrow.AnchoredPosition().y, rest);
  card.ArrowJumpTween();
  te.Step(2);
  EXPECT_FLOAT_EQ(arrow.AnchoredPosition().y, rest + 5.f);
}

// ---- The attribute panel.

TEST_F(WidgetFixture, TheLevelBrowserStopsAtLevelsOneAndFive) {
  UIUnitAttributeView& panel = Widget<UIUnitAttributeView>("UIUnitAttributeView");
  int backs = 0;
  panel.Init(101, [&backs] { ++backs; });
  // Packs key, hit points and both button states into one string, so each step of the walk is a
  // single comparison. It reads the live panel at each call.
  const auto state = [&panel] {
    return std::to_string(panel.currentUseId) + " " + panel.hpValueText->text + " prev " +
           (panel.lastLvBtn->Interactable() ? "on" : "off") + " next " +
           (panel.nextLvBtn->Interactable() ? "on" : "off");
  };
  struct Press {
    std::string button;  // "", "next", "prev"
    std::string state;
  };
  // Goes up from level one to five and one step back. An empty button name checks the state right
  // after Init. At 101 the way down is off, at 105 the way up; the hit points double per level,
  // from 200 to 3200, so a stale text would show.
  const std::vector<Press> walk = {
      {"", "101 200 prev off next on"},     {"next", "102 400 prev on next on"},   {"next", "103 800 prev on next on"},
      {"next", "104 1600 prev on next on"}, {"next", "105 3200 prev on next off"}, {"prev", "104 1600 prev on next on"},
  };
  for (const Press& p : walk) {
    if (p.button == "next") panel.nextLvBtn->onClick().Invoke();
    if (p.button == "prev") panel.lastLvBtn->onClick().Invoke();
    EXPECT_EQ(state(), p.state) << "after " << (p.button.empty() ? "opening" : p.button);
  }

  // Three presses lead from 104 back to 101. The ASSERT fixes this start, since the expectations
  // after closing are written for key 101.
  panel.lastLvBtn->onClick().Invoke();
  panel.lastLvBtn->onClick().Invoke();
  panel.lastLvBtn->onClick().Invoke();
  ASSERT_EQ(state(), "101 200 prev off next on");
  panel.backBtn->onClick().Invoke();
  EXPECT_EQ(backs, 1);
  // Closing turns both buttons on again, even at level one where "prev" was off, so no disabled
  // state is carried into the next opening.
  EXPECT_EQ(state(), "101 200 prev on next on");
  // Presses on the closed panel must change neither the key nor the count of back calls.
  panel.nextLvBtn->onClick().Invoke();
  panel.backBtn->onClick().Invoke();
  EXPECT_EQ(state(), "101 200 prev on next on") << "the listeners went with the back button";
  EXPECT_EQ(backs, 1);

  // Opened again on another kind.
  panel.Init(201, [&backs] { ++backs; });
  // One press must lead from 201 to 202. Had listeners from the first Init survived, the same
  // press would step twice and show 203.
  panel.nextLvBtn->onClick().Invoke();
  EXPECT_EQ(state(), "202 260 prev on next on") << "one step per press";
}

TEST_F(WidgetFixture, AKeyWithoutItsRowLeavesThePanelAsItWas) {
  UIUnitAttributeView& panel = Widget<UIUnitAttributeView>("UIUnitAttributeView");
  panel.Init(105, {});
  // Level five is the last with a row, so key 106 has none. The row has to be found before any
  // text is written, or the panel would show a mix of two levels.
  panel.LoadAttributeData(106);
  EXPECT_EQ(panel.unitLvText->text, "Lv.5");
  EXPECT_EQ(panel.hpValueText->text, "3200");
  EXPECT_TRUE(
      te.Logs().Contains(engine::LogLevel::Error, "ConfUnitGrowth has no row 106; the attribute panel is not changed"));
}

// ---- The shipped assets.

TEST_F(WidgetFixture, EveryUnitKeyAndOccupationHasItsIconsAndTheTemplatesBindTheirParts) {
  // Addresses are collected rather than asserted one by one, so a single failure lists all that
  // could not be loaded.
  Strings missing;
  for (const auto& row : CsvConfigeData::ConfUnitGrowth::GetAll())
    for (const char* pattern : {UIUnitCard::IconAddress, UIUnitCodexView::IconAddress}) {
      // Both patterns take the full key of the row, so each level of a kind needs its own card
      // icon and codex icon.
      const std::string address = engine::Format(pattern, row->ID);
      if (!te.Assets().Load<engine::Sprite>(address)) missing.push_back(address);
    }
  // The occupation names serve directly as sprite addresses.
  for (const char* occupation : {"Warrior", "Archer", "Tank", "Assassin", "Mage"})
    if (!te.Assets().Load<engine::Sprite>(occupation)) missing.push_back(occupation);
  for (const char* prefab : {"HeroUpgradeEffect", "ArmSynthesis_effect"})
    if (!te.Assets().Load<engine::Prefab>(prefab)) missing.push_back(prefab);
  EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);

  // The widgets are created without Init, so the references examined here come from the template's
  // own bindings.
  const UIUnitCard& card = Widget<UIUnitCard>("UIUnitCard");
  EXPECT_TRUE(card.upgradeEffect && card.unitCardBtn && card.grayMaterial && card.unitImg &&
              card.upgradesArrowImgTran && card.leveText && card.selectBoard);
  EXPECT_FALSE(card.upgradesArrowImgTran->GetSceneObject().ActiveSelf()) << "the arrow rests hidden";
  const UIUnitCodexView& entry = Widget<UIUnitCodexView>("UIUnitCodexView");
  EXPECT_TRUE(entry.unitImg && entry.btn && entry.grayMaterial && entry.occupationImg && entry.unitNameText &&
              entry.unitLvText);
  const UIUnitAttributeView& panel = Widget<UIUnitAttributeView>("UIUnitAttributeView");
  EXPECT_TRUE(panel.backBtn && panel.unitImg && panel.occupationImg && panel.unitName && panel.unitLvText &&
              panel.hpValueText && panel.atkValueText && panel.atkSpeedValueText && panel.CAValueText &&
              panel.lastLvBtn && panel.nextLvBtn);
  const UnitNextLevelInfo& preview = Widget<UnitNextLevelInfo>("UnitNextLevelInfo");
  EXPECT_TRUE(preview.unitImg && preview.unitLvText);
  // The game's term table is not part of these assets.
  for (const auto& e : te.Logs().Entries())
    if (e.text.rfind("Localisation asset", 0) != 0) {
      // The search with position 0 matches just at the start of the text, so entries that begin
      // with that prefix are skipped. Other entries must be below Warning, which relies on the log
      // levels being ordered by severity.
      EXPECT_LT(e.level, engine::LogLevel::Warning) << e.text;
    }
}

}  // namespace
}  // namespace islandtest
