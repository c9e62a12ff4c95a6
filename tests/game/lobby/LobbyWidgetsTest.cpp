// The lobby's widgets from their shipped templates: the stage title's timing, the level strip's
// groups and numbers, and the drawn card's faces and receive.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/l10n/Localize.h"
#include "engine/time/Time.h"
#include "game/lobby/BattleDrawCardItem.h"
#include "game/lobby/PlayStageTitle.h"
#include "game/lobby/StageTitle.h"
#include "game/shell/events/LobbyDisableDrayEvent.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace lobbytest {
namespace {

using engine::Vector3;

// Adds two helpers to the lobby fixture: one makes a widget from its shipped template, the other
// reads the localization key behind a label.
class LobbyWidgetsTest : public LobbyFixture {
 protected:
  // Searches the children too, so a widget can be taken from a larger template, as the strip test
  // does with StageTitle from UIMainDialog. A failed instantiation yields an empty reference,
  // which callers assert on before use.
  template <class T>
  engine::Ref<T> Make(const std::string& address) {
    engine::Ref<engine::SceneObject> o = te.Instantiate(address);
    EXPECT_TRUE(o) << address;
    return o ? o->GetComponentInChildren<T>(true) : engine::Ref<T>();
  }
  static std::string Term(const engine::Ref<engine::ui::Text>& label) {
    engine::Ref<engine::l10n::Localize> l =
        label ? label->GetComponent<engine::l10n::Localize>() : engine::Ref<engine::l10n::Localize>();
    return l ? l->Term() : "<none>";
  }
};

// ---- The stage title.

TEST_F(LobbyWidgetsTest, TheStageTitleRequestsAt1Point2SecondsEndsAfterTheFlyOutAndGoes) {
  // The profile level passed here is the one the title must print, hence "Level 3" below.
  StartLobby(3);
  engine::Ref<PlayStageTitle> title = Make<PlayStageTitle>("PlayStageTitle");
  ASSERT_TRUE(title);
  // The width is taken before Init, which starts the growth; read later it would already be
  // animated and the eight-fold comparison would be meaningless.
  const float w = title->mask->Size().x;
  const float start = engine::Time::Now();
  // Both times start at -1, which no elapsed time can equal, so -1 later means the callback has
  // not run yet.
  float actionAt = -1.f;
  float endAt = -1.f;
  bool aliveAtEnd = false;
  title->Init([&] { actionAt = engine::Time::Now() - start; },
              [&] {
                endAt = engine::Time::Now() - start;
                // Captured inside the callback because the reference turns false once the title is
                // destroyed, and by the end of the test it has been.
                aliveAtEnd = static_cast<bool>(title);
              });
  EXPECT_EQ(TextOf(title->chapterText), "Level 3") << "the bare number of the current level";
  EXPECT_EQ(Plays(AudioType::ShortMusic_DrawCardShow), 1u);
  // One extra frame of 1/60 s lets the 0.4 s growth finish despite rounding in the frame steps. A
  // width of 100 would then be 800.
  te.StepSeconds(0.4f + 1.f / 60);
  EXPECT_NEAR(title->mask->SizeDelta().x, 8.f * w, 1e-3f) << "the mask has grown eight-fold";
  EXPECT_EQ(actionAt, -1.f);
  // The total is now about 1.217 s, one frame past the expected request, so the callback must have
  // fired and the window of 1.2 to 1.217 s can be checked.
  te.StepSeconds(0.8f);
  const float frame = 1.f / 60;
  EXPECT_GE(actionAt, 1.2f - 1e-4f);
  EXPECT_LE(actionAt, 1.2f + frame + 1e-4f);
  // The end action must still be waiting here, which shows that the two callbacks are separate
  // moments.
  EXPECT_EQ(endAt, -1.f);
  const float d = 0.5f;  // GameConfig.UIMainBtnAniDuration
  te.StepSeconds(d);
  ASSERT_GE(endAt, 0.f);
  // Measured from the request and not from the start, so a request that came a frame late doesn't
  // shift the expected gap of 0.5 s.
  EXPECT_NEAR(endAt - actionAt, d, frame + 1e-4f);
  EXPECT_TRUE(aliveAtEnd) << "the end action runs before the title goes";
  te.Step();
  // The object is gone one frame after the end action, so a caller must not keep using the title
  // beyond that callback.
  EXPECT_FALSE(title);
}

// ---- The level strip.

struct StripCase {
  // One level of a ten-level table with the texts and group visibility it should give. The name
  // becomes the gtest case name.
  std::string name;
  int level;
  std::vector<std::string> numbers;  // back, now, next
  std::vector<bool> groups;          // first, normal, end tag, last
};

void PrintTo(const StripCase& c, std::ostream* os) {
  *os << c.name;
}

class StageTitleStripTest : public LobbyWidgetsTest, public ::testing::WithParamInterface<StripCase> {};

// Builds levels 1 to 10 so that the first, the last and the one before last all exist, then
// compares the strip with the row.
TEST_P(StageTitleStripTest, ShowsTheGroupOfTheLevelAndItsNeighbours) {
  const StripCase& c = GetParam();
  std::vector<std::string> rows;
  // For id 1 the row reads 1,60,101:40,4 and for id 10 it reads 10,60,101:40,13.
  for (int id = 1; id <= 10; ++id) rows.push_back(std::to_string(id) + ",60,101:40," + std::to_string(3 + id));
  SetLevels(rows);
  StartLobby(c.level);
  // Confirms the start level took effect; otherwise the strip would be judged against the wrong
  // row.
  ASSERT_EQ(Module().currentLevelId(), c.level);
  engine::Ref<StageTitle> strip = Make<StageTitle>("UIMainDialog");
  ASSERT_TRUE(strip);
  strip->FlushLevelInfo();
  // The numbers are plain level - 1, level and level + 1 with no clamping, so level 1 gives "0"
  // and level 10 gives "11". They are compared even when their group is hidden.
  EXPECT_EQ((std::vector<std::string>{TextOf(strip->backlevel), TextOf(strip->nowlevel), TextOf(strip->nextlevel)}),
            c.numbers);
  // Comparing the four flags together catches an extra visible group as well as a missing one.
  // Level 9 shows the normal group and the end tag at once, while level 10 shows just the last
  // group.
  EXPECT_EQ((std::vector<bool>{Active(strip->firstLevelParent), Active(strip->levelParent), Active(strip->endTag),
                               Active(strip->lastLevelParent)}),
            c.groups);
  EXPECT_EQ(TextOf(strip->chapterText), "Stage " + std::to_string(c.level)) << "a blank before the number";
}

INSTANTIATE_TEST_SUITE_P(TenLevels, StageTitleStripTest,
                         ::testing::Values(StripCase{"First", 1, {"0", "1", "2"}, {true, false, false, false}},
                                           StripCase{"Middle", 5, {"4", "5", "6"}, {false, true, false, false}},
                                           StripCase{"BeforeLast", 9, {"8", "9", "10"}, {false, true, true, false}},
                                           StripCase{"Last", 10, {"9", "10", "11"}, {false, false, false, true}}),
                         [](const auto& p) { return p.param.name; });

// ---- The drawn card.

struct CardCase {
  // A unit kind with the sprite names its card should show; "none" stands for an image without a
  // sprite.
  std::string name;
  int kind;
  std::string icon;
  std::string race;
};

void PrintTo(const CardCase& c, std::ostream* os) {
  *os << c.name;
}

class DrawnCardTest : public LobbyWidgetsTest, public ::testing::WithParamInterface<CardCase> {};

// The fixture gives kinds 1, 2 and 3 the occupations 1, 2 and 3. Kind 9 has occupation 0 and no
// UnitIcon_901 in the store, so both images must stay empty while the name term is still
// army_name_901.
TEST_P(DrawnCardTest, ShowsTheUnitKeysIconNameAndOccupation) {
  const CardCase& c = GetParam();
  StartLobby();
  engine::Ref<BattleDrawCardItem> item = Make<BattleDrawCardItem>("BattleDrawCardItem");
  ASSERT_TRUE(item);
  item->InitCard(c.kind, 1, 7, {1.f, 2.f, 3.f}, true, {}, {});
  const engine::ui::Image* icon = item->card.Get();
  // Image and sprite are both tested for null first, so a missing one shows up as a readable
  // "none" mismatch.
  EXPECT_EQ(icon && icon->sprite ? icon->sprite->Name() : "none", c.icon);
  EXPECT_EQ(Term(item->nameText), "army_name_" + std::to_string(c.kind * 100 + 1));
  // The occupation image is the first child of raceTag, so the order of children in the template
  // matters here.
  engine::Ref<engine::ui::Image> race = item->raceTag->GetTransform().GetChild(0).GetComponent<engine::ui::Image>();
  EXPECT_EQ(race && race->sprite ? race->sprite->Name() : "none", c.race);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawnCardTest,
                         ::testing::Values(CardCase{"Warrior", 1, "UnitIcon_101", "Warrior"},
                                           CardCase{"Archer", 2, "UnitIcon_201", "Archer"},
                                           CardCase{"Tank", 3, "UnitIcon_301", "Tank"},
                                           CardCase{"OccupationZeroHasNoSprite", 9, "none", "none"}),
                         [](const auto& p) { return p.param.name; });

// Follows one card from face down to destroyed: reveal, click, shrink, flight callback, drag
// event, removal. The star is a stand-alone object so its activation can be observed.
TEST_F(LobbyWidgetsTest, TheCardRevealsOnPlayBoardAndItsReceiveShrinksItBeforeTheFlightStarts) {
  StartLobby();
  std::vector<std::string> calls;
  Record<LobbyDisableDrayEvent>([](const LobbyDisableDrayEvent& e) {
    return std::string("LobbyDisableDray ") + (e.allowDrag ? "true" : "false");
  });
  engine::Ref<BattleDrawCardItem> item = Make<BattleDrawCardItem>("BattleDrawCardItem");
  engine::Ref<engine::SceneObject> star = te.Create("Star");
  // Starts hidden so that its being active after the click proves the click did it.
  star->SetActive(false);
  // The callback writes its arguments as one string and appends the last published event if there
  // is one. The absence of "after:" in the expected text is what proves the flight starts before
  // the drag event.
  item->InitCard(2, 1, 7, {1.f, 2.f, 3.f}, true, engine::MakeRef(star->GetTransform()),
                 [&](int id, Vector3 target, bool haveEmpty, engine::Ref<engine::Transform> flying) {
                   calls.push_back(std::to_string(id) + " " + engine::FloatText(target.y) + " " +
                                   (haveEmpty ? "reserved" : "full") +
                                   (flying == engine::MakeRef(star->GetTransform()) ? " star" : " ?") +
                                   (published.empty() ? "" : " after:" + published.back()));
                 });
  // Reads the live state on each call, so the same lambda serves before and after PlayBoard.
  const auto faces = [&] {
    return std::vector<bool>{item->frame->GetSceneObject().ActiveSelf(), item->nameBg->GetSceneObject().ActiveSelf(),
                             item->raceTag->ActiveSelf(), item->receiveBtn->GetSceneObject().ActiveSelf(),
                             item->boardEffect->ActiveSelf()};
  };
  EXPECT_EQ(faces(), (std::vector<bool>{false, false, false, false, false}));
  item->PlayBoard();
  EXPECT_EQ(faces(), (std::vector<bool>{true, true, true, true, true}));

  item->receiveBtn->onClick().Invoke();
  EXPECT_TRUE(star->ActiveSelf()) << "the star shows at the click";
  // Steps to 0.3 s, inside the shrink, then to 0.36 s, just past its end, which brackets the
  // callback between the two.
  te.StepSeconds(0.3f);
  EXPECT_TRUE(calls.empty()) << "the card still shrinks";
  EXPECT_LT(item->GetTransform().LocalScale().x, 1.f);
  te.StepSeconds(0.06f);
  EXPECT_EQ(calls, (std::vector<std::string>{"7 2 reserved star"})) << "the flight before the drag is let go";
  EXPECT_EQ(published, (std::vector<std::string>{"LobbyDisableDray true"}));
  te.Step();
  EXPECT_FALSE(item);
  // Lets go of the test's own reference and runs another second to show that the callback fires
  // once and is not repeated after the card has gone.
  item = {};
  te.StepSeconds(1.f);
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace lobbytest
