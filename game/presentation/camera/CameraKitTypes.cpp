/*
 * Tells the engine's type registry about the camera components and their enums: a name for each
 * type, its base, and the fields and methods that can be reached by name. Each Describe function
 * fills in one component, and RegisterCameraKitTypes passes these functions to the registry along
 * with the enum tables. A description lists just the members its own class adds and reaches the
 * inherited ones through Base. The names are plain strings, so the compiler checks the member
 * pointers but not the text beside them.
 */
#include "game/presentation/camera/CameraKitTypes.h"

#include "game/presentation/camera/ActionButton.h"
#include "game/presentation/camera/CameraBase.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "game/presentation/camera/CameraController.h"
#include "game/presentation/camera/CameraEvents.h"
#include "game/presentation/camera/CameraFree.h"
#include "game/presentation/camera/CameraIsometricOrtho.h"
#include "game/presentation/camera/CameraModeSwitcher.h"
#include "game/presentation/camera/CameraOrthoBase.h"
#include "game/presentation/camera/CameraPerspBase.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/presentation/camera/CameraTopDownOrtho.h"
#include "game/presentation/camera/Inputs.h"
#include "game/presentation/camera/TerrainModule.h"
#include "game/presentation/camera/demo/CameraDemoTypes.h"

namespace {

using Camkit::Cameras::CameraBase;
using Camkit::Cameras::CameraBoundaries;
using Camkit::Cameras::CameraFree;
using Camkit::Cameras::CameraIsometricOrtho;
using Camkit::Cameras::CameraModeSwitcher;
using Camkit::Cameras::CameraOrthoBase;
using Camkit::Cameras::CameraPerspBase;
using Camkit::Cameras::CameraPerspective;
using Camkit::Cameras::CameraTopDownOrtho;
using Camkit::Cameras::TerrainModule;
using Camkit::Designer::Inputs;
using Camkit::Designer::UI::ActionButton;
using Camkit::Events::CameraEvents;

// Shared by the perspective and orthographic cameras, whose descriptions lead back here through
// Base. It mixes settings, such as focusTweenDuration, with working state that the frame step
// rewrites, such as finalPosition.
void DescribeCameraBase(engine::TypeBuilder<CameraBase>& t) {
  using C = CameraBase;
  t.Base<engine::Behaviour>();
  t.Field("defaultMode", &C::defaultMode);
  t.Field("standalone", &C::standalone);
  // CameraFree replaces this converter in CreateConverter, so a value set earlier does not last
  // there.
  t.Field("HeightScreenDepth", &C::HeightScreenDepth);
  t.Field("cam", &C::cam);
  t.Field("camBounds", &C::camBounds);
  // If this is already true before the first frame step, CameraIsometricOrtho keeps the reset
  // values it was given instead of capturing its own.
  t.Field("initDataSaved", &C::initDataSaved);
  t.Field("initOffset", &C::initOffset);
  t.Field("initRotation", &C::initRotation);
  t.Field("finalOffset", &C::finalOffset);
  t.Field("finalPosition", &C::finalPosition);
  t.Field("finalRotation", &C::finalRotation);
  // Bound to the member itself, so a value written through this entry does not pass through
  // SetFinalDistance.
  t.Field("finalDistance", &C::finalDistance);
  t.Field("lastTargetPosition", &C::lastTargetPosition);
  // In CameraFree and CameraIsometricOrtho this stops the whole frame step, including
  // ApplyToCamera.
  t.Field("disableMoves", &C::disableMoves);
  t.Field("currentPitch", &C::currentPitch);
  t.Field("currentYaw", &C::currentYaw);
  t.Field("Pitch", &C::Pitch);
  t.Field("Yaw", &C::Yaw);
  t.Field("deltaYaw", &C::deltaYaw);
  t.Field("deltaPitch", &C::deltaPitch);
  t.Field("twistRot", &C::twistRot);
  t.Field("worldPointCameraCenter", &C::worldPointCameraCenter);
  t.Field("worldPointFingersCenter", &C::worldPointFingersCenter);
  t.Field("worldPointFingersDelta", &C::worldPointFingersDelta);
  t.Field("rightClickDrag", &C::rightClickDrag);
  t.Field("middleClickDrag", &C::middleClickDrag);
  t.Field("oneFingerDrag", &C::oneFingerDrag);
  t.Field("twoFingerDrag", &C::twoFingerDrag);
  // CameraFree builds its first converter at this height and overwrites it with the height of each
  // ground hit.
  t.Field("groundHeight", &C::groundHeight);
  t.Field("lastDisableTranslation", &C::lastDisableTranslation);
  // Zeroes only the pan delta; a pinch or twist in the same gesture still takes effect.
  t.Field("disableTranslation", &C::disableTranslation);
  t.Field("isAchievedMaxDistance", &C::isAchievedMaxDistance);
  t.Field("isAchievedMinDistance", &C::isAchievedMinDistance);
  t.Field("firstUpdateDone", &C::firstUpdateDone);
  t.Field("focusTweenDuration", &C::focusTweenDuration);
  t.Field("focusEase", &C::focusEase);
  t.Field("focusDistanceMultiplier", &C::focusDistanceMultiplier);
  t.Field("focusRadiusMultiplier", &C::focusRadiusMultiplier);
  t.Field("focusLerp", &C::focusLerp);
  t.Field("followRadiusMultiplier", &C::followRadiusMultiplier);
  t.Field("followLerp", &C::followLerp);
  t.Field("targetGo", &C::targetGo);
  t.Field("enableFocusOnSceneObject", &C::enableFocusOnSceneObject);
  t.Field("enableFollowSceneObject", &C::enableFollowSceneObject);
  t.Field("isFocusingOrFollowing", &C::isFocusingOrFollowing);
  t.Field("enableTranslationInertia", &C::enableTranslationInertia);
  t.Field("translationInertiaDuration", &C::translationInertiaDuration);
  t.Field("translationInertiaMultiplier", &C::translationInertiaMultiplier);
  t.Field("translationInertiaForce", &C::translationInertiaForce);
  // The quoted spelling matches the member's, here and in rotationMaxIntertia; a rename of the
  // member leaves the string as it was.
  t.Field("translationMaxIntertia", &C::translationMaxIntertia);
  t.Field("translationVec", &C::translationVec);
  t.Field("lastOffset", &C::lastOffset);
  t.Field("enableRotationInertia", &C::enableRotationInertia);
  t.Field("rotationInertiaDuration", &C::rotationInertiaDuration);
  t.Field("rotationInertiaMultiplier", &C::rotationInertiaMultiplier);
  t.Field("rotationInertiaForce", &C::rotationInertiaForce);
  t.Field("rotationMaxIntertia", &C::rotationMaxIntertia);
  t.Field("rotationVec", &C::rotationVec);
  t.Field("lastRotation", &C::lastRotation);
  t.Field("inertiaTime", &C::inertiaTime);
  t.Field("inertiaThreshold", &C::inertiaThreshold);
}

// Adds what the perspective cameras share. CameraBase has no initDistance entry, so this class and
// CameraOrthoBase each register their own.
void DescribeCameraPerspBase(engine::TypeBuilder<CameraPerspBase>& t) {
  using C = CameraPerspBase;
  t.Base<CameraBase>();
  // CameraFree passes these limits to CalculateClampedDistance on every pan step.
  t.Field("minMaxDistance", &C::minMaxDistance);
  t.Field("initDistance", &C::initDistance);
  t.Field("fov", &C::fov);
  t.Field("followDistanceMultiplier", &C::followDistanceMultiplier);
}

void DescribeCameraPerspective(engine::TypeBuilder<CameraPerspective>& t) {
  using C = CameraPerspective;
  t.Base<CameraPerspBase>();
  t.Field("allowPitchRotation", &C::allowPitchRotation);
  t.Field("PitchSensitivity", &C::PitchSensitivity);
  t.Field("PitchClamp", &C::PitchClamp);
  t.Field("PitchMinMax", &C::PitchMinMax);
  t.Field("initialRotation", &C::initialRotation);
  t.Field("allowYawRotation", &C::allowYawRotation);
  t.Field("YawSensitivity", &C::YawSensitivity);
  t.Field("forceDisableRotation", &C::forceDisableRotation);
  // Used by CameraFree as the longest pan step in one frame, in world units.
  t.Field("maxTranslationSpeed", &C::maxTranslationSpeed);
  t.Field("translating", &C::translating);
  t.Method("ResetCamera", &C::ResetCamera);
  // The cast picks the overload without parameters; the bare address of an overloaded method would
  // not tell the template which one is meant.
  t.Method("AnimationReset", static_cast<void (C::*)()>(&C::AnimationReset));
  t.Method("ResetCameraWithAnimation", &C::ResetCameraWithAnimation);
  t.Method("StopFocus", &C::StopFocus);
  t.Method("TryPlayReboundAnimation", &C::TryPlayReboundAnimation);
}

// The type and mode entries use the two CameraBoundaries enums whose value names are registered
// below.
void DescribeCameraBoundaries(engine::TypeBuilder<CameraBoundaries>& t) {
  using C = CameraBoundaries;
  t.Base<engine::Behaviour>();
  t.Field("type", &C::type);
  t.Field("bounderiesCollider", &C::bounderiesCollider);
  t.Field("sphereCollider", &C::sphereCollider);
  t.Field("boxCollider", &C::boxCollider);
  t.Field("drawGizmos", &C::drawGizmos);
  t.Field("bounds", &C::bounds);
  t.Field("mode", &C::mode);
  t.Field("edgeElasticity", &C::edgeElasticity);
}

// The projections (matrixLerp's two ends) are runtime state, not data.
void DescribeCameraModeSwitcher(engine::TypeBuilder<CameraModeSwitcher>& t) {
  using C = CameraModeSwitcher;
  t.Base<engine::Behaviour>();
  t.Field("target", &C::target);
  t.Field("camOrtho", &C::camOrtho);
  t.Field("camPersp", &C::camPersp);
  t.Field("cam", &C::cam);
  t.Field("matrixLerp", &C::matrixLerp);
  t.Field("orthoMode", &C::orthoMode);
  t.Method("TogglePerspective", &C::TogglePerspective);
  t.Method("ResetCamera", &C::ResetCamera);
  t.Method("StopFollow", &C::StopFollow);
}

// The last raycast hit is runtime state, not data.
void DescribeCameraFree(engine::TypeBuilder<CameraFree>& t) {
  using C = CameraFree;
  // Names CameraPerspective, the direct base, so the pitch, yaw and reset entries are inherited
  // and not listed again.
  t.Base<CameraPerspective>();
  // Starting out true would let a pan begin without a ground search, until a frame without pan or
  // wheel input clears it.
  t.Field("isHitting", &C::isHitting);
  t.Field("maxDistance", &C::maxDistance);
  // While this is 0 the ground raycast has no layer to hit, so isHitting stays false and drags do
  // not pan.
  t.Field("layerMask", &C::layerMask);
  t.Field("plane", &C::plane);
  t.Field("sphere", &C::sphere);
}

// A behaviour of its own, not a camera: its isHitting, maxDistance and layerMask share their names
// with CameraFree's but are separate members, so each component needs its own values.
void DescribeTerrainModule(engine::TypeBuilder<TerrainModule>& t) {
  using C = TerrainModule;
  t.Base<engine::Behaviour>();
  t.Field("mode", &C::mode);
  t.Field("camBase", &C::camBase);
  t.Field("cam", &C::cam);
  t.Field("isHitting", &C::isHitting);
  t.Field("maxDistance", &C::maxDistance);
  t.Field("layerMask", &C::layerMask);
}

void DescribeCameraOrthoBase(engine::TypeBuilder<CameraOrthoBase>& t) {
  using C = CameraOrthoBase;
  t.Base<CameraBase>();
  t.Field("sizeMinMax", &C::sizeMinMax);
  // For CameraIsometricOrtho, Init overwrites size, initSize and initDistance from the engine
  // camera and the object's pose, so values set before it do not last. The sizeMinMax and
  // fixedDistance settings are read but not changed there.
  t.Field("size", &C::size);
  t.Field("initDistance", &C::initDistance);
  t.Field("initSize", &C::initSize);
  t.Field("fixedDistance", &C::fixedDistance);
}

// Repeats several names from CameraPerspective, such as PitchClamp, because the two classes have
// only CameraBase in common and inherit none of these from each other.
void DescribeCameraIsometricOrtho(engine::TypeBuilder<CameraIsometricOrtho>& t) {
  using C = CameraIsometricOrtho;
  t.Base<CameraOrthoBase>();
  t.Field("allowPitchRotation", &C::allowPitchRotation);
  t.Field("PitchSensitivity", &C::PitchSensitivity);
  t.Field("PitchClamp", &C::PitchClamp);
  t.Field("PitchMinMax", &C::PitchMinMax);
  t.Field("allowYawRotation", &C::allowYawRotation);
  t.Field("YawClamp", &C::YawClamp);
  t.Field("YawMinMax", &C::YawMinMax);
  t.Field("YawSensitivity", &C::YawSensitivity);
  // Only x, the pitch, survives Init; y is replaced by the object's own yaw.
  t.Field("initialRotation", &C::initialRotation);
  t.Field("maxTranslationSpeed", &C::maxTranslationSpeed);
  t.Method("ResetCamera", &C::ResetCamera);
}

// Has no pitch or sensitivity entries, and its start yaw is called initialRotationY, so data
// written for the isometric camera's initialRotation does not match it.
void DescribeCameraTopDownOrtho(engine::TypeBuilder<CameraTopDownOrtho>& t) {
  using C = CameraTopDownOrtho;
  t.Base<CameraOrthoBase>();
  t.Field("initialRotationY", &C::initialRotationY);
  t.Field("topDownRotation", &C::topDownRotation);
  t.Method("ResetCamera", &C::ResetCamera);
}

// The tween sequence is a runtime handle, not data.
void DescribeCameraController(engine::TypeBuilder<CameraController>& t) {
  using C = CameraController;
  t.Base<engine::Behaviour>();
  t.Field("SCcamera", &C::SCcamera);
  t.Field("cameraRange", &C::cameraRange);
  // Defaults to None, which pans nothing; drags move the object only once this is Move.
  t.Field("fingerType", &C::fingerType);
  t.Field("fingersType", &C::fingersType);
  t.Field("AllowSetSize", &C::AllowSetSize);
  // Start sets this to true, so a false given before then does not keep the controller stopped.
  t.Field("isRunning", &C::isRunning);
  t.Field("isClick", &C::isClick);
  // Reset to kNoPosition by any running frame without a one-finger drag, so a stored value does
  // not outlast the first of these.
  t.Field("oldPos", &C::oldPos);
  t.Field("Moverange", &C::Moverange);
}

}  // namespace

// Registers each enum before the component that declares a field of it, and each base before the
// classes derived from it; a new type should be placed in the same way.
void RegisterCameraKitTypes(engine::TypeRegistry& registry) {
  using InputMap = CameraBase::InputMap;
  // The value names are listed by hand, here and in the enums below, so a new enumerator needs its
  // own entry.
  registry.Enum<InputMap>("Camkit.Cameras.CameraBase.InputMap", {{"Translate", InputMap::Translate},
                                                                 {"Rotate", InputMap::Rotate},
                                                                 {"None", InputMap::None}});
  registry.Enum<CameraBoundaries::Type>("Camkit.Cameras.CameraBoundaries.Type",
                                        {{"Rectangle", CameraBoundaries::Type::Rectangle},
                                         {"Circle", CameraBoundaries::Type::Circle}});
  registry.Enum<CameraBoundaries::Mode>("Camkit.Cameras.CameraBoundaries.Mode",
                                        {{"CameraCenter", CameraBoundaries::Mode::CameraCenter},
                                         {"CameraEdges", CameraBoundaries::Mode::CameraEdges}});
  using Action = CameraEvents::Action;
  registry.Enum<Action>("Camkit.Events.CameraEvents.Action",
                        {{"SwitchPerspective", Action::SwitchPerspective},
                         {"DisableCameraMoves", Action::DisableCameraMoves},
                         {"Help", Action::Help},
                         {"ResetCameraPositionRotation", Action::ResetCameraPositionRotation},
                         {"ForcePerspectiveMode", Action::ForcePerspectiveMode}});

  registry.Component<CameraBase>("Camkit.Cameras.CameraBase", &DescribeCameraBase);
  registry.Component<CameraPerspBase>("Camkit.Cameras.CameraPerspBase", &DescribeCameraPerspBase);
  registry.Component<CameraPerspective>("Camkit.Cameras.CameraPerspective", &DescribeCameraPerspective);
  registry.Component<CameraBoundaries>("Camkit.Cameras.CameraBoundaries", &DescribeCameraBoundaries);
  registry.Enum<TerrainModule::Mode>("Camkit.Cameras.TerrainModule.Mode",
                                     {{"CameraCenter", TerrainModule::Mode::CameraCenter},
                                      {"FingersCenter", TerrainModule::Mode::FingersCenter}});
  // This enum, the next two and CameraController are declared outside any namespace, so their
  // names carry no prefix.
  registry.Enum<OneFingerType>("OneFingerType", {{"None", OneFingerType::None},
                                                 {"Move", OneFingerType::Move},
                                                 {"Rotate", OneFingerType::Rotate}});
  registry.Enum<FingersType>("FingersType", {{"None", FingersType::None},
                                             {"Move", FingersType::Move},
                                             {"Rotate", FingersType::Rotate},
                                             {"MoveAndRotate", FingersType::MoveAndRotate}});
  registry.Enum<TouchType>("TouchType",
                           {{"None", TouchType::None}, {"One", TouchType::One}, {"Fingers", TouchType::Fingers}});
  registry.Component<CameraModeSwitcher>("Camkit.Cameras.CameraModeSwitcher", &DescribeCameraModeSwitcher);
  registry.Component<CameraFree>("Camkit.Cameras.CameraFree", &DescribeCameraFree);
  registry.Component<TerrainModule>("Camkit.Cameras.TerrainModule", &DescribeTerrainModule);
  registry.Component<CameraOrthoBase>("Camkit.Cameras.CameraOrthoBase", &DescribeCameraOrthoBase);
  registry.Component<CameraIsometricOrtho>("Camkit.Cameras.CameraIsometricOrtho", &DescribeCameraIsometricOrtho);
  registry.Component<CameraTopDownOrtho>("Camkit.Cameras.CameraTopDownOrtho", &DescribeCameraTopDownOrtho);
  registry.Component<CameraController>("CameraController", &DescribeCameraController);
  // Only the base is described: the cameras read the input values as statics, such as
  // Inputs::pinchRatio, so those are not per-object data.
  registry.Component<Inputs>("Camkit.Designer.Inputs",
                             [](engine::TypeBuilder<Inputs>& t) { t.Base<engine::Behaviour>(); });
  registry.Component<ActionButton>("Camkit.Designer.UI.ActionButton", [](engine::TypeBuilder<ActionButton>& t) {
    t.Base<engine::Behaviour>();
    t.Field("action", &ActionButton::action);
    t.Field("btn", &ActionButton::btn);
    // Registers the click handler by name beside the two fields.
    t.Method("OnButtonClicked", &ActionButton::OnButtonClicked);
  });
  // Comes last, when all the camera types above are already registered.
  RegisterCameraDemoTypes(registry);
}
