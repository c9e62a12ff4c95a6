/*
 * Describes the seven camera demo components to the engine's type registry, each under a string
 * name with its base type, its public fields and the methods that can be reached by name. The
 * strings are separate from the C++ identifiers: renaming a member leaves its registered name as
 * it was, while changing a string breaks whatever refers to it.
 */
#include "game/presentation/camera/demo/CameraDemoTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/TapSelectable.h"
#include "game/presentation/camera/demo/DemoMenu.h"
#include "game/presentation/camera/demo/FPSFixer.h"
#include "game/presentation/camera/demo/FocusOnClick.h"
#include "game/presentation/camera/demo/HelpPopup.h"
#include "game/presentation/camera/demo/OnClickMoveToPosition.h"
#include "game/presentation/camera/demo/OnClickSetResetValues.h"
#include "game/presentation/camera/demo/TestChangeGroundHeight.h"

void RegisterCameraDemoTypes(engine::TypeRegistry& registry) {
  using engine::TypeBuilder;
  registry.Component<DemoMenu>("DemoMenu", [](TypeBuilder<DemoMenu>& t) {
    t.Base<engine::Behaviour>();
    // Start overwrites index and total from the scene list, so values set for them beforehand do
    // not last.
    t.Field("index", &DemoMenu::index);
    t.Field("total", &DemoMenu::total);
    t.Field("nextBtn", &DemoMenu::nextBtn);
    t.Field("prevBtn", &DemoMenu::prevBtn);
    t.Method("OnClickNext", &DemoMenu::OnClickNext);
    t.Method("OnClickPrev", &DemoMenu::OnClickPrev);
  });
  registry.Component<FPSFixer>("FPSFixer", [](TypeBuilder<FPSFixer>& t) { t.Base<engine::Behaviour>(); });
  registry.Component<FocusOnClick>("FocusOnClick", [](TypeBuilder<FocusOnClick>& t) {
    // The base named here matches the C++ base class, which for this component is the tap handler
    // and not Behaviour directly.
    t.Base<engine::input::TapSelectable>();
    t.Field("follow", &FocusOnClick::follow);
    t.Field("focusOnFollow", &FocusOnClick::focusOnFollow);
  });
  registry.Component<HelpPopup>("HelpPopup", [](TypeBuilder<HelpPopup>& t) {
    t.Base<engine::Behaviour>();
    t.Field("popup", &HelpPopup::popup);
    t.Field("closeBtn", &HelpPopup::closeBtn);
    // Start calls Show(false), so a true stored here does not open the panel.
    t.Field("shown", &HelpPopup::shown);
    t.Method("OnClickClose", &HelpPopup::OnClickClose);
  });
  registry.Component<OnClickMoveToPosition>("OnClickMoveToPosition", [](TypeBuilder<OnClickMoveToPosition>& t) {
    t.Base<engine::Behaviour>();
    t.Field("btn", &OnClickMoveToPosition::btn);
    // Start searches the scene for all three cameras and replaces what these fields held.
    t.Field("camMode1", &OnClickMoveToPosition::camMode1);
    t.Field("camMode2", &OnClickMoveToPosition::camMode2);
    t.Field("camMode3", &OnClickMoveToPosition::camMode3);
    // Start leaves this one alone: a nonzero value set beforehand makes Update move the camera
    // before the first click.
    t.Field("randomPosition", &OnClickMoveToPosition::randomPosition);
    t.Field("randomDistance", &OnClickMoveToPosition::randomDistance);
    t.Method("OnClickSetInitValues", &OnClickMoveToPosition::OnClickSetInitValues);
  });
  registry.Component<OnClickSetResetValues>("OnClickSetResetValues", [](TypeBuilder<OnClickSetResetValues>& t) {
    t.Base<engine::Behaviour>();
    t.Field("btn", &OnClickSetResetValues::btn);
    t.Method("OnClickSetInitValues", &OnClickSetResetValues::OnClickSetInitValues);
  });
  registry.Component<TestChangeGroundHeight>("TestChangeGroundHeight", [](TypeBuilder<TestChangeGroundHeight>& t) {
    t.Base<engine::Behaviour>();
    t.Field("cb", &TestChangeGroundHeight::cb);
    t.Field("transparentGrid", &TestChangeGroundHeight::transparentGrid);
    t.Field("level1Btn", &TestChangeGroundHeight::level1Btn);
    t.Field("level2Btn", &TestChangeGroundHeight::level2Btn);
    t.Field("level3Btn", &TestChangeGroundHeight::level3Btn);
    // Both heights are replaced in Start by the camera's own ground height once a touch camera is
    // found.
    t.Field("targetGroundHeight", &TestChangeGroundHeight::targetGroundHeight);
    t.Field("groundHeight", &TestChangeGroundHeight::groundHeight);
    // Sets the target from a whole number; the level buttons do not pass through it but write the
    // target themselves.
    t.Method("ChangeLevel", &TestChangeGroundHeight::ChangeLevel);
  });
}
