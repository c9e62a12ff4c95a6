/*
 * Pins the stored text of a unit record in both directions. The first table writes a unit,
 * compares the text character by character and reads it back to an equal unit; the second feeds
 * handwritten texts to the reader. Reading has three outcomes: a record, a null pointer for an
 * empty text or a JSON null, and a thrown engine::json::Error for malformed or mistyped text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "game/barracks/BarracksManager.h"
#include "game/barracks/UserUnitSoldierData.h"

namespace {

UserUnitSoldierData Unit(int id, int baseId, int lv, engine::Vector2Int pos) {
  UserUnitSoldierData unit;
  unit.Init(id, baseId, lv, pos);
  return unit;
}

// ---- Writing: one compact object, members in their fixed order.

struct TextCase {
  std::string name = {};
  UserUnitSoldierData unit = {};
  std::string text = {};
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class RecordTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RecordTextTest, IsCompactInMemberOrderAndReadsBack) {
  const TextCase& c = GetParam();
  // The comparison is exact, so a changed member order, an added blank or a left-out zero member
  // fails here.
  EXPECT_EQ(BarracksManager::RecordText(c.unit), c.text);
  const BarracksManager::UnitRecord back = BarracksManager::ReadRecord(c.text);
  // Asserted rather than expected, because the next line dereferences the pointer.
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, c.unit);
}

// The last row takes ids and cells to both ends of the int range; its text is two adjacent raw
// literals, which the language joins into one.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordTextTest,
    ::testing::Values(TextCase{.name = "LinedUpLevelTwoUnit",
                               .unit = Unit(7, 1001, 2, {3, -2}),
                               .text = R"({"UniqueID":7,"BaseID":1001,"Lv":2,"GridPos":{"x":3,"y":-2}})"},
                      TextCase{.name = "OwnedRecordOfTheSameUnit",
                               .unit = Unit(7, 1001, 2, {0, 0}),
                               .text = R"({"UniqueID":7,"BaseID":1001,"Lv":2,"GridPos":{"x":0,"y":0}})"},
                      TextCase{.name = "EmptyRecord",
                               .unit = UserUnitSoldierData(),
                               .text = R"({"UniqueID":0,"BaseID":0,"Lv":0,"GridPos":{"x":0,"y":0}})"},
                      TextCase{.name = "IntRangeEnds",
                               .unit = Unit(INT_MAX, INT_MIN, -1, {INT_MIN, INT_MAX}),
                               .text = R"({"UniqueID":2147483647,"BaseID":-2147483648,"Lv":-1,)"
                                       R"("GridPos":{"x":-2147483648,"y":2147483647}})"}),
    [](const auto& p) { return p.param.name; });

// ---- Reading: members by name, missing ones 0; anything else the reader rejects.

struct ReadCase {
  std::string name = {};
  std::string text = {};
  // Left empty while rejected is false, it means that the reader returns null. That differs from
  // "{}", which gives a record with every member 0.
  std::optional<UserUnitSoldierData> unit = std::nullopt;
  // True expects an exception, and unit is then not looked at.
  bool rejected = false;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadRecordTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadRecordTest, ReadsByNameOrRejects) {
  const ReadCase& c = GetParam();
  if (c.rejected) {
    // A different exception type fails the row just as no exception does.
    EXPECT_THROW(BarracksManager::ReadRecord(c.text), engine::json::Error);
    return;
  }
  const BarracksManager::UnitRecord unit = BarracksManager::ReadRecord(c.text);
  // Presence is compared first, so a record where none was expected fails, and a missing one ends
  // the test before any dereference.
  ASSERT_EQ(unit != nullptr, c.unit.has_value());
  if (unit) {
    EXPECT_EQ(*unit, *c.unit);
  }
}

// A null cell reads as {0, 0}, but a null id is rejected. 3000000000 is a whole number above
// INT_MAX (2147483647), so it must be refused, not wrapped. The deep row closes all of its 100
// arrays, so it is not a second truncated text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadRecordTest,
    ::testing::Values(
        ReadCase{.name = "EmptyTextIsNoRecord", .text = ""}, ReadCase{.name = "NullIsNoRecord", .text = "null"},
        ReadCase{
            .name = "MissingMembersStayZero", .text = R"({"Lv":3,"GridPos":{"y":-4}})", .unit = Unit(0, 0, 3, {0, -4})},
        ReadCase{.name = "EmptyObject", .text = "{}", .unit = UserUnitSoldierData()},
        ReadCase{.name = "AnyOrderUnknownMembersIgnored",
                 .text = R"({"GridPos":{"y":-1,"x":2},"Extra":[1],"Lv":5,"BaseID":6,"UniqueID":12})",
                 .unit = Unit(12, 6, 5, {2, -1})},
        ReadCase{
            .name = "IndentedText", .text = "{\n  \"UniqueID\": 3,\n  \"BaseID\": 2\n}", .unit = Unit(3, 2, 0, {})},
        ReadCase{
            .name = "NullCellIsTheZeroCell", .text = R"({"UniqueID":4,"GridPos":null})", .unit = Unit(4, 0, 0, {})},
        ReadCase{.name = "Truncated", .text = R"({"UniqueID":1,"Bas)", .rejected = true},
        ReadCase{.name = "NotAnObject", .text = "[1,2]", .rejected = true},
        ReadCase{.name = "ANumber", .text = "5", .rejected = true},
        ReadCase{.name = "IdAsText", .text = R"({"UniqueID":"1"})", .rejected = true},
        ReadCase{.name = "IdNull", .text = R"({"UniqueID":null})", .rejected = true},
        ReadCase{.name = "LevelNotWhole", .text = R"({"Lv":1.5})", .rejected = true},
        ReadCase{.name = "KindBeyondInt", .text = R"({"BaseID":3000000000})", .rejected = true},
        ReadCase{.name = "CellNotAnObject", .text = R"({"GridPos":[3,-2]})", .rejected = true},
        ReadCase{.name = "CellColumnAsText", .text = R"({"GridPos":{"x":"3"}})", .rejected = true},
        ReadCase{.name = "TooDeep", .text = std::string(100, '[') + std::string(100, ']'), .rejected = true}),
    [](const auto& p) { return p.param.name; });

}  // namespace
