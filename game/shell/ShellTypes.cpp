/*
 * Describes the shell's components and enums to the engine's type registry, giving each a name, a
 * base and its registered fields. Types that need only a base go through FrameworkPart, some list
 * their fields inline, and Dialog and MonoReferenceObject supply their own Describe functions. The
 * names are plain strings, separate from the C++ identifiers, so renaming a class or member in
 * code leaves its registered name as it was until the string is changed too.
 */
#include "game/shell/ShellTypes.h"

#include "engine/framework/FrameworkComponent.h"
#include "game/shell/BIComponent.h"
#include "game/shell/BattleComponent.h"
#include "game/shell/CameraComponent.h"
#include "game/shell/Dialog.h"
#include "game/shell/DialogShowOption.h"
#include "game/shell/EventComponent.h"
#include "game/shell/GameClient.h"
#include "game/shell/GameEngineLoaderStartup.h"
#include "game/shell/LevelComponent.h"
#include "game/shell/MonoReferenceObject.h"
#include "game/shell/SceneComponent.h"
#include "game/shell/SoundComponent.h"
#include "game/shell/UILoginLoading.h"
#include "game/shell/UIRoot.h"

namespace {

// For components that derive from FrameworkComponent and register no fields. One that gains a
// field to register needs its own description, as CameraComponent has.
template <class T>
void FrameworkPart(engine::TypeRegistry& registry, const char* name) {
  registry.Component<T>(name, [](engine::TypeBuilder<T>& t) { t.template Base<engine::FrameworkComponent>(); });
}

}  // namespace

void RegisterShellTypes(engine::TypeRegistry& registry) {
  using Com::Qarn::Dialogs::DialogShowOption;
  // Each value is paired with its name by hand, so a new enumerator is unknown to the registry
  // until it is added here.
  registry.Enum<DialogShowOption>("DialogShowOption", {{"kStack", DialogShowOption::kStack},
                                                       {"kReplaceCurrent", DialogShowOption::kReplaceCurrent},
                                                       {"kToast", DialogShowOption::kToast},
                                                       {"ignoreQueue", DialogShowOption::ignoreQueue}});
  // Dialog is a template; the default instantiation is the one registered, under the bare name
  // without arguments.
  registry.Component<Com::Qarn::Dialogs::Dialog<>>("Dialog", &Com::Qarn::Dialogs::Dialog<>::Describe);
  registry.Component<MonoReferenceObject>("MonoReferenceObject", &MonoReferenceObject::Describe);

  registry.Component<UILoginLoading>("UILoginLoading", [](engine::TypeBuilder<UILoginLoading>& t) {
    t.Base<engine::Behaviour>();
    // The member pointer gives the registry both the field's type and its place in the object,
    // which is how ForEachField can hand out a field's address for a given owner.
    t.Field("mSlider", &UILoginLoading::mSlider);
  });
  registry.Component<GameClient>("GameClient", [](engine::TypeBuilder<GameClient>& t) {
    // The base is declared explicitly because the registry cannot learn it from the C++ class;
    // walks such as ReflectionHelper::GetHeightestParentTypeByType follow this link.
    t.Base<engine::Behaviour>();
    t.Field("LoginLoadingUI", &GameClient::LoginLoadingUI);
  });
  registry.Enum<engine::AssetVerifyMode>(
      "AssetVerifyMode", {{"Size", engine::AssetVerifyMode::Size}, {"Hash", engine::AssetVerifyMode::Hash}});
  registry.Component<GameEngineLoaderStartup>("GameEngineLoaderStartup",
                                              [](engine::TypeBuilder<GameEngineLoaderStartup>& t) {
                                                t.Base<engine::Behaviour>();
                                                t.Field("loggable", &GameEngineLoaderStartup::loggable);
                                                t.Field("autoUpdate", &GameEngineLoaderStartup::autoUpdate);
                                                t.Field("verifyMode", &GameEngineLoaderStartup::verifyMode);
                                              });
  registry.Component<CameraComponent>("CameraComponent", [](engine::TypeBuilder<CameraComponent>& t) {
    t.Base<engine::FrameworkComponent>();
    t.Field("cameraPerspective", &CameraComponent::cameraPerspective);
  });
  registry.Component<BattleComponent>("BattleComponent", [](engine::TypeBuilder<BattleComponent>& t) {
    t.Base<engine::FrameworkComponent>();
    // The registered name keeps the leading underscore, so a lookup by name must include it.
    t.Field("_gameEngineLoaderStartup", &BattleComponent::_gameEngineLoaderStartup);
  });
  FrameworkPart<LevelComponent>(registry, "LevelComponent");
  FrameworkPart<SceneComponent>(registry, "SceneComponent");
  FrameworkPart<EventComponent>(registry, "EventComponent");
  FrameworkPart<UIRoot>(registry, "UIRoot");
  FrameworkPart<SoundComponent>(registry, "SoundComponent");
  FrameworkPart<BIComponent>(registry, "BIComponent");
}
