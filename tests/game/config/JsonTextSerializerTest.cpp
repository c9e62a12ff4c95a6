/*
 * Sends a small record through the JSON text helpers and back, and pins how they report failure.
 * An empty text or a missing file gives an empty result; a text that does not parse raises from
 * LoadJsonText but is false from TryLoadJsonText; a text that parses but does not fit the record
 * raises from both. The to_json and from_json pair lets the helpers handle Cell, alone or in a
 * vector.
 */
#include "game/config/JsonTextSerializer.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace {

struct Cell {
  int x = 0, y = 0;
  std::string name;
};

void to_json(engine::json::Json& j, const Cell& c) {
  // The compact text keeps this key order, and the tests compare it letter for letter.
  j = engine::json::Json{{"x", c.x}, {"y", c.y}, {"name", c.name}};
}
void from_json(const engine::json::Json& j, Cell& c) {
  // at() raises on a missing key, which makes {"x":1} an error instead of a half-filled record.
  j.at("x").get_to(c.x);
  j.at("y").get_to(c.y);
  j.at("name").get_to(c.name);
}

TEST(JsonTextSerializerTest, CompactAndIndentedDescribeTheSameRecord) {
  const Cell cell{3, -2, "Forest 林"};
  const std::string compact = JsonTextSerializer::ConvertToJson(cell, true);
  EXPECT_EQ(compact, R"({"x":3,"y":-2,"name":"Forest 林"})");
  const std::string indented = JsonTextSerializer::ConvertToJson(cell, false);
  EXPECT_NE(indented, compact);
  EXPECT_EQ(engine::json::Parse(indented), engine::json::Parse(compact));
  const auto back = JsonTextSerializer::LoadJsonText<Cell>(compact);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "Forest 林");
  EXPECT_EQ(back->y, -2);
}

TEST(JsonTextSerializerTest, EmptyTextIsNullAndBadTextsRaise) {
  EXPECT_FALSE(JsonTextSerializer::LoadJsonText<Cell>(""));
  EXPECT_THROW(JsonTextSerializer::LoadJsonText<Cell>("{not json"), engine::json::Error);
  EXPECT_THROW(JsonTextSerializer::LoadJsonText<Cell>(R"({"x":"three","y":1,"name":""})"), engine::json::Error);
  EXPECT_THROW(JsonTextSerializer::LoadJsonText<Cell>(R"([1,2])"), engine::json::Error);
  const auto list = JsonTextSerializer::LoadJsonText<std::vector<Cell>>(R"([{"x":1,"y":2,"name":"a"}])");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 1u);
}

TEST(JsonTextSerializerTest, TryLoadReportsUnparsableTextAsFalse) {
  Cell out{9, 9, "kept"};
  EXPECT_FALSE(JsonTextSerializer::TryLoadJsonText("", out));
  EXPECT_FALSE(JsonTextSerializer::TryLoadJsonText("<xml/>", out));
  EXPECT_EQ(out.name, "kept");
  EXPECT_THROW(JsonTextSerializer::TryLoadJsonText(R"({"x":1})", out), engine::json::Error);
  EXPECT_TRUE(JsonTextSerializer::TryLoadJsonText(R"({"x":1,"y":2,"name":"n"})", out));
  EXPECT_EQ(out.name, "n");
}

TEST(JsonTextSerializerTest, FilesRoundTripAndMissingFileIsNull) {
  // The process id keeps test processes that run at the same time from sharing one file.
  const auto path = std::filesystem::temp_directory_path() / ("hexjson-" + std::to_string(::getpid()) + ".json");
  const std::string text = JsonTextSerializer::SaveJsonFile(path, Cell{1, 2, "f"}, true);
  EXPECT_EQ(text, R"({"x":1,"y":2,"name":"f"})");
  const auto back = JsonTextSerializer::LoadJsonFile<Cell>(path);
  // Removed before the ASSERT, which would leave the test early with the file still there. The
  // last check also needs the path to be missing.
  std::filesystem::remove(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, 1);
  EXPECT_FALSE(JsonTextSerializer::LoadJsonFile<Cell>(path));
}

}  // namespace
