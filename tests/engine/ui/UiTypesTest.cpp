// UI types in the type registry: components made by name with their serialized fields, enums by
// name, and clones of UI trees that keep and remap those fields.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/ui/UiFixture.h"

namespace enginetest {
namespace {

// Checks that UI components can be found by type name, that their fields and enum values are known
// by name, and that cloning a UI tree relies on this correctly. The first test only reads the
// registry. The clone test registers this small behaviour as well, builds a dialog whose button
// and slider refer to objects inside it, and clones it. It then taps the clone to prove that the
// stored call reaches the cloned behaviour: the separate click counters of template and clone show
// which one was called.
class ClickTarget : public engine::Behaviour {
 public:
  int clicks = 0;
  void OnClickContinue() { ++clicks; }
};

// The field is registered on the type or one of its registered bases.
bool HasField(const engine::TypeInfo& info, const std::string& name) {
  const engine::TypeRegistry& r = engine::TypeRegistry::Instance();
  // Walks from the type itself up through its bases until BaseOf returns null, so a field declared
  // on a shared base counts for each type derived from it.
  for (const engine::TypeInfo* at = &info; at; at = r.BaseOf(*at)) {
    for (const engine::FieldInfo& f : at->fields)
      if (f.name == name) return true;
  }
  return false;
}

TEST(UiTypes, ComponentsAreMadeByNameWithTheirFields) {
  const engine::TypeRegistry& r = engine::TypeRegistry::Instance();
  struct Expect {
    const char* type;
    const char* field;
    bool creatable;
  };
  // The third value tells whether the registry can make the type by name. The last three rows are
  // registered, and so have fields, but offer no way to create them.
  for (const Expect& e : {Expect{"Canvas", "renderMode", true},
                          Expect{"CanvasScaler", "referenceResolution", true},
                          Expect{"CanvasGroup", "blocksRaycasts", true},
                          Expect{"Image", "sprite", true},
                          Expect{"Image", "raycastTarget", true},
                          Expect{"RawImage", "uvRect", true},
                          Expect{"Text", "fontSize", true},
                          Expect{"Button", "onClick", true},
                          Expect{"Button", "interactable", true},
                          Expect{"Slider", "value", true},
                          Expect{"ScrollRect", "content", true},
                          Expect{"RectMask", "", true},
                          Expect{"GridLayoutGroup", "cellSize", true},
                          Expect{"GridLayoutGroup", "padding", true},
                          Expect{"HorizontalLayoutGroup", "spacing", true},
                          Expect{"VerticalLayoutGroup", "childAlignment", true},
                          Expect{"LayoutElement", "preferredWidth", true},
                          Expect{"ContentSizeFitter", "verticalFit", true},
                          Expect{"EventSystem", "pixelDragThreshold", true},
                          Expect{"RectTransform", "anchorMin", false},
                          Expect{"Graphic", "color", false},
                          Expect{"LayoutGroup", "padding", false}}) {
    const engine::TypeInfo* info = r.Find(e.type);
    // Stops the test at a missing type, since info is dereferenced next.
    ASSERT_NE(info, nullptr) << e.type;
    EXPECT_EQ(static_cast<bool>(info->create), e.creatable) << e.type;
    // A row with a blank field name checks only that the type is known and whether it can be
    // created.
    if (*e.field) {
      EXPECT_TRUE(HasField(*info, e.field)) << e.type << "." << e.field;
    }
  }
  // Enum lookup is checked both ways, from name to value and from value to name.
  EXPECT_EQ(r.EnumValue<ui::RenderMode>("Camera"), ui::RenderMode::Camera);
  EXPECT_EQ(r.EnumValue<ui::TextAnchor>("MiddleCenter"), ui::TextAnchor::MiddleCenter);
  EXPECT_EQ(r.EnumName(ui::GridLayoutGroup::Constraint::FixedColumnCount), "FixedColumnCount");
}

class UiCloneTest : public UiTest {
 protected:
  // Registration comes before any test body, so the type and its method name are known when the
  // dialog is built and cloned. The name given to Method must match the one passed to
  // AddPersistent.
  UiCloneTest() {
    engine::TypeRegistry::Instance().Component<ClickTarget>(
        "UiTestClickTarget", [](engine::TypeBuilder<ClickTarget>& t) {
          t.Base<engine::Behaviour>();
          t.Method("OnClickContinue", &ClickTarget::OnClickContinue);
        });
  }
};

TEST_F(UiCloneTest, ClonedDialogKeepsItsFieldsAndRemapsReferencesIntoItself) {
  engine::Texture atlas(8, 8);
  engine::Sprite sprite(Ref<engine::Texture>(&atlas), engine::Rect(0, 0, 8, 8));

  ui::RectTransform& root = MakeRect("Dialog");
  auto& dialogCanvas = root.GetSceneObject().AddComponent<ui::Canvas>();
  dialogCanvas.sortingOrder = 7;
  root.GetSceneObject().AddComponent<ui::CanvasScaler>().match = 1;
  ClickTarget& target = root.GetSceneObject().AddComponent<ClickTarget>();
  ui::RectTransform& buttonRect = MakeBox("Continue", root, {100, 100}, {200, 80});
  auto& image = buttonRect.GetSceneObject().AddComponent<ui::Image>();
  image.sprite = Ref<engine::Sprite>(&sprite);
  auto& button = buttonRect.GetSceneObject().AddComponent<ui::Button>();
  // The call is kept as a target and a method name, which is what lets the clone point it at its
  // own copy of the target; a captured lambda could not be redirected like that.
  button.onClick.AddPersistent(Ref<engine::Object>(&target), "OnClickContinue");
  ui::RectTransform& sliderRect = MakeBox("Volume", root, {100, 300}, {200, 20});
  auto& slider = sliderRect.GetSceneObject().AddComponent<ui::Slider>();
  ui::RectTransform& handle = MakeRect("Handle", &sliderRect);
  slider.handleRect = Ref<ui::RectTransform>(&handle);
  slider.SetValueWithoutNotify(0.75f);
  // The clone lies exactly over the template, so the template is switched off to leave the clone
  // as the one dialog that can take the tap. The copy is then activated explicitly.
  root.GetSceneObject().SetActive(false);

  Ref<SceneObject> clone = engine::Instantiate(root.GetSceneObject());
  clone->SetActive(true);
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->GetComponent<ui::Canvas>()->sortingOrder, 7);
  EXPECT_EQ(clone->GetComponent<ui::CanvasScaler>()->match, 1.0f);
  Ref<engine::Transform> cloneButton = clone->GetTransform().Find("Continue");
  ASSERT_TRUE(cloneButton);
  // Find returns a plain Transform, and the cast also proves that the clone kept the rectangle
  // kind.
  auto* cloneButtonRect = dynamic_cast<ui::RectTransform*>(cloneButton.Get());
  ASSERT_NE(cloneButtonRect, nullptr);
  ExpectVec(cloneButtonRect->AnchoredPosition(), {100, 100});
  ExpectVec(cloneButtonRect->Size(), {200, 80});
  EXPECT_EQ(cloneButton->GetComponent<ui::Image>()->sprite.Get(), &sprite);  // an asset stays shared
  Ref<ui::Slider> cloneSlider = clone->GetTransform().Find("Volume")->GetComponent<ui::Slider>();
  EXPECT_FLOAT_EQ(cloneSlider->Value(), 0.75f);
  // Found by path inside the clone, so a reference still pointing at the template's handle would
  // fail here.
  EXPECT_EQ(cloneSlider->handleRect.Get(), clone->GetTransform().Find("Volume/Handle").Get());

  // A tap on the clone's button calls the clone's own target, not the template's.
  pointers.Down(0, {150, 130});
  // Down and Up before a single step put press and release into the same sample, a tap within one
  // frame. The point lies inside the button, which spans x 100 to 300 and y 100 to 180.
  pointers.Up(0);
  engine.Step();
  EXPECT_EQ(clone->GetComponent<ClickTarget>()->clicks, 1);
  EXPECT_EQ(target.clicks, 0);
}

}  // namespace
}  // namespace enginetest
