/*
 * Checks the sea exploration pack on its way from stored JSON text to records and back, and two
 * views that show game data. The pack tests put a text in the profile, call Initialization to read
 * it into Data, then call Save to write it back, so a text set after Initialization would not be
 * seen by them. ReadPack and PackText are also run directly over a table of texts, without a
 * profile. The view tests build scene objects by hand, wire the child widgets and read the
 * displayed values back.
 */
#include "game/tasks/SeaExploreController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/MissingConfRowError.h"
#include "game/tasks/ResTopTag.h"
#include "game/tasks/SeaExploreBinItem.h"
#include "tests/game/ProfileFixture.h"

namespace {

// A pack without records saves info as an object, while one record is enough to turn it into an
// array, as kAreaThree shows.
constexpr const char* kEmptyPack = R"({"info":{}})";
// Area 3 with its other members at their defaults. The tests compare whole texts, so member order
// and the lack of spaces matter as much as the values. The area number appears twice, as Key and
// as seaAreaID.
constexpr const char* kAreaThree =
    R"({"info":[{"Key":3,"Value":{"startTime":0,"remainingTime":0,"exploreType":"None",)"
    R"("exploreProgressType":"None","seaAreaID":3,"islandAreaID":0}}]})";

class SeaExploreTest : public ProfileFixture {};

TEST_F(SeaExploreTest, ANewProfileGetsAnEmptyPackSavedAsAnEmptyObject) {
  StartProfile();
  SeaExploreController& controller = SeaExploreController::Instance();
  controller.Initialization();
  EXPECT_TRUE(controller.Data.info.empty());
  EXPECT_EQ(UserInfo().seaExpInfPack(), "") << "nothing is written until Save";
  controller.Save();
  EXPECT_EQ(UserInfo().seaExpInfPack(), kEmptyPack);
}

TEST_F(SeaExploreTest, AnAreaRecordIsMadeOnceAndSavedInTheArrayForm) {
  StartProfile();
  SeaExploreController& controller = SeaExploreController::Instance();
  controller.Initialization();
  SeaExploreInfo& first = controller.Data.GetInfoBySeaArea(3);
  SeaExploreInfo& second = controller.Data.GetInfoBySeaArea(3);
  // Equal addresses prove that the second call returned the stored record and not an equal copy,
  // so a change made through either reference reaches the pack.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(controller.Data.info.size(), 1u);
  EXPECT_EQ(first.seaAreaID(), 3);
  controller.Save();
  EXPECT_EQ(UserInfo().seaExpInfPack(), kAreaThree);
  // Unlike GetInfoBySeaArea, which hands back the present record, this call refuses a key already
  // in the pack; area 3 was made above.
  EXPECT_THROW(controller.Data.CreatOneInfoItem(3), std::invalid_argument) << "the key must be new";
}

TEST_F(SeaExploreTest, LoadingAndSavingAgainGivesTheSameText) {
  StartProfile();
  // Key 7 stands before key 2 on purpose: a container sorted by key would swap them and fail the
  // comparison. The negative time and the differing enum names show that values pass through
  // unchanged.
  const std::string stored =
      R"({"info":[{"Key":7,"Value":{"startTime":-5,"remainingTime":600,"exploreType":"Hero",)"
      R"("exploreProgressType":"Exploring","seaAreaID":7,"islandAreaID":2}},)"
      R"({"Key":2,"Value":{"startTime":1,"remainingTime":0,"exploreType":"Soldier",)"
      R"("exploreProgressType":"Explored","seaAreaID":2,"islandAreaID":0}}]})";
  UserInfo().SetseaExpInfPack(stored);
  SeaExploreController& controller = SeaExploreController::Instance();
  controller.Initialization();
  // An assertion that ends the test, since the lines below dereference the result of the same
  // lookup.
  ASSERT_NE(controller.Data.Find(7), nullptr);
  EXPECT_EQ(controller.Data.Find(7)->exploreType(), ExploreType::Hero);
  EXPECT_EQ(controller.Data.Find(7)->exploreProgressType(), ExploreProgressType::Exploring);
  EXPECT_EQ(controller.Data.info.begin()->first, 7) << "records keep their stored order";
  controller.Save();
  EXPECT_EQ(UserInfo().seaExpInfPack(), stored);
}

// One row of the table below: a text for ReadPack and the outcome expected from it.
struct PackCase {
  std::string name;
  std::string text;
  // The text the pack saves as; none when there is no pack; "rejected" when the reader refuses it.
  std::optional<std::string> saved;
};

// GoogleTest finds this function through the namespace of PackCase, so the two must stay together.
// A failing case is then printed by name and not as raw bytes.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class ReadPackTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(ReadPackTest, ReadsBothFormsOrRejects) {
  const PackCase& c = GetParam();
  // An optional without a value never equals a string, so the rows that expect no pack pass on to
  // the second half of the test.
  if (c.saved == "rejected") {
    EXPECT_THROW(SeaExploreController::ReadPack(c.text), engine::json::Error);
    return;
  }
  const std::optional<SeaExploreInfPack> pack = SeaExploreController::ReadPack(c.text);
  // Ends the test unless both sides agree on whether there is a pack, which makes it valid to
  // dereference c.saved below.
  ASSERT_EQ(pack.has_value(), c.saved.has_value());
  if (pack) {
    // Comparing saved texts covers both input forms with one expectation: whatever was read must
    // come out in the form that PackText writes.
    EXPECT_EQ(SeaExploreController::PackText(*pack), *c.saved);
  }
}

// The rows run from texts without a pack, through readable ones, to rejected ones. Absent members
// take their defaults and the enum number 0 reads as None, so a record holding little more than
// seaAreaID 3 saves as kAreaThree. The limits are tested one step outside: 2147483648 is one more
// than the largest int. The names become part of the test names, so they must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadPackTest,
    ::testing::Values(
        PackCase{.name = "EmptyTextIsNoPack", .text = "", .saved = std::nullopt},
        PackCase{.name = "NullIsNoPack", .text = "null", .saved = std::nullopt},
        PackCase{.name = "EmptyObjectForm", .text = kEmptyPack, .saved = kEmptyPack},
        PackCase{.name = "EmptyArrayForm", .text = R"({"info":[]})", .saved = kEmptyPack},
        PackCase{.name = "MissingInfo", .text = "{}", .saved = kEmptyPack},
        PackCase{.name = "ObjectFormKeyedByArea", .text = R"({"info":{"3":{"seaAreaID":3}}})", .saved = kAreaThree},
        PackCase{.name = "MissingMembersAndNumberedEnums",
                 .text = R"({"info":[{"Key":3,"Value":{"exploreType":0,"exploreProgressType":0,"seaAreaID":3}}]})",
                 .saved = kAreaThree},
        PackCase{.name = "Truncated", .text = R"({"info":[{"Key":3,"Val)", .saved = "rejected"},
        PackCase{.name = "NotAnObject", .text = "[]", .saved = "rejected"},
        PackCase{.name = "InfoAText", .text = R"({"info":"x"})", .saved = "rejected"},
        PackCase{.name = "UnknownEnumName", .text = R"({"info":[{"Key":1,"Value":{"exploreType":"Ship"}}]})",
                 .saved = "rejected"},
        PackCase{.name = "EnumNumberOutOfRange", .text = R"({"info":[{"Key":1,"Value":{"exploreType":3}}]})",
                 .saved = "rejected"},
        PackCase{.name = "TimeBeyondInt", .text = R"({"info":[{"Key":1,"Value":{"startTime":2147483648}}]})",
                 .saved = "rejected"},
        PackCase{.name = "KeyNotANumber", .text = R"({"info":{"three":{}}})", .saved = "rejected"},
        PackCase{.name = "AreaTwice", .text = R"({"info":[{"Key":1,"Value":{}},{"Key":1,"Value":{}}]})",
                 .saved = "rejected"}),
    [](const auto& p) { return p.param.name; });

TEST_F(SeaExploreTest, AnUnreadablePackIsKeptAsideAndAnEmptyOneUsed) {
  StartProfile();
  const std::string truncated = R"({"info":[{"Key":3,"Val)";
  UserInfo().SetseaExpInfPack(truncated);
  // Taken before Initialization, so the comparison below shows that the copy kept under the
  // .unreadable key is the stored value as it was before the failed read.
  const std::string blob = te.Prefs().GetString("StorageData_1021");
  SeaExploreController& controller = SeaExploreController::Instance();
  controller.Initialization();
  EXPECT_TRUE(controller.Data.info.empty());
  EXPECT_TRUE(te.Logs().ContainsSubstring(engine::LogLevel::Error, "m_seaExpInfPack in StorageUserInfo cannot be read"));
  EXPECT_EQ(te.Prefs().GetString("StorageData_1021.unreadable"), blob);
  EXPECT_EQ(UserInfo().seaExpInfPack(), truncated) << "the profile keeps its text until a save";
}

// ---- The views.

class SeaExploreViewTest : public ProfileFixture {
 protected:
  // Makes a named child below the parent's transform, adds a component of type T and returns a
  // reference to that component, ready to be assigned to a view's field.
  template <class T>
  engine::Ref<T> Child(engine::SceneObject& parent, const char* name) {
    return engine::MakeRef(
        engine::SceneObject::Create(name, engine::MakeRef(parent.GetTransform()), true)->AddComponent<T>());
  }
};

TEST_F(SeaExploreViewTest, TheSlotShowsCostTimeAndTitle) {
  // In row 4 the cost 1;50 means resource 1 and amount 50, and cost_vip 2;x names resource 2 with
  // an amount that is no number. Row 5 asks for resource 9, which the ConfRes table below does not
  // have.
  assets.AddText("ConfSeaArea", "ID,areaType,type,cost,costTime,rate,cost_vip\n4,1,0,1;50,30,1,2;x\n5,1,2,9;1,1,1,1\n");
  assets.AddText("ConfRes", "ID,resName,resID\n1,ResIcon_Coin,101\n2,ResIcon_Body,102\n");
  assets.AddAsset("ResIcon_Coin", std::make_unique<engine::Sprite>());
  assets.AddAsset("ResIcon_Body", std::make_unique<engine::Sprite>());
  engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Slot", {}, true);
  SeaExploreBinItem& item = root->AddComponent<SeaExploreBinItem>();
  // The widgets are wired before Init because Init writes to them.
  item.costRes = Child<engine::ui::Image>(*root, "Cost");
  item.costResNum = Child<engine::ui::Text>(*root, "CostNum");
  item.costTime = Child<engine::ui::Text>(*root, "Time");
  item.title = Child<engine::ui::Text>(*root, "Title");
  item.costRes_vip = Child<engine::ui::Image>(*root, "CostVip");
  item.costResNum_vip = Child<engine::ui::Text>(*root, "CostNumVip");

  item.Init(4);
  ASSERT_TRUE(item.seaAreaInfo());
  EXPECT_EQ(item.seaAreaInfo()->ID, 4);
  EXPECT_EQ(item.title->text, "英雄寻访");
  EXPECT_EQ(item.costRes->sprite, engine::AssetStore::Current()->Load<engine::Sprite>("ResIcon_Coin"));
  EXPECT_EQ(item.costResNum->text, "50");
  EXPECT_EQ(item.costTime->text, "30 M");
  EXPECT_EQ(item.costRes_vip->sprite, engine::AssetStore::Current()->Load<engine::Sprite>("ResIcon_Body"));
  EXPECT_EQ(item.costResNum_vip->text, "0") << "an amount that does not parse counts 0";

  // Area 5 itself exists, so the error comes from the second lookup, that of its resource. The
  // title left from area 4 shows that Init threw before setting a new one.
  EXPECT_THROW(item.Init(5), MissingConfRowError) << "resource row 9 is missing";
  EXPECT_EQ(item.title->text, "英雄寻访") << "not reached";
  // Area 6 has no row in ConfSeaArea, so here the lookup of the area fails.
  EXPECT_THROW(item.Init(6), MissingConfRowError);
}

TEST_F(SeaExploreViewTest, TheResourceBarShowsAndAddsGoods) {
  StartProfile();
  engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("ResTopTag", {}, true);
  ResTopTag& bar = root->AddComponent<ResTopTag>();
  bar.CoinText = Child<engine::ui::Text>(*root, "Coin");
  bar.BodyText = Child<engine::ui::Text>(*root, "Body");
  bar.DiamandText = Child<engine::ui::Text>(*root, "Diamand");
  bar.RefreshResNum();
  EXPECT_EQ(bar.CoinText->text, "100");
  EXPECT_EQ(bar.BodyText->text, "30");
  EXPECT_EQ(bar.DiamandText->text, "0");
  // RefreshResNum is not called again after these three calls, so the changed texts below show
  // that adding goods also updates the bar. Coins go from 100 to 200 and body from 30 to 130,
  // while the diamonds stay at 0.
  bar.AddCoin();
  bar.AddBody();
  bar.AddDiamond();
  EXPECT_EQ(User().GetGoodsCount(101), 200);
  EXPECT_EQ(bar.CoinText->text, "200");
  EXPECT_EQ(bar.BodyText->text, "130");
  EXPECT_EQ(bar.DiamandText->text, "0");
  // Another 100 would make 2147483700, which is 53 above the largest int, so the sum has to be
  // capped and must not wrap to a negative count.
  User().SetGoodsCount(101, 2147483600);
  bar.AddCoin();
  EXPECT_EQ(User().GetGoodsCount(101), 2147483647) << "held at the largest count";
}

}  // namespace
