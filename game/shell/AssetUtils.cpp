/*
 * Turns asset addresses into loaded assets or new scene instances, and unit and skin numbers into
 * those addresses. The typed loads run through the XLoad template and text loads call the store
 * directly, but both get the store from RunningStore, so without an engine they give none instead
 * of failing. Models and dialogs are built on XLoadSceneObject, which instantiates a loaded
 * prefab.
 */
#include "game/shell/AssetUtils.h"

#include <cstdint>

#include "engine/assets/AssetStore.h"
#include "engine/core/NoEngine.h"
#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "game/shell/Dialog.h"

namespace {

void LogMissingSprite(std::string_view address) {
  engine::Debug::Log(" 加载icon精灵图为空，请检查文件路径:" + std::string(address));
}

}  // namespace

engine::Ref<engine::Sprite> AssetUtils::LoadSprite(std::string_view str) {
  engine::Ref<engine::Sprite> sprite = XLoad<engine::Sprite>(str);
  if (!sprite) LogMissingSprite(str);
  return sprite;
}

engine::Ref<engine::Sprite> AssetUtils::LoadUnitSprite(int unitId) { return LoadSprite(UnitSpriteAddress(unitId)); }

engine::Ref<engine::AudioClip> AssetUtils::LoadAudioClip(std::string_view str) {
  engine::Ref<engine::AudioClip> clip = XLoad<engine::AudioClip>(str);
  if (!clip) engine::Debug::Log(" 加载音频资源为空，请检查文件路径:" + std::string(str));
  return clip;
}

engine::Ref<engine::AudioClip> AssetUtils::XLoadAudioClip(std::string_view address) {
  return XLoad<engine::AudioClip>(address);
}

engine::AssetStore* AssetUtils::RunningStore(std::string_view call, std::string_view address) {
  engine::AssetStore* store = engine::AssetStore::Current();
  if (!store) {
    // The refusal names the call and its address, as in AssetUtils::XLoadTextAsset("notes"), so
    // the log shows which load was asked for.
    engine::RefuseWithoutEngine("assets", std::string(call) + "(\"" + std::string(address) + "\")",
                                "no asset is loaded");
  }
  return store;
}

std::optional<std::string> AssetUtils::XLoadTextAsset(std::string_view address) {
  std::optional<std::string> text;
  if (engine::AssetStore* store = RunningStore("AssetUtils::XLoadTextAsset", address)) text = store->LoadText(address);
  // The test is for presence, so an asset with empty text counts as found and is not logged.
  // Without an engine this line is logged on each call, besides the refusal from RunningStore.
  if (!text) engine::Debug::Log(" 要加载的Text资源 不存在， please 检查路径 " + std::string(address) + " 是否正确");
  return text;
}

engine::Ref<engine::SceneObject> AssetUtils::XLoadSceneObject(std::string_view address) {
  engine::Ref<engine::Prefab> prefab = XLoad<engine::Prefab>(address);
  if (!prefab) return {};
  return engine::Instantiate(*prefab);
}

engine::Ref<Com::Qarn::Dialogs::Dialog<void>> AssetUtils::XLoadUDialog(std::string_view address) {
  engine::Ref<engine::SceneObject> instance = XLoadSceneObject(address);
  if (!instance) return {};
  engine::Ref<Com::Qarn::Dialogs::Dialog<void>> dialog = instance->GetComponent<Com::Qarn::Dialogs::Dialog<void>>();
  // The caller receives only the dialog reference, so an instance without one would stay behind
  // with nobody able to reach it.
  if (!dialog) engine::Destroy(*instance);
  return dialog;
}

engine::Ref<engine::Material> AssetUtils::XLoadMaterial(std::string_view address) {
  return XLoad<engine::Material>(address);
}

// The level takes the last two digits: base 1203 at level 5 gives 120305 and "Unit_120305". Levels
// 0 to 99 keep the keys of different bases apart; base 12 at level 100 and base 13 at level 0 both
// give 1300.
std::string AssetUtils::UnitAddress(int unitBaseID, int lv) {
  // Worked out in 64 bits: a key beyond int still names its own address.
  const std::int64_t key = static_cast<std::int64_t>(unitBaseID) * 100 + lv;
  return engine::Format("Unit_{0}", key);
}

std::string AssetUtils::UnitSkinAddress(int unitID, int skinId) {
  return engine::Format("BattleUnitSkin_{0}_{1}", unitID, skinId);
}

// The suffix is joined as text, not added as a number: unit 12 gives "res_icon_120130".
std::string AssetUtils::UnitSpriteAddress(int unitId) { return engine::Format("res_icon_{0}0130", unitId); }

engine::Ref<engine::SceneObject> AssetUtils::InstantiateModel(const std::string& address) {
  engine::Ref<engine::SceneObject> instance = XLoadSceneObject(address);
  if (!instance) {
    engine::Debug::Log(" 要加载的资源 不存在， please 检查路径 " + address + " 是否正确");
    return {};
  }
  instance->SetName(address + "_OutSide");
  return instance;
}
