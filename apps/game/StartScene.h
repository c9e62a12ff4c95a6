#pragma once
// The game's two scenes: the start scene, built in code, and the level scene "GameMain", made
// from its template in the asset bundles.
//
// Start scene: one root, kept across scene loads by the client, holding
//   "GameFramework"  GameClient, the framework's base, state-machine and procedure components
//                    (ProcedureLaunch first), UserComponent, LevelComponent, SceneComponent,
//                    EventComponent, CameraComponent, SoundComponent, BIComponent
//     "UIRoot"       UIRoot (the dialogs' parent)
//     "Battle"       BattleComponent
//       "GameEngineLoader" (inactive until the battle component starts it) GameEngineLoaderStartup
//     "TouchCamera"  the main camera, CameraPerspective, CameraBoundaries, Inputs
//     "CameraBoundary" the box the touch camera keeps its ground point in
//     "UICamera"     the camera of the dialogs' canvases
//     "MusicMannager" MusicMannager, MusicListener
//     "EventSystem"  the UI event system

namespace game_app {

inline constexpr const char* kStartSceneName = "Start";
inline constexpr const char* kMainSceneName = "GameMain";
inline constexpr const char* kStartRootName = "GameFramework";

// Registers both scenes with the running engine (start scene index 0, "GameMain" index 1).
void RegisterStartScene();

}  // namespace game_app
