// The reflection helpers over an explicit assembly and the engine's type registry, and the
// developer tool collecting the Chinese characters of the localisation.
#include "game/shell/ReflectionHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/test/TestEngine.h"
#include "game/shell/ReadTermContent.h"

namespace {

struct StorageModule {};  // attribute classes
struct Tool {};
// Abstract, so it can be listed in an assembly but never constructed.
struct IShow {
  virtual ~IShow() = default;
  virtual void Show() = 0;
};
// Has two constructors, which lets the tests tell by n which one ran: 0 for the parameterless one,
// the passed value for the other.
struct Plain {
  int n = 0;
  Plain() = default;
  Plain(int value, std::string) : n(value) {}
};
struct Profile : IShow {
  void Show() override {}
};
// Carries two attributes once registered, the case where the direct assembly query and the table
// built by InitAssembly disagree.
struct Both {};
struct Neither {};

class ReflectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order of these Add calls is the order the attribute queries are expected to return, so
    // moving an entry changes the expected lists.
    ReflectionHelper::Assembly& game = ReflectionHelper::GameAssembly();
    game.Add(ReflectionHelper::TypeEntry::Of<Profile>().With<StorageModule>().Implements<IShow>());
    game.Add(ReflectionHelper::TypeEntry::Of<Both>().With<StorageModule, Tool>());
    game.Add(ReflectionHelper::TypeEntry::Of<Neither>());
    // The constructor taking arguments has to be named with MadeWith; the parameterless one is
    // available without it.
    game.Add(ReflectionHelper::TypeEntry::Of<Plain>().With<Tool>().MadeWith<Plain, int, std::string>());
    game.Add(ReflectionHelper::TypeEntry::Of<IShow>());
  }
  // Turns types into readable names so that a failed comparison can be understood. A type missing
  // from the map becomes "?" instead of making at() throw, so an unexpected entry still shows up
  // in the list.
  static std::vector<std::string> Names(const std::vector<std::type_index>& types) {
    static const std::map<std::type_index, std::string> names = {
        {typeid(Profile), "Profile"}, {typeid(Both), "Both"},   {typeid(Neither), "Neither"},
        {typeid(Plain), "Plain"},     {typeid(IShow), "IShow"}, {typeid(Tool), "Tool"}};
    std::vector<std::string> out;
    for (const std::type_index& t : types) out.push_back(names.count(t) ? names.at(t) : "?");
    return out;
  }

  engine::test::TestEngine te;  // its resets empty the assemblies
};

TEST_F(ReflectionTest, TypesByAttributeInTheAssemblysOrder) {
  const ReflectionHelper::Assembly& game = ReflectionHelper::GameAssembly();
  EXPECT_EQ(Names(ReflectionHelper::GetAssemblyCustomAttributeTypeList(game, typeid(StorageModule))),
            (std::vector<std::string>{"Profile", "Both"}));
  // An empty optional picks the game's assembly, whereas a type in its place picks the assembly
  // that holds that type.
  EXPECT_EQ(Names(ReflectionHelper::GetAssemblyCustomAttributeTypeList<Tool>(std::nullopt)),
            (std::vector<std::string>{"Both", "Plain"})) << "over the game's assembly";
  // Profile implements IShow but does not carry it as an attribute, so interfaces do not leak into
  // attribute queries.
  EXPECT_TRUE(ReflectionHelper::GetAssemblyCustomAttributeTypeList(game, typeid(IShow)).empty());

  ReflectionHelper::Assembly tools("Tools");
  tools.Add(ReflectionHelper::TypeEntry::Of<int>().With<Tool>());
  ReflectionHelper::AddAssembly(tools);
  // One result proves the Tools assembly was searched: the game's assembly would have given two,
  // Both and Plain.
  EXPECT_EQ(ReflectionHelper::GetAssemblyCustomAttributeTypeList<Tool>(std::type_index(typeid(int))).size(), 1u)
      << "over the assembly holding the type";

  // The overload without arguments reads a table that InitAssembly fills, so it finds nothing
  // until that call, although the assemblies already hold entries.
  EXPECT_TRUE(ReflectionHelper::GetAssemblyCustomAttributeTypeList<Tool>().empty()) << "before InitAssembly";
  ReflectionHelper::InitAssembly();
  EXPECT_EQ(Names(ReflectionHelper::GetAssemblyCustomAttributeTypeList<StorageModule>()),
            (std::vector<std::string>{"Profile"})) << "a type with several attributes is skipped";
  // Both is left out here too. The int entry of Tools is also absent, although that assembly was
  // added before InitAssembly; it would have appeared as "?".
  EXPECT_EQ(Names(ReflectionHelper::GetAssemblyCustomAttributeTypeList<Tool>()), (std::vector<std::string>{"Plain"}));
}

TEST_F(ReflectionTest, InstancesInterfacesAndDictionaries) {
  const std::shared_ptr<Plain> made = ReflectionHelper::CreateInstanceFromValue<Plain>(typeid(Plain));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->n, 0) << "the parameterless constructor";
  // The arguments are matched by their exact held types, so the text is wrapped as std::string;
  // std::any("x") would hold a const char* instead.
  const std::shared_ptr<Plain> withArgs =
      ReflectionHelper::CreateInstanceFromValue<Plain>(typeid(Plain), {std::any(7), std::any(std::string("x"))});
  ASSERT_NE(withArgs, nullptr);
  EXPECT_EQ(withArgs->n, 7);
  // A lone int fits neither constructor. The failure is reported as a null pointer, as are the two
  // below, so callers have to check the result.
  EXPECT_EQ(ReflectionHelper::CreateInstanceFromValue(typeid(Plain), {std::any(7)}), nullptr) << "no such maker";
  EXPECT_EQ(ReflectionHelper::CreateInstanceFromValue<Neither>(typeid(Plain)), nullptr) << "not a Neither";
  EXPECT_EQ(ReflectionHelper::CreateInstanceFromValue(typeid(IShow)), nullptr) << "an interface is not made";

  EXPECT_TRUE(ReflectionHelper::IsImplementInterface<IShow>(typeid(Profile)));
  EXPECT_FALSE(ReflectionHelper::IsImplementInterface<IShow>(typeid(Both)));
  // An interface does not count as implementing itself.
  EXPECT_FALSE(ReflectionHelper::IsImplementInterface<IShow>(typeid(IShow)));

  // Keys and values are paired by position: "a" with 1, "b" with 2.
  const std::map<std::string, int> dict = ReflectionHelper::CreateGenericDictionary<std::string, int>({"a", "b"}, {1, 2});
  EXPECT_EQ(dict, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  // Caught by hand because the exact message is checked as well as the type. ADD_FAILURE covers
  // the case where nothing is thrown.
  try {
    ReflectionHelper::CreateGenericDictionary<std::string, int>({"a", "b"}, {1});
    ADD_FAILURE() << "lists of different lengths";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Key长度与Value长度不一致");
  }
}

// The field order matters: first sits at the same address as the object, and it is the first int,
// and the tests below rely on both.
struct Holder {
  int first = 1;
  int second = 2;
  float rate = 0.5f;
};

TEST_F(ReflectionTest, FieldsThroughTheTypeRegistry) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  const engine::TypeInfo* info = registry.Find<Holder>();
  // Registers the struct only when the registry does not hold it yet, so the body can run again in
  // a process where it is already known.
  if (!info)
    info = registry.Struct<Holder>("ReflectionTest.Holder", [](engine::TypeBuilder<Holder>& t) {
      t.Field("first", &Holder::first);
      t.Field("second", &Holder::second);
      t.Field("rate", &Holder::rate);
    });
  Holder h;
  // The field is found by its address inside h, not by its value.
  EXPECT_EQ(ReflectionHelper::GetVariableName(*info, &h, &h.second), "second");
  EXPECT_EQ(ReflectionHelper::GetVariableName(*info, &h, &h), "first") << "the first field at that very place";
  int elsewhere = 2;
  EXPECT_EQ(ReflectionHelper::GetVariableName(*info, &h, &elsewhere), "") << "an equal value elsewhere is not it";
  EXPECT_EQ(ReflectionHelper::GetVariableValueByVariableName(*info, &h, "rate"), &h.rate);
  // The type takes over the search: "rate" is ignored and the first int field, first, comes back.
  EXPECT_EQ(ReflectionHelper::GetVariableValueByVariableName(*info, &h, "rate", std::type_index(typeid(int))), &h.first)
      << "with a type the name is not used";
  EXPECT_EQ(ReflectionHelper::GetVariableValueByVariableName(*info, &h, "none"), nullptr);
  // Holder has no registered parent, so it is its own topmost type.
  EXPECT_EQ(ReflectionHelper::GetHeightestParentTypeByType(typeid(Holder)), std::optional<std::type_index>(typeid(Holder)));
  EXPECT_EQ(ReflectionHelper::GetHeightestParentTypeByType(typeid(Neither)), std::nullopt) << "not registered";
}

// ---- The Chinese characters of the localisation.

struct CharCase {
  const char* name;
  char32_t c;
  bool chinese;
};

// Runs once per CharCase, whose name field becomes the suffix of the test name.
class ChineseCharacterTest : public ::testing::TestWithParam<CharCase> {};

TEST_P(ChineseCharacterTest, TheUnifiedIdeographsBlockOnly) {
  EXPECT_EQ(ReadTermContent::IsChineseCharacter(GetParam().c), GetParam().chinese);
}

// Both edges are probed from either side: 0x4DFF and 0xA000 are out, 0x4E00 and 0x9FFF are in. The
// full-width comma is common in Chinese text but lies outside the block.
INSTANTIATE_TEST_SUITE_P(Bounds, ChineseCharacterTest,
                         ::testing::Values(CharCase{"BelowTheBlock", 0x4DFF, false}, CharCase{"First", 0x4E00, true},
                                           CharCase{"Last", 0x9FFF, true}, CharCase{"AboveTheBlock", 0xA000, false},
                                           CharCase{"Latin", U'A', false}, CharCase{"FullWidthComma", 0xFF0C, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The Gold row gives four characters. The Cell row adds six, since its comma and exclamation mark
// are not Chinese and its last character was already met in Gold. The None row has an empty
// translation and adds nothing.
TEST(ReadTermContentTest, WritesEachChineseCharacterOnceInTheOrderFirstMet) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "hex-read-term-content";
  std::filesystem::remove_all(data);
  engine::test::Options options;
  // Sends the output under the temporary folder, which is cleared beforehand so that a file left
  // by an earlier run cannot satisfy the checks.
  options.data = data;
  engine::test::TestEngine te(options);
  te.Assets().AddText("L10nLanguages", "Name,Code,Enabled\nEnglish,en,true\nChinese (Simplified),zh,true\n");
  te.Assets().AddText("L10nTerms",
                      "Term,English,Chinese (Simplified)\nGold,Gold,金币不足\nCell,Cell,岛上没有空位，金!\nNone,None,\n");
  ASSERT_TRUE(ReadTermContent::GetAllChineseContent());
  // Binary mode keeps the bytes as written, so any added mark or line ending would break the
  // comparison.
  std::ifstream in(ReadTermContent::OutputPath(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "金币不足岛上没有空位");
  EXPECT_EQ(ReadTermContent::OutputPath(), data / "Functions/GamePlay/Res/TmpTxtFile/ChineseTxtContent.txt");
  std::filesystem::remove_all(data);
}

TEST(ReadTermContentTest, WithoutAChineseLanguageNothingIsWritten) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "hex-read-term-content-none";
  // Clearing the folder first is what gives the exists check its meaning: a file found there could
  // only come from this run.
  std::filesystem::remove_all(data);
  engine::test::Options options;
  options.data = data;
  engine::test::TestEngine te(options);
  te.Assets().AddText("L10nLanguages", "Name,Code,Enabled\nEnglish,en,true\n");
  te.Assets().AddText("L10nTerms", "Term,English\nGold,Gold\n");
  EXPECT_FALSE(ReadTermContent::GetAllChineseContent());
  EXPECT_FALSE(std::filesystem::exists(ReadTermContent::OutputPath()));
}

}  // namespace
