/*
 * Feeds prefab JSON to the reader and checks the description tree it returns along with what it
 * logs. Reading resolves nothing: component types are kept as names, nested prefabs as addresses
 * and field values as JSON. The reader reports through the current logger, so the fixture installs
 * one with a capturing sink before a test and removes it afterwards. In these tests an unknown key
 * costs a warning and is skipped, while malformed text gives an error and no description. The last
 * test covers the path notation that references use.
 */
#include "engine/assets/PrefabReader.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/PrefabPath.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

// Holds three kinds of child: a UI object, a nested prefab and a plain object with a numeric
// layer. CloseButton does not have to exist, because its address is merely recorded.
constexpr const char* kTips = R"({"format": 1, "root": {"name": "UITips", "layer": "UI",
 "rect": {"anchorMin": [0,0], "anchorMax": [1,1]},
 "components": [{"type": "Canvas", "fields": {"renderMode": "Camera"}},
                {"type": "UITips", "fields": {"rectRoot": {"ref": "Root"}, "tipText": {"ref": "Root/Label:Text"}}}],
 "children": [{"name": "Root", "active": false, "rect": {"sizeDelta": [600, 120]},
               "children": [{"name": "Label", "rect": {},
                "components": [{"type": "Text", "fields": {"fontSize": 36}}, {"type": "Localize"}]}]},
              {"prefab": "CloseButton", "transform": {"localPosition": [1, 2, 3]}},
              {"name": "Plain", "layer": 8, "transform": {"localEuler": [0, 90, 0], "localScale": [2, 2, 2]},
               "components": [{"type": "Button", "fields": {"onClick": {"listeners": [
                  {"target": ":UITips", "method": "OnClickContinue"},
                  {"target": "Root", "method": "SetActive", "argument": 1}]}}}]}]}})";

class PrefabReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test keeps its own handle on the sink, through which it reads the entries back.
    logger.AddSink(logs);
    Logger::SetCurrent(&logger);
  }
  // The logger is a member and dies after TearDown, so the global pointer is cleared while it is
  // still valid.
  void TearDown() override { Logger::SetCurrent(nullptr); }

  Logger logger;
  std::shared_ptr<CaptureSink> logs = std::make_shared<CaptureSink>();
};

TEST_F(PrefabReaderTest, ReadsTheWholeTree) {
  const auto prefab = PrefabReader::Read(kTips, "UITips");
  ASSERT_TRUE(prefab);
  // No entries at all, warnings included, so the reader knows each key that appears in kTips.
  EXPECT_EQ(logs->Entries().size(), 0u);
  const PrefabNode& root = prefab->root;
  EXPECT_EQ(root.name, "UITips");
  EXPECT_EQ(root.layerName, "UI");
  // A layer is given either by name or by number. The name went to layerName, so no number is set;
  // the child Plain shows the other form with 8.
  EXPECT_FALSE(root.layer);
  EXPECT_TRUE(root.IsUi());
  // Compact text is compared, so the keys must also come back in the order in which they were
  // written.
  EXPECT_EQ(json::WriteCompact(root.rect), R"({"anchorMin":[0,0],"anchorMax":[1,1]})");
  ASSERT_EQ(root.components.size(), 2u);
  EXPECT_EQ(root.components[1].type, "UITips");
  EXPECT_EQ(json::WriteCompact(root.components[1].fields),
            R"({"rectRoot":{"ref":"Root"},"tipText":{"ref":"Root/Label:Text"}})");
  ASSERT_EQ(root.children.size(), 3u);

  const PrefabNode& rootChild = root.children[0];
  EXPECT_EQ(rootChild.active, false);
  ASSERT_EQ(rootChild.children.size(), 1u);
  EXPECT_TRUE(rootChild.children[0].IsUi());  // an empty rect still makes a UI object
  // Localize has no fields key, which reads as JSON null and not as an empty object.
  EXPECT_TRUE(rootChild.children[0].components[1].fields.is_null());

  const PrefabNode& nested = root.children[1];
  EXPECT_TRUE(nested.IsNested());
  EXPECT_EQ(nested.prefab, "CloseButton");
  // An ordinary node must have a name, but a nested one may leave it out, and it then stays empty.
  EXPECT_TRUE(nested.name.empty());
  // The node has no active key, so it holds nothing that would switch the nested prefab on.
  EXPECT_FALSE(nested.active);
  ASSERT_TRUE(nested.transform && nested.transform->localPosition);
  EXPECT_EQ(*nested.transform->localPosition, Vector3(1, 2, 3));
  // The parts of a transform are optional one by one: giving a position does not fill in a scale.
  EXPECT_FALSE(nested.transform->localScale);

  const PrefabNode& plain = root.children[2];
  EXPECT_EQ(plain.layer, 8);
  EXPECT_FALSE(plain.IsUi());
  EXPECT_EQ(*plain.transform->localEuler, Vector3(0, 90, 0));
}

TEST_F(PrefabReaderTest, UnknownKeysWarnAndAreIgnored) {
  // Puts one unknown key at each of four levels: the document, a node, a transform and a
  // component. The message names the place, and a key of the document itself has no prefix.
  const auto prefab = PrefabReader::Read(
      R"({"format": 1, "extra": 0, "root": {"name": "A", "colour": 3, "transform": {"localSkew": [1]},
          "components": [{"type": "T", "note": "x"}]}})",
      "A");
  ASSERT_TRUE(prefab);
  for (const char* w : {"Prefab 'A': extra: unknown key ignored", "Prefab 'A': root.colour: unknown key ignored",
                        "Prefab 'A': root.transform.localSkew: unknown key ignored",
                        "Prefab 'A': root.components[0].note: unknown key ignored"})
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, w)) << w;
}

// A text that is valid JSON but has the wrong shape, with the place and reason that must be
// logged.
struct MalformedCase {
  const char* name;
  const char* text;
  const char* error;  // the logged error after "Prefab 'P' is malformed: "
};
// Has to stay in the namespace of MalformedCase, where the test framework finds it by
// argument-dependent lookup.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class PrefabReaderMalformed : public PrefabReaderTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(PrefabReaderMalformed, LogsWhereAndWhyAndGivesNothing) {
  EXPECT_FALSE(PrefabReader::Read(GetParam().text, "P"));
  // Asserted, because the next line reads the last entry and needs one to exist. A count of
  // exactly one also rules out follow-up errors for the same mistake.
  ASSERT_EQ(logs->Count(LogLevel::Error), 1);
  EXPECT_EQ(logs->Entries().back().text, std::string("Prefab 'P' is malformed: ") + GetParam().error);
}

// A place is a path from the document: keys joined by dots and list items by index from zero, so
// root.children[1] is the second child. HugeLayer is 2^64 - 1, which would become -1 if it were
// forced into a signed 64-bit integer. The listener argument 4294967296 is 2^32, which would
// become 0 if it were cut to 32 bits. 1e300 is a valid double but far above the largest float,
// about 3.4e38. All three must be reported as out of range and not converted.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefabReaderMalformed,
    ::testing::Values(
        MalformedCase{"NotAnObject", "[1]", "document: must be an object"},
        MalformedCase{"NoFormat", R"({"root": {"name": "A"}})", "format: must be 1"},
        MalformedCase{"OtherFormat", R"({"format": 2, "root": {"name": "A"}})", "format: must be 1"},
        MalformedCase{"NoRoot", R"({"format": 1})", "document: has no \"root\""},
        MalformedCase{"NoName", R"({"format": 1, "root": {"children": []}})", "root: a node needs a \"name\""},
        MalformedCase{"NameWithSlash", R"({"format": 1, "root": {"name": "A/B"}})", "root.name: a name holds no '/' or ':'"},
        MalformedCase{"LayerOutOfRange", R"({"format": 1, "root": {"name": "A", "layer": 32}})",
                      "root.layer: a layer number is 0 to 31"},
        MalformedCase{"HugeLayer", R"({"format": 1, "root": {"name": "A", "layer": 18446744073709551615}})",
                      "root.layer: a layer number is 0 to 31"},
        MalformedCase{"ActiveNotBool", R"({"format": 1, "root": {"name": "A", "active": 1}})",
                      "root.active: must be true or false"},
        MalformedCase{"ShortVector", R"({"format": 1, "root": {"name": "A", "transform": {"localPosition": [1, 2]}}})",
                      "root.transform.localPosition: must be a list of 3 numbers"},
        MalformedCase{"FloatOverflow",
                      R"({"format": 1, "root": {"name": "A", "transform": {"localScale": [1, 1e300, 1]}}})",
                      "root.transform.localScale[1]: number out of range"},
        MalformedCase{"RectTextValue", R"({"format": 1, "root": {"name": "A", "rect": {"pivot": ["a", 0]}}})",
                      "root.rect.pivot[0]: must be a number"},
        MalformedCase{"ChildNotObject", R"({"format": 1, "root": {"name": "A", "children": [{"name": "B"}, 3]}})",
                      "root.children[1]: a node must be an object"},
        MalformedCase{"ComponentWithoutType", R"({"format": 1, "root": {"name": "A", "components": [{"fields": {}}]}})",
                      "root.components[0]: a component needs a \"type\""},
        MalformedCase{"FieldsNotObject",
                      R"({"format": 1, "root": {"name": "A", "components": [{"type": "T", "fields": [1]}]}})",
                      "root.components[0].fields: must be an object"},
        MalformedCase{"BadRefPath",
                      R"({"format": 1, "root": {"name": "A", "components": [{"type": "T", "fields": {"f": {"ref": "A//B"}}}]}})",
                      "root.components[0].fields.f.ref: must be a path text \"A/B[:Type]\""},
        MalformedCase{"RefWithExtraKey",
                      R"({"format": 1, "root": {"name": "A", "components": [{"type": "T", "fields": {"f": [{"ref": "", "x": 1}]}}]}})",
                      "root.components[0].fields.f[0]: an object with \"ref\" takes no other key"},
        MalformedCase{"EmptyAsset",
                      R"({"format": 1, "root": {"name": "A", "components": [{"type": "T", "fields": {"s": {"v": {"asset": ""}}}}]}})",
                      "root.components[0].fields.s.v.asset: must be a non-empty text"},
        MalformedCase{"ListenerWithoutMethod",
                      R"({"format": 1, "root": {"name": "A", "components": [{"type": "T", "fields": {"e": {"listeners": [{"target": ""}]}}}]}})",
                      "root.components[0].fields.e.listeners[0]: a listener needs a \"method\""},
        MalformedCase{"ListenerArgumentTooBig",
                      R"({"format": 1, "root": {"name": "A", "components": [{"type": "T", "fields": {"e": {"listeners": [{"target": "", "method": "M", "argument": 4294967296}]}}}]}})",
                      "root.components[0].fields.e.listeners[0].argument: integer out of range"},
        MalformedCase{"NestedWithChildren", R"({"format": 1, "root": {"name": "A", "children": [{"prefab": "B", "children": []}]}})",
                      "root.children[0].children: a nested prefab takes no components or children"},
        MalformedCase{"NestedEmptyAddress", R"({"format": 1, "root": {"prefab": ""}})", "root.prefab: must be a non-empty text"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrefabReaderTest, UnreadableJsonIsLogged) {
  // Two hundred lists opened and not one closed. Like the cut-off object and the empty text, it
  // must end in a logged error and not in an exception that escapes.
  std::string deep(200, '[');
  for (const std::string& text : {std::string("{\"format\": 1,"), deep, std::string()}) {
    // Cleared for each text, so that a message from the one before cannot satisfy the check.
    logs->Clear();
    EXPECT_FALSE(PrefabReader::Read(text, "P"));
    EXPECT_TRUE(logs->ContainsSubstring(LogLevel::Error, "Prefab 'P' is not readable JSON: "));
  }
}

TEST(PrefabPath, SplitsPathAndType) {
  // A text is a path, optionally followed by a colon and a type. The path may be empty, so :UITips
  // is accepted, but a colon needs a type after it. Empty segments are refused wherever they
  // stand: /Root, Root/ and a//b.
  const struct {
    const char* text;
    bool ok;
    const char* path;
    const char* type;
  } cases[] = {{"", true, "", ""},          {"Root", true, "Root", ""},      {"Root/Label:Text", true, "Root/Label", "Text"},
               {":UITips", true, "", "UITips"}, {"Root:", false, "", ""},       {"/Root", false, "", ""},
               {"Root/", false, "", ""},    {"a//b", false, "", ""}};
  for (const auto& c : cases) {
    const auto p = PrefabPath::Parse(c.text);
    ASSERT_EQ(p.has_value(), c.ok) << c.text;
    // A refused text has no parts to compare; the empty strings in its row are fillers.
    if (!p) continue;
    EXPECT_EQ(p->path, c.path);
    EXPECT_EQ(p->type, c.type);
  }
}

}  // namespace
}  // namespace engine
