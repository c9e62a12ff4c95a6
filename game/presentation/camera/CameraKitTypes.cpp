#include "game/presentation/camera/CameraKitTypes.h"

#include "game/presentation/camera/ActionButton.h"
#include "game/presentation/camera/CameraBase.h"
#include "game/presentation/camera/CameraBoundaries.h"
#include "game/presentation/camera/CameraEvents.h"
#include "game/presentation/camera/CameraModeSwitcher.h"
#include "game/presentation/camera/CameraPerspBase.h"
#include "game/presentation/camera/CameraPerspective.h"
#include "game/presentation/camera/Inputs.h"

namespace {

using Camkit::Cameras::CameraBase;
using Camkit::Cameras::CameraBoundaries;
using Camkit::Cameras::CameraModeSwitcher;
using Camkit::Cameras::CameraPerspBase;
using Camkit::Cameras::CameraPerspective;
using Camkit::Designer::Inputs;
using Camkit::Designer::UI::ActionButton;
using Camkit::Events::CameraEvents;

void DescribeCameraBase(engine::TypeBuilder<CameraBase>& t) {
  using C = CameraBase;
  t.Base<engine::Behaviour>();
  t.Field("defaultMode", &C::defaultMode);
  t.Field("standalone", &C::standalone);
  t.Field("HeightScreenDepth", &C::HeightScreenDepth);
  t.Field("cam", &C::cam);
  t.Field("camBounds", &C::camBounds);
  t.Field("initDataSaved", &C::initDataSaved);
  t.Field("initOffset", &C::initOffset);
  t.Field("initRotation", &C::initRotation);
  t.Field("finalOffset", &C::finalOffset);
  t.Field("finalPosition", &C::finalPosition);
  t.Field("finalRotation", &C::finalRotation);
  t.Field("finalDistance", &C::finalDistance);
  t.Field("lastTargetPosition", &C::lastTargetPosition);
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
  t.Field("groundHeight", &C::groundHeight);
  t.Field("lastDisableTranslation", &C::lastDisableTranslation);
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

void DescribeCameraPerspBase(engine::TypeBuilder<CameraPerspBase>& t) {
  using C = CameraPerspBase;
  t.Base<CameraBase>();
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
  t.Field("maxTranslationSpeed", &C::maxTranslationSpeed);
  t.Field("translating", &C::translating);
  t.Method("ResetCamera", &C::ResetCamera);
  t.Method("AnimationReset", static_cast<void (C::*)()>(&C::AnimationReset));
  t.Method("ResetCameraWithAnimation", &C::ResetCameraWithAnimation);
  t.Method("StopFocus", &C::StopFocus);
  t.Method("TryPlayReboundAnimation", &C::TryPlayReboundAnimation);
}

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

}  // namespace

void RegisterCameraKitTypes(engine::TypeRegistry& registry) {
  using InputMap = CameraBase::InputMap;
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
  registry.Component<CameraModeSwitcher>("Camkit.Cameras.CameraModeSwitcher",
                                         [](engine::TypeBuilder<CameraModeSwitcher>& t) { t.Base<engine::Behaviour>(); });
  registry.Component<Inputs>("Camkit.Designer.Inputs",
                             [](engine::TypeBuilder<Inputs>& t) { t.Base<engine::Behaviour>(); });
  registry.Component<ActionButton>("Camkit.Designer.UI.ActionButton", [](engine::TypeBuilder<ActionButton>& t) {
    t.Base<engine::Behaviour>();
    t.Field("action", &ActionButton::action);
    t.Field("btn", &ActionButton::btn);
    t.Method("OnButtonClicked", &ActionButton::OnButtonClicked);
  });
}
