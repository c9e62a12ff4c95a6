/*
 * Fills a TypeRegistry with the UI types in one call: enums first, then the RectOffset struct,
 * then the components. Each enum pairs a text name with its value, and each component passes a
 * function that describes it to a TypeBuilder. Registered names are plain strings, separate from
 * the C++ identifiers, so renaming a C++ type leaves its registered name as it was. RectTransform
 * stays registered but has its create function cleared, because it comes into being with its
 * object.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

// A new UI component or enum needs its own entry here; nothing in this function finds types by
// itself.
void RegisterUiTypes(TypeRegistry& r) {
  // Each name is tied to its enumerator explicitly, so reordering the enumerators in their header
  // cannot shift the names.
  r.Enum<RenderMode>("RenderMode",
                     {{"Overlay", RenderMode::Overlay}, {"Camera", RenderMode::Camera}, {"World", RenderMode::World}});
  // Names give the vertical part first, then the horizontal one: LowerRight is the bottom row,
  // right column.
  r.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                    {"UpperCenter", TextAnchor::UpperCenter},
                                    {"UpperRight", TextAnchor::UpperRight},
                                    {"MiddleLeft", TextAnchor::MiddleLeft},
                                    {"MiddleCenter", TextAnchor::MiddleCenter},
                                    {"MiddleRight", TextAnchor::MiddleRight},
                                    {"LowerLeft", TextAnchor::LowerLeft},
                                    {"LowerCenter", TextAnchor::LowerCenter},
                                    {"LowerRight", TextAnchor::LowerRight}});
  // "Overflow" is also a name in VerticalWrapMode below; each list belongs to its own enum, so the
  // two do not mix.
  r.Enum<HorizontalWrapMode>("HorizontalWrapMode",
                             {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  // With Truncate only lines that fit entirely are kept: at font size 20 and line spacing 1 a line
  // takes 24, so a box 60 high keeps two (48) and drops the third (72).
  r.Enum<VerticalWrapMode>("VerticalWrapMode",
                           {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  // Bold and italic together is a value of its own here, not a combination of two flags.
  r.Enum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                  {"Bold", FontStyle::Bold},
                                  {"Italic", FontStyle::Italic},
                                  {"BoldAndItalic", FontStyle::BoldAndItalic}});
  // Enums nested in a class get a longer registered name, since Type alone would not tell whose it
  // is; the same goes for the fill method, slider and grid enums below.
  r.Enum<Image::Type>("ImageType", {{"Simple", Image::Type::Simple},
                                    {"Sliced", Image::Type::Sliced},
                                    {"Tiled", Image::Type::Tiled},
                                    {"Filled", Image::Type::Filled}});
  r.Enum<Image::FillMethod>("ImageFillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                {"Vertical", Image::FillMethod::Vertical},
                                                {"Radial90", Image::FillMethod::Radial90},
                                                {"Radial180", Image::FillMethod::Radial180},
                                                {"Radial360", Image::FillMethod::Radial360}});
  // The name states start then end, so RightToLeft and LeftToRight are separate values rather than
  // one axis with a flag.
  r.Enum<Slider::Direction>("SliderDirection", {{"LeftToRight", Slider::Direction::LeftToRight},
                                                {"RightToLeft", Slider::Direction::RightToLeft},
                                                {"BottomToTop", Slider::Direction::BottomToTop},
                                                {"TopToBottom", Slider::Direction::TopToBottom}});
  // Four corners only, unlike the nine positions of TextAnchor, though the corner names are the
  // same strings.
  r.Enum<GridLayoutGroup::Corner>("GridCorner", {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                                                 {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                                                 {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                                                 {"LowerRight", GridLayoutGroup::Corner::LowerRight}});
  r.Enum<GridLayoutGroup::Axis>(
      "GridAxis", {{"Horizontal", GridLayoutGroup::Axis::Horizontal}, {"Vertical", GridLayoutGroup::Axis::Vertical}});
  r.Enum<GridLayoutGroup::Constraint>("GridConstraint",
                                      {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                                       {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                                       {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}});
  // Registered as plain "FitMode", without the owner's name that the other nested enums carry;
  // another FitMode would need a different string.
  r.Enum<ContentSizeFitter::FitMode>("FitMode", {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                                 {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                                 {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
  // A plain value rather than a component: its four fields are described right here through member
  // pointers.
  r.Struct<RectOffset>("RectOffset", [](TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left);
    t.Field("right", &RectOffset::right);
    t.Field("top", &RectOffset::top);
    t.Field("bottom", &RectOffset::bottom);
  });

  // Made with the object (SceneObject::Create with ui), never added.
  if (TypeInfo* rect = r.Component<RectTransform>("RectTransform", &RectTransform::Describe)) rect->create = nullptr;
  // The Describe functions are passed, not called, here; the fields each component exposes are
  // listed in its own class.
  r.Component<Canvas>("Canvas", &Canvas::Describe);
  r.Component<CanvasScaler>("CanvasScaler", &CanvasScaler::Describe);
  r.Component<CanvasGroup>("CanvasGroup", &CanvasGroup::Describe);
  r.Component<Graphic>("Graphic", &Graphic::Describe);
  r.Component<Image>("Image", &Image::Describe);
  r.Component<RawImage>("RawImage", &RawImage::Describe);
  r.Component<Text>("Text", &Text::Describe);
  r.Component<RichText>("RichText", &RichText::Describe);
  r.Component<Selectable>("Selectable", &Selectable::Describe);
  r.Component<Button>("Button", &Button::Describe);
  r.Component<Slider>("Slider", &Slider::Describe);
  r.Component<ScrollRect>("ScrollRect", &ScrollRect::Describe);
  r.Component<RectMask>("RectMask", &RectMask::Describe);
  r.Component<LayoutElement>("LayoutElement", &LayoutElement::Describe);
  r.Component<LayoutGroup>("LayoutGroup", &LayoutGroup::Describe);
  // Registered ahead of the horizontal and vertical groups, which both name it as their base.
  r.Component<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup",
                                               &HorizontalOrVerticalLayoutGroup::Describe);
  // This description adds no fields and only links to the base, so a field added to the shared
  // base reaches both groups through it.
  r.Component<HorizontalLayoutGroup>("HorizontalLayoutGroup", [](TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Base<HorizontalOrVerticalLayoutGroup>();
  });
  // VerticalLayoutGroup differs from its base only by the constructor argument true, so it has
  // nothing of its own to describe.
  r.Component<VerticalLayoutGroup>(
      "VerticalLayoutGroup", [](TypeBuilder<VerticalLayoutGroup>& t) { t.Base<HorizontalOrVerticalLayoutGroup>(); });
  r.Component<GridLayoutGroup>("GridLayoutGroup", &GridLayoutGroup::Describe);
  r.Component<ContentSizeFitter>("ContentSizeFitter", &ContentSizeFitter::Describe);
  r.Component<EventSystem>("EventSystem", &EventSystem::Describe);
}

}  // namespace engine::ui
