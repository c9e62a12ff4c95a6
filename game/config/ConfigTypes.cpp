/*
 * Tells the type registry how settings data maps to C++ objects: which names stand for which
 * enumerators, and which field name leads to which member. C++ does not list members at run time,
 * so each name is written out by hand beside its member pointer. Enumerations and value records
 * are entered first, then the settings classes. The registration belongs before the first settings
 * object is requested, because the assets bind through these descriptions.
 */
#include "game/config/ConfigTypes.h"

#include "game/config/AnimationCurve.h"
#include "game/config/BattleSceneCameraInfo.h"
#include "game/config/CameraConfig.h"
#include "game/config/CurveConfig.h"
#include "game/config/EmGMServerType.h"
#include "game/config/EmLanguageType.h"
#include "game/config/GameConfig.h"
#include "game/config/Keyframe.h"
#include "game/config/PlayerConfig.h"
#include "game/config/UserDefaultConfig.h"

void RegisterConfigTypes(engine::TypeRegistry& registry) {
  // These pairs are the only enumerator names entered here; a new enumerator needs its own pair,
  // or the registry gets no name for it.
  registry.Enum<EmGMServerType>("EmGMServerType", {{"LOCAL", EmGMServerType::LOCAL},
                                                   {"GM_Morvik", EmGMServerType::GM_Morvik},
                                                   {"GM_Tasslo", EmGMServerType::GM_Tasslo},
                                                   {"GM_Quennet", EmGMServerType::GM_Quennet}});
  registry.Enum<EmLanguageType>("EmLanguageType", {{"En", EmLanguageType::En}, {"Cn", EmLanguageType::Cn}});

  // The generic lambda receives the description object and adds one field per call. The member
  // pointer carries the field's type, so no type is named.
  registry.Struct<BattleSceneCameraInfo>("BattleSceneCameraInfo", [](auto& t) {
    t.Field("IslandSize", &BattleSceneCameraInfo::IslandSize);
    t.Field("Position", &BattleSceneCameraInfo::Position);
    t.Field("EulerAngles", &BattleSceneCameraInfo::EulerAngles);
    t.Field("Distance", &BattleSceneCameraInfo::Distance);
    t.Field("Offset", &BattleSceneCameraInfo::Offset);
    t.Field("Fov", &BattleSceneCameraInfo::Fov);
  });
  registry.Struct<Keyframe>("Keyframe", [](auto& t) {
    t.Field("time", &Keyframe::time);
    t.Field("value", &Keyframe::value);
    t.Field("inTangent", &Keyframe::inTangent);
    t.Field("outTangent", &Keyframe::outTangent);
  });
  registry.Struct<AnimationCurve>("AnimationCurve", [](auto& t) { t.Field("keys", &AnimationCurve::keys); });

  // The strings repeat the member spelling exactly, including the mix of LineUp and Lineup;
  // LineupPosList and LineupPosList1 are two separate fields.
  registry.Struct<CameraConfig>("CameraConfig", [](auto& t) {
    t.Field("DefaultCameraInfo", &CameraConfig::DefaultCameraInfo);
    t.Field("BattleCameraInfo", &CameraConfig::BattleCameraInfo);
    t.Field("LineUpCameraInfo", &CameraConfig::LineUpCameraInfo);
    t.Field("LobbyPosList", &CameraConfig::LobbyPosList);
    t.Field("BattlePosList", &CameraConfig::BattlePosList);
    t.Field("LineupPosList", &CameraConfig::LineupPosList);
    t.Field("LineupPosList1", &CameraConfig::LineupPosList1);
    t.Field("RelativePosition", &CameraConfig::RelativePosition);
    t.Field("FleetPreviewDuration", &CameraConfig::FleetPreviewDuration);
    t.Field("TransitionDuration", &CameraConfig::TransitionDuration);
  });
  // A member added to GameConfig without a line here stays unknown to this description, and
  // nothing reports that at compile time.
  registry.Struct<GameConfig>("GameConfig", [](auto& t) {
    t.Field("isDebugUser", &GameConfig::isDebugUser);
    t.Field("BattleOverShowVictoryDuration", &GameConfig::BattleOverShowVictoryDuration);
    t.Field("UIMainBtnAniDuration", &GameConfig::UIMainBtnAniDuration);
    t.Field("TerrainGridList", &GameConfig::TerrainGridList);
    t.Field("TerrainDecorationList", &GameConfig::TerrainDecorationList);
    t.Field("startLineUP", &GameConfig::startLineUP);
    t.Field("Url_Privacy", &GameConfig::Url_Privacy);
    t.Field("Url_Service", &GameConfig::Url_Service);
    t.Field("GMServerIP", &GameConfig::GMServerIP);
    t.Field("GM_Local", &GameConfig::GM_Local);
    t.Field("IP_Morvik", &GameConfig::IP_Morvik);
    t.Field("IP_Tasslo", &GameConfig::IP_Tasslo);
    t.Field("IP_Quennet", &GameConfig::IP_Quennet);
    t.Field("GM_Http_Url", &GameConfig::GM_Http_Url);
    t.Field("UserId", &GameConfig::UserId);
    t.Field("TempLateUserIds", &GameConfig::TempLateUserIds);
  });
  registry.Struct<PlayerConfig>("PlayerConfig", [](auto& t) {
    t.Field("MoveDelta", &PlayerConfig::MoveDelta);
    t.Field("JumpHeight", &PlayerConfig::JumpHeight);
    t.Field("HexGridRow", &PlayerConfig::HexGridRow);
    t.Field("HexGridCol", &PlayerConfig::HexGridCol);
  });
  // UserID here and UserId in GameConfig are different fields with different spelling; each is
  // registered under its own struct.
  registry.Struct<UserDefaultConfig>("UserDefaultConfig", [](auto& t) {
    t.Field("level", &UserDefaultConfig::level);
    t.Field("mapId", &UserDefaultConfig::mapId);
    t.Field("expLevel", &UserDefaultConfig::expLevel);
    t.Field("DefaultGoods", &UserDefaultConfig::DefaultGoods);
    t.Field("UserName", &UserDefaultConfig::UserName);
    t.Field("UserID", &UserDefaultConfig::UserID);
    t.Field("Exp", &UserDefaultConfig::Exp);
    t.Field("SoundVolume", &UserDefaultConfig::SoundVolume);
    t.Field("Vibration", &UserDefaultConfig::Vibration);
    t.Field("LanguageType", &UserDefaultConfig::LanguageType);
  });
  // The registered name equals the class name. ConfigBase expects the same of TypeName, which it
  // appends to "Settings/" to form the asset path.
  registry.Struct<CurveConfig>("CurveConfig",
                               [](auto& t) { t.Field("BoxingSkillCurve", &CurveConfig::BoxingSkillCurve); });
}
