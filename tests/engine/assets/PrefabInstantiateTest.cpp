// Prefabs from data: the tree, its components and bound fields, references inside the new
// tree, nested prefabs, listeners, wakes after binding, and what malformed data gives.
#include <gtest/gtest.h>

#include "engine/test/TestEngine.h"
#include "tests/engine/assets/PrefabTestTypes.h"

namespace assettest {
namespace {

using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::test::TestEngine;

// An inactive root with two references of its own: the empty path stands for this prefab's root,
// and Text for its child. Both keep that meaning when the prefab is nested in another one.
constexpr const char* kCloseButton = R"({"format": 1, "root": {"name": "CloseButton", "active": false,
  "components": [{"type": "TestPanel", "fields": {"item": {"ref": ""}, "tipText": {"ref": "Text"}}}],
  "children": [{"name": "Text", "components": [{"type": "TestLabel", "fields": {"text": "X"}}]}]}})";

// Mixes object references with and without a component type, an asset address, listeners and plain
// values in one tree. Close/Text reaches into the nested prefab by the name which the nesting node
// gives it, Close, and not by its address CloseButton. A listener target such as :TestPanel has an
// empty path and so means the component on the root.
constexpr const char* kTips = R"({"format": 1, "root": {"name": "UITips", "layer": "UI",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
  "components": [{"type": "TestPanel", "fields": {
      "rectRoot": {"ref": "Root"}, "tipText": {"ref": "Root/Label"}, "item": {"ref": "Root/Label"},
      "anyLabel": {"ref": "Root/Label:TestLabel"}, "labels": [{"ref": "Root/Label"}, {"ref": "Close/Text"}],
      "clip": {"asset": "click"}, "clicks": 2,
      "onClick": {"listeners": [{"target": ":TestPanel", "method": "OnClickContinue"},
                                {"target": ":TestPanel", "method": "Note", "argument": "hi"}]}}}],
  "children": [
    {"name": "Root", "rect": {"sizeDelta": [600, 120]}, "transform": {"localPosition": [1, 2, 3]},
     "children": [{"name": "Label", "layer": 8, "transform": {"localEuler": [0, 90, 0], "localScale": [2, 2, 2]},
       "components": [{"type": "TestLabel", "fields": {"fontSize": 36, "text": "\u63d0\u793a", "color": "#FF000080",
          "offset": [1.5, 0, -2], "mode": "Camera", "counts": [1, 2, 3], "flag": true,
          "padding": {"left": 4, "tags": ["a", "b"]}}}]}]},
    {"prefab": "CloseButton", "name": "Close", "active": true, "transform": {"localPosition": [0, -5, 0]}}]}})";

class PrefabInstantiateTest : public ::testing::Test {
 protected:
  // The types must be registered before anything is instantiated, because a component of an
  // unregistered type is left out. The order of the two prefabs does not matter, since a nested
  // address is looked up at instantiation and not when the prefab is added.
  void SetUp() override {
    RegisterTestTypes();
    ASSERT_TRUE(engine.Assets().AddPrefab("CloseButton", kCloseButton));
    ASSERT_TRUE(engine.Assets().AddPrefab("UITips", kTips));
    // UITips refers to this clip by address; without it each instantiation would log an error.
    // Ownership passes to the assets, so tests reach the clip again through Load.
    ASSERT_TRUE(engine.Assets().AddAsset("click", std::make_unique<engine::AudioClip>("click", 0.4f)));
  }

  // The test framework builds a new fixture for each test, so an address such as A can be added
  // again by the next one.
  TestEngine engine;
};

TEST_F(PrefabInstantiateTest, BuildsTheTreeWithBoundFieldsAndReferencesIntoTheNewTree) {
  const Ref<SceneObject> tips = engine.Instantiate("UITips");
  ASSERT_TRUE(tips);
  // A reference that fails to resolve does not stop the instantiation, so a valid result alone
  // would not show that all of them were found.
  EXPECT_EQ(engine.Logs().Count(LogLevel::Error), 0);
  EXPECT_FALSE(engine.Logs().ContainsSubstring(LogLevel::Warning, "Prefab"));
  // The suffix goes on the root alone. Children keep the names from the data, which the Find calls
  // below depend on.
  EXPECT_EQ(tips->Name(), "UITips(Clone)");
  EXPECT_TRUE(tips->IsUi());
  EXPECT_EQ(tips->Layer(), engine::Layers::FromName("UI"));
  ASSERT_EQ(tips->GetTransform().ChildCount(), 2);

  // Children come in the order of the data: Root first, the nested prefab second.
  Transform& root = tips->GetTransform().GetChild(0);
  EXPECT_EQ(root.LocalPosition(), engine::Vector3(1, 2, 3));
  const Ref<Transform> labelT = tips->GetTransform().Find("Root/Label");
  ASSERT_TRUE(labelT);
  // Label has no rect in the data, so it gets a plain transform even though its parent is a UI
  // object.
  EXPECT_FALSE(labelT->GetSceneObject().IsUi());
  EXPECT_EQ(labelT->GetSceneObject().Layer(), 8);
  EXPECT_EQ(labelT->LocalScale(), engine::Vector3(2, 2, 2));
  EXPECT_NEAR(labelT->LocalEulerAngles().y, 90.f, 1e-3f);

  // GetTransform returns the base type, and the cast shows that a rect in the data really produced
  // the derived transform.
  const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&tips->GetTransform());
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->AnchorMax(), engine::Vector2(1, 1));
  EXPECT_EQ(rect->SizeDelta(), engine::Vector2(100, 100));  // not given: constructor value
  const auto* rootRect = dynamic_cast<const engine::ui::RectTransform*>(&root);
  ASSERT_TRUE(rootRect);
  EXPECT_EQ(rootRect->SizeDelta(), engine::Vector2(600, 120));

  const Label& label = *labelT->GetComponent<Label>();
  EXPECT_EQ(label.fontSize, 36);
  EXPECT_EQ(label.text, "\xE6\x8F\x90\xE7\xA4\xBA");
  EXPECT_FLOAT_EQ(label.color.r, 1.f);
  // The last two digits of #FF000080 are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(label.color.a, 128.f / 255.f, 1e-6f);
  EXPECT_EQ(label.offset, engine::Vector3(1.5f, 0, -2));
  EXPECT_EQ(label.mode, Mode::Camera);
  EXPECT_EQ(label.counts, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(label.flag);
  EXPECT_EQ(label.padding.left, 4);
  EXPECT_EQ(label.padding.scale, 2.f);  // not given: constructor value
  EXPECT_EQ(label.padding.tags, (std::vector<std::string>{"a", "b"}));

  const Panel& panel = *tips->GetComponent<Panel>();
  // The field decides what a path yields. Root gives rectRoot a transform, while the one path
  // Root/Label gives tipText the label component and item the object that carries it.
  EXPECT_EQ(panel.rectRoot.Get(), &root);
  EXPECT_EQ(panel.tipText.Get(), &label);
  EXPECT_EQ(panel.item.Get(), &labelT->GetSceneObject());
  // Here the path itself names the component type, after the colon.
  EXPECT_EQ(panel.anyLabel.Get(), &label);
  const Ref<Transform> closeText = tips->GetTransform().Find("Close/Text");
  ASSERT_TRUE(closeText);
  ASSERT_EQ(panel.labels.size(), 2u);
  EXPECT_EQ(panel.labels[0].Get(), &label);
  // The list mixes a label of this prefab with one from inside the nested prefab, so the nested
  // tree has to exist before the outer references are resolved.
  EXPECT_EQ(panel.labels[1].Get(), closeText->GetComponent<Label>().Get());
  EXPECT_EQ(panel.clip, engine.Assets().Load<engine::AudioClip>("click"));
  EXPECT_EQ(panel.clicks, 2);

  // Wakes ran once, after every field of the tree was bound.
  EXPECT_EQ(panel.wakes, 1);
  // The label sits two levels below the panel, so seeing 36 at wake time means that binding had
  // already reached the deepest object.
  EXPECT_EQ(panel.fontSizeAtWake, 36);
  EXPECT_TRUE(panel.itemSetAtWake);
}

TEST_F(PrefabInstantiateTest, NestedPrefabResolvesItsOwnReferencesAndTakesTheOverrides) {
  const Ref<SceneObject> tips = engine.Instantiate("UITips");
  ASSERT_TRUE(tips);
  const Ref<Transform> close = tips->GetTransform().Find("Close");
  ASSERT_TRUE(close);
  SceneObject& button = close->GetSceneObject();
  EXPECT_TRUE(button.ActiveSelf());  // the nested prefab's inactive root, overridden
  // The nesting node also supplies the position; CloseButton itself gives none.
  EXPECT_EQ(close->LocalPosition(), engine::Vector3(0, -5, 0));
  const Panel& inner = *button.GetComponent<Panel>();
  EXPECT_EQ(inner.item.Get(), &button);  // "" is the nested prefab's own root
  EXPECT_EQ(inner.tipText->text, "X");
  // Inside the nested prefab the path is Text, counted from its own root, although from the root
  // of UITips the same label is Close/Text.
  EXPECT_EQ(inner.tipText.Get(), close->Find("Text")->GetComponent<Label>().Get());
  // The override made the nested root active, and so it woke. With its own flag it would have
  // stayed at 0, like the standalone copy below.
  EXPECT_EQ(inner.wakes, 1);

  // Standing alone, the nested prefab keeps its own inactive flag: nothing wakes yet.
  const Ref<SceneObject> alone = engine.Instantiate("CloseButton");
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->Name(), "CloseButton(Clone)");
  EXPECT_FALSE(alone->ActiveSelf());
  EXPECT_EQ(alone->GetComponent<Panel>()->wakes, 0);
  // The wake is put off and not lost: the first activation brings it.
  alone->SetActive(true);
  EXPECT_EQ(alone->GetComponent<Panel>()->wakes, 1);
}

TEST_F(PrefabInstantiateTest, EachInstanceReferencesItsOwnObjects) {
  const Ref<SceneObject> a = engine.Instantiate("UITips");
  const Ref<SceneObject> b = engine.Instantiate("UITips");
  ASSERT_TRUE(a && b);
  const Panel& pa = *a->GetComponent<Panel>();
  const Panel& pb = *b->GetComponent<Panel>();
  // Paths are resolved anew for each instance, so two instances of one prefab must not share a
  // label.
  EXPECT_NE(pa.tipText, pb.tipText);
  EXPECT_EQ(pb.tipText.Get(), b->GetTransform().Find("Root/Label")->GetComponent<Label>().Get());

  // A live clone of an instance remaps the bound references onto itself.
  const Ref<SceneObject> c = engine::Instantiate(*a);
  ASSERT_TRUE(c);
  // A reference left on the label of a would also be set, so the target is compared with c's own
  // label.
  EXPECT_EQ(c->GetComponent<Panel>()->tipText.Get(), c->GetTransform().Find("Root/Label")->GetComponent<Label>().Get());
}

TEST_F(PrefabInstantiateTest, AuthoredListenersCallTheMethodsOfTheInstance) {
  const Ref<SceneObject> tips = engine.Instantiate("UITips");
  Panel& panel = *tips->GetComponent<Panel>();
  int byCode = 0;
  // Records clicks at the moment it runs. The prefab sets 2 and OnClickContinue raises it to 3, so
  // reading 3 here means that the authored listener had already run. The callable refers to locals
  // of this test and must not be invoked after it ends.
  panel.onClick.Add(engine::Delegate<void()>::FromCallable([&] { byCode = panel.clicks; }));
  panel.onClick.Invoke();
  EXPECT_EQ(panel.clicks, 3);
  // Note is the second authored listener, and its argument comes from the data.
  EXPECT_EQ(panel.lastArgument, "hi");
  EXPECT_EQ(byCode, 3);  // authored listeners run first
}

TEST_F(PrefabInstantiateTest, PlacementUnderAParent) {
  const Ref<SceneObject> holder = engine.Create("Holder");
  holder->GetTransform().SetPosition({10, 0, 0});
  ASSERT_TRUE(engine.Assets().AddPrefab("Marker", R"({"format": 1, "root": {"name": "M",
      "transform": {"localPosition": [1, 0, 0]}}})"));
  const Ref<engine::Prefab> marker = engine.Assets().Load<engine::Prefab>("Marker");
  const struct {
    // The holder stands at x = 10 and the prefab gives a local x of 1. Without keepWorld that is
    // taken relative to the holder, 10 + 1 = 11; with it the 1 is kept as the world position.
    bool keepWorld;
    float worldX;
  } cases[] = {{false, 11}, {true, 1}};
  for (const auto& c : cases) {
    const Ref<SceneObject> m = engine::Instantiate(*marker, Ref<Transform>(&holder->GetTransform()), c.keepWorld);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetTransform().Parent().Get(), &holder->GetTransform());
    EXPECT_FLOAT_EQ(m->GetTransform().Position().x, c.worldX) << c.keepWorld;
  }
}

// One faulty fields object together with the log entry it must cause. The members point at string
// literals, which live as long as the program.
struct BindCase {
  const char* name;
  const char* fields;      // TestLabel fields
  LogLevel level;
  const char* message;     // the logged text
};
// Without this the test framework would print a case as raw bytes.
void PrintTo(const BindCase& c, std::ostream* os) { *os << c.name; }

// TEST_P needs a fixture with a parameter, so this adds one to the engine, types and prefabs of
// the base fixture.
class PrefabFieldErrors : public PrefabInstantiateTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(PrefabFieldErrors, AreLoggedAndLeaveTheConstructorValue) {
  // The fragment becomes the value of fields; the tail then closes the component, the component
  // list, the root and the document, in that order.
  const std::string text = std::string(R"({"format": 1, "root": {"name": "A", "components": [{"type": "TestLabel", "fields": )") +
                           GetParam().fields + "}]}}";
  ASSERT_TRUE(engine.Assets().AddPrefab("A", text));
  const Ref<SceneObject> a = engine.Instantiate("A");
  ASSERT_TRUE(a);  // a bad field never stops the instantiation
  const Label& label = *a->GetComponent<Label>();
  // Expected values come from a label built the ordinary way, so the test does not have to follow
  // when a default changes.
  const Label fresh;
  // These fields are compared whichever one the case spoils, so a bad value must not disturb its
  // neighbours either.
  EXPECT_EQ(label.fontSize, fresh.fontSize);
  EXPECT_EQ(label.text, fresh.text);
  EXPECT_EQ(label.counts, fresh.counts);
  EXPECT_EQ(label.mode, fresh.mode);
  EXPECT_EQ(label.small, fresh.small);
  EXPECT_EQ(label.padding.left, fresh.padding.left);
  EXPECT_TRUE(engine.Logs().Contains(GetParam().level, GetParam().message)) << engine.Logs().Entries().back().text;
}

// A message gives the prefab address, the object, with (root) for the top one, then the component
// and field path, and last the reason. List items and struct members extend the field path, as in
// counts[1] and padding.left. Unknown names are warnings, unusable values are errors. For small,
// 256 is the first value too high. In the list case the 1 is good, yet the field keeps its old
// list and does not take a part. The lambda makes test names, which must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, PrefabFieldErrors,
    ::testing::Values(
        BindCase{"UnknownField", R"({"fontSiz": 3})", LogLevel::Warning,
                 "Prefab 'A': (root) TestLabel.fontSiz: unknown field of TestLabel"},
        BindCase{"TextForInt", R"({"fontSize": "36"})", LogLevel::Error,
                 "Prefab 'A': (root) TestLabel.fontSize: expected an integer from -2147483648 to 2147483647, got \"36\""},
        BindCase{"FractionForInt", R"({"fontSize": 3.5})", LogLevel::Error,
                 "Prefab 'A': (root) TestLabel.fontSize: expected an integer from -2147483648 to 2147483647, got 3.5"},
        BindCase{"IntOutOfRange", R"({"small": 256})", LogLevel::Error,
                 "Prefab 'A': (root) TestLabel.small: expected an integer from 0 to 255, got 256"},
        BindCase{"NumberForText", R"({"text": 5})", LogLevel::Error, "Prefab 'A': (root) TestLabel.text: expected a text, got 5"},
        BindCase{"UnknownEnumName", R"({"mode": "World"})", LogLevel::Error,
                 "Prefab 'A': (root) TestLabel.mode: expected a value name of TestMode, got \"World\""},
        BindCase{"UndeclaredEnumValue", R"({"mode": 1})", LogLevel::Error,
                 "Prefab 'A': (root) TestLabel.mode: expected a declared value of TestMode, got 1"},
        BindCase{"BadListItemKeepsTheWholeList", R"({"counts": [1, "x"]})", LogLevel::Error,
                 "Prefab 'A': (root) TestLabel.counts[1]: expected an integer from -2147483648 to 2147483647, got \"x\""},
        BindCase{"BadStructMember", R"({"padding": {"left": true}})", LogLevel::Error,
                 "Prefab 'A': (root) TestLabel.padding.left: expected an integer from -2147483648 to 2147483647, got true"},
        BindCase{"UnknownStructMember", R"({"padding": {"right": 1}})", LogLevel::Warning,
                 "Prefab 'A': (root) TestLabel.padding.right: unknown field of TestPadding"},
        BindCase{"ShortVector", R"({"offset": [1, 2]})", LogLevel::Error,
                 "Prefab 'A': (root) TestLabel.offset: expected a list of 3 numbers, got [1,2]"},
        BindCase{"BadColour", R"({"color": "red"})", LogLevel::Error,
                 "Prefab 'A': (root) TestLabel.color: expected \"#RRGGBB[AA]\" or a list of 3 or 4 numbers, got \"red\""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrefabInstantiateTest, UnresolvedReferencesAreLoggedAndLeaveTheFieldUnset) {
  // Five references that fail in different ways: Nope is no object, Child exists but has neither
  // of the two components asked for, missing is no asset, and R is an asset, this very prefab, but
  // of the wrong type for the field.
  ASSERT_TRUE(engine.Assets().AddPrefab("R", R"({"format": 1, "root": {"name": "R",
      "components": [{"type": "TestPanel", "fields": {"tipText": {"ref": "Nope"}, "rectRoot": {"ref": "Child:TestLabel"},
                      "item": {"ref": "Child:TestPanel"}, "clip": {"asset": "missing"}, "anyLabel": {"asset": "R"}}}],
      "children": [{"name": "Child"}]}})"));
  const Ref<SceneObject> r = engine.Instantiate("R");
  ASSERT_TRUE(r);
  const Panel& p = *r->GetComponent<Panel>();
  EXPECT_FALSE(p.tipText.IsSet());
  // Child does have a transform, which would suit the field, but the path asks for a TestLabel and
  // that request is honoured.
  EXPECT_FALSE(p.rectRoot.IsSet());
  EXPECT_FALSE(p.item.IsSet());
  EXPECT_FALSE(p.clip.IsSet());
  for (const char* e : {"Prefab 'R': (root) TestPanel.tipText: no object 'Nope' in the prefab",
                        "Prefab 'R': (root) TestPanel.rectRoot: 'Child' has no component TestLabel",
                        "Prefab 'R': (root) TestPanel.item: 'Child' has no component TestPanel",
                        "Prefab 'R': (root) TestPanel.clip: no asset 'missing'"})
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, e)) << e;
  // The end of the message, which names the wanted type, is left open here.
  EXPECT_TRUE(engine.Logs().ContainsSubstring(LogLevel::Error, "Prefab 'R': (root) TestPanel.anyLabel: asset 'R' is not a "));
}

TEST_F(PrefabInstantiateTest, UnregisteredComponentTypeIsLoggedAndSkipped) {
  // The unregistered type stands first in the list, so the label after it shows that the rest of
  // the object is still built.
  ASSERT_TRUE(engine.Assets().AddPrefab("U", R"({"format": 1, "root": {"name": "U", "children": [{"name": "C",
      "components": [{"type": "Nowhere"}, {"type": "TestLabel", "fields": {"fontSize": 9}}]}]}})"));
  const Ref<SceneObject> u = engine.Instantiate("U");
  ASSERT_TRUE(u);
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "Prefab 'U': C: component type 'Nowhere' is not registered and is left out"));
  const Ref<Transform> c = u->GetTransform().Find("C");
  EXPECT_EQ(c->GetSceneObject().ComponentCount(), 2u);  // the transform and the label
  EXPECT_EQ(c->GetComponent<Label>()->fontSize, 9);
}

TEST_F(PrefabInstantiateTest, MissingOrSelfNestingPrefabBuildsNothing) {
  // Adding succeeds although Loop2 does not exist yet. Nesting is followed at instantiation, and
  // that is where the loop is found.
  ASSERT_TRUE(engine.Assets().AddPrefab("Loop1", R"({"format": 1, "root": {"name": "L1", "children": [{"prefab": "Loop2"}]}})"));
  ASSERT_TRUE(engine.Assets().AddPrefab("Loop2", R"({"format": 1, "root": {"name": "L2", "children": [{"prefab": "Loop1"}]}})"));
  ASSERT_TRUE(engine.Assets().AddPrefab("Hole", R"({"format": 1, "root": {"name": "H", "children": [{"prefab": "Gone"}]}})"));
  // Counted before the failing calls and compared after them: a fault in a nested prefab must not
  // leave the outer root or other half-built objects in the world.
  const std::size_t before = engine.GetEngine().GetWorld().ObjectCount();
  const struct {
    const char* address;
    // For a loop the text lists the addresses in nesting order up to the one that repeats.
    const char* error;
  } cases[] = {{"Loop1", "Prefab 'Loop1': prefab 'Loop1' nests itself: Loop1 -> Loop2 -> Loop1"},
               {"Hole", "Prefab 'Hole': nested prefab 'Gone' is missing"},
               {"Nothing", "No prefab 'Nothing'"}};
  for (const auto& c : cases) {
    EXPECT_FALSE(engine.Instantiate(c.address)) << c.address;
    EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, c.error)) << c.address;
  }
  EXPECT_EQ(engine.GetEngine().GetWorld().ObjectCount(), before);
}

TEST_F(PrefabInstantiateTest, LayersByNameIncludingGameNamedOnes) {
  ASSERT_TRUE(engine.Assets().AddPrefab("L", R"({"format": 1, "root": {"name": "L", "layer": "Grid",
      "children": [{"name": "C", "layer": "Nowhere"}]}})"));
  const Ref<SceneObject> l = engine.Instantiate("L");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->Layer(), engine::Layers::FromName("Grid"));
  // Guards the comparison above, which would also hold if both sides had fallen back to 0, the
  // layer that an unknown name gives.
  EXPECT_GT(l->Layer(), 0);
  // An unknown layer name does not stop the build. C gets layer 0 and not the Grid layer of its
  // parent.
  EXPECT_EQ(l->GetTransform().GetChild(0).GetSceneObject().Layer(), 0);
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "Prefab 'L': C: unknown layer 'Nowhere'"));
}

TEST_F(PrefabInstantiateTest, DescriptionMadeInCodeInstantiatesLikeARead) {
  // Fills in by hand what the reader would otherwise produce from text. No asset address is
  // involved, and the component fields are still JSON values that are bound at instantiation.
  engine::PrefabDescription d;
  d.name = "Code";
  d.root.name = "Top";
  engine::PrefabNode child;
  child.name = "Child";
  child.components.push_back({0, "TestLabel", engine::json::Parse(R"({"fontSize": 5})")});
  // Stores a copy, so the child must be complete, components included, before this line.
  d.root.children.push_back(child);
  d.root.components.push_back({0, "TestPanel", engine::json::Parse(R"({"tipText": {"ref": "Child"}})")});
  // The description moves into the prefab, so d must not be read after this.
  const engine::Prefab prefab(std::move(d));
  for (int round = 0; round < 2; ++round) {  // the second round reuses what the first learnt
    const Ref<SceneObject> top = engine::Instantiate(prefab);
    ASSERT_TRUE(top);
    const Panel& panel = *top->GetComponent<Panel>();
    ASSERT_TRUE(panel.tipText);
    EXPECT_EQ(panel.tipText->fontSize, 5);
    // Matters most in the second round: whatever is reused from the first, the reference must
    // point into the new tree and not the old one.
    EXPECT_EQ(&panel.tipText->GetSceneObject(), &top->GetTransform().GetChild(0).GetSceneObject());
  }
}

TEST_F(PrefabInstantiateTest, MalformedPrefabIsRefusedWhenAdded) {
  EXPECT_FALSE(engine.Assets().AddPrefab("Bad", R"({"format": 1, "root": {"children": []}})"));
  EXPECT_TRUE(engine.Logs().Contains(LogLevel::Error, "Prefab 'Bad' is malformed: root: a node needs a \"name\""));
  // A refused prefab leaves nothing behind under its address.
  EXPECT_FALSE(engine.Assets().Load<engine::Prefab>("Bad"));
  EXPECT_FALSE(engine.Assets().AddPrefab("UITips", kCloseButton));  // address taken
  // The refused text has the root name CloseButton, so UITips here means that the first prefab was
  // not replaced.
  EXPECT_EQ(engine.Assets().Load<engine::Prefab>("UITips")->Description().root.name, "UITips");
}

}  // namespace
}  // namespace assettest
