#pragma once
// Typed loading of assets by address from the asset bundles. Every load is synchronous and gives
// none when the asset is missing. Addresses are asset keys only, never file paths.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"

namespace Com::Qarn::Dialogs {
template <class T>
class Dialog;
}

class AssetUtils {
 public:
  // The asset at `name` as a T; unset when missing or of another kind, or with no engine running
  // (logged once).
  template <class T>
  static engine::Ref<T> XLoad(std::string_view name) {
    engine::AssetStore* store = RunningStore("AssetUtils::XLoad", name);
    return store ? store->Load<T>(name) : engine::Ref<T>();
  }

  // Logs (information) and gives none when missing.
  static engine::Ref<engine::Sprite> LoadSprite(std::string_view str);
  // The card icon "res_icon_{unitId}0130".
  static engine::Ref<engine::Sprite> LoadUnitSprite(int unitId);
  static engine::Ref<engine::AudioClip> LoadAudioClip(std::string_view str);
  // Silent when missing.
  static engine::Ref<engine::AudioClip> XLoadAudioClip(std::string_view address);
  // The text asset's text; logs (information) and gives none when there is none.
  static std::optional<std::string> XLoadTextAsset(std::string_view address);
  // A new instance of the object template, without parent; silent when missing.
  static engine::Ref<engine::SceneObject> XLoadSceneObject(std::string_view address);
  // The dialog of a new instance of the template; silent when missing. An instance without a
  // dialog is destroyed again.
  static engine::Ref<Com::Qarn::Dialogs::Dialog<void>> XLoadUDialog(std::string_view address);
  static engine::Ref<engine::Material> XLoadMaterial(std::string_view address);

  // The unit model "Unit_{key}" (key = unitBaseID * 100 + lv), instance named address +
  // "_OutSide": the instance itself for T = SceneObject, else its T component.
  template <class T>
  static engine::Ref<T> LoadUnit(int unitBaseID, int lv) {
    return LoadModel<T>(UnitAddress(unitBaseID, lv));
  }
  // The skin model "BattleUnitSkin_{unitID}_{skinId}", as LoadUnit.
  template <class T>
  static engine::Ref<T> LoadUnitModelSync(int unitID, int skinId) {
    return LoadModel<T>(UnitSkinAddress(unitID, skinId));
  }
  // Completes at once with none.
  template <class T>
  static engine::Task<engine::Ref<T>> LoadUnitModel(int unitID, int skinId) {
    (void)unitID;
    (void)skinId;
    co_return engine::Ref<T>();
  }

  static std::string UnitAddress(int unitBaseID, int lv);
  static std::string UnitSkinAddress(int unitID, int skinId);
  static std::string UnitSpriteAddress(int unitId);

 private:
  // The running engine's asset store; none (the load `call` of `address` refused, logged once)
  // while no engine runs.
  static engine::AssetStore* RunningStore(std::string_view call, std::string_view address);

  // A new named instance of the model template; logs and gives none when missing.
  static engine::Ref<engine::SceneObject> InstantiateModel(const std::string& address);

  template <class T>
  static engine::Ref<T> LoadModel(const std::string& address) {
    engine::Ref<engine::SceneObject> instance = InstantiateModel(address);
    if (!instance) return {};
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
      return instance;
    } else {
      engine::Ref<T> component = instance->GetComponent<T>();
      if (!component) engine::Destroy(*instance);  // nothing of it reaches the caller
      return component;
    }
  }
};
