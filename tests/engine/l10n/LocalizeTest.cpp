// Localised labels: a Text showing its term in the current language, relabelled on a change of
// language while enabled, with "{[name]}" places filled.
#include <gtest/gtest.h>

#include "engine/test/TestEngine.h"

namespace engine::l10n {
namespace {

using engine::test::TestEngine;

// The tables go into the test engine's own assets before a label asks for a text. The tests never
// load them by hand, and start in English, the first language listed.
class LocalizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Assets().AddText("L10nLanguages", "Name,Code,Enabled\nEnglish,en,true\nDeutsch,de,true\n");
    engine.Assets().AddText("L10nTerms",
                            "Term,English,Deutsch\nHello,Hello,Hallo\nLevel,Level {[level]},Stufe {[level]}\n");
  }
  // A UI object with a Text and a Localize.
  Localize& Label(const char* name) {
    const Ref<SceneObject> o = SceneObject::Create(name, {}, true);
    // The placeholder matches no expected text, so a label that was never filled cannot pass.
    o->AddComponent<ui::Text>().text = "unset";
    return o->AddComponent<Localize>();
  }
  static std::string Shown(const Localize& l) { return l.GetComponent<ui::Text>()->text; }

  TestEngine engine;
};

TEST_F(LocalizeTest, ShowsTheTermAndRelabelsWhileEnabled) {
  Localize& hello = Label("Hello");
  Localize& idle = Label("Idle");
  hello.SetTerm("Hello");
  idle.SetTerm("Hello");
  EXPECT_EQ(Shown(hello), "Hello");
  // Disabled after its text was set, so the label keeps the English text until it is enabled
  // again.
  idle.SetEnabled(false);

  ASSERT_TRUE(Localization::SetCurrentLanguage("Deutsch"));
  EXPECT_EQ(Shown(hello), "Hallo");
  EXPECT_EQ(Shown(idle), "Hello");  // disabled: not relabelled...
  idle.SetEnabled(true);
  EXPECT_EQ(Shown(idle), "Hallo");  // ...until enabled again

  Localize& missing = Label("Missing");
  missing.SetTerm("Tips/Unknown");
  EXPECT_EQ(Shown(missing), "Tips/Unknown");

  Destroy(hello.GetSceneObject());
  // A frame passes so that the destroyed label is gone before the language changes.
  engine.Step(1);
  EXPECT_TRUE(Localization::SetCurrentLanguage("English"));  // a destroyed label is not called
  EXPECT_EQ(Shown(idle), "Hello");
}

TEST_F(LocalizeTest, ParametersFillThePlacesAndFollowTheLanguage) {
  Localize& level = Label("Level");
  LocalizeParams& params = level.GetSceneObject().AddComponent<LocalizeParams>();
  level.SetTerm("Level");
  // With no value given yet, the place stays visible as written.
  EXPECT_EQ(Shown(level), "Level {[level]}");
  params.SetParameter("level", 7);
  // No Step is needed: setting a parameter refreshes the label at once, and the number 7 is shown
  // as text.
  EXPECT_EQ(Shown(level), "Level 7");
  Localization::SetCurrentLanguage("Deutsch");
  // The kept value is filled into the new language's text, not into the old label.
  EXPECT_EQ(Shown(level), "Stufe 7");
}

TEST_F(LocalizeTest, TermAndParametersFromAPrefab) {
  ASSERT_TRUE(engine.Assets().AddPrefab("Tip", R"({"format": 1, "root": {"name": "Tip", "rect": {},
      "components": [{"type": "Text"}, {"type": "LocalizeParams", "fields": {"parameters": {"level": "3"}}},
                     {"type": "Localize", "fields": {"term": "Level"}}]}})"));
  const Ref<SceneObject> tip = engine.Instantiate("Tip");
  ASSERT_TRUE(tip);
  // Read straight after instantiation, with no frame between: both the term and the parameter from
  // the prefab's fields have taken effect by then.
  EXPECT_EQ(tip->GetComponent<ui::Text>()->text, "Level 3");
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine::l10n
