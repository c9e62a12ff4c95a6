#pragma once
// The sound cues: which sound or music plays on which game event, each a fixed request to the
// audio manager (nothing happens without one). The component itself plays the click sound when
// a press this frame lands on UI while a button is selected.

#include <string>
#include <string_view>

#include "engine/core/TypeBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/RoutineHost.h"  // completes Behaviour for derived constructors

class MusicMannager;

class MusicListener : public engine::Behaviour {
 public:
  // The name remembered for a music channel without a clip.
  static constexpr std::string_view kNoClip = "no clip";
  // Seconds of real time between the island hit and the vibration.
  static constexpr float kIslandHitVibrationDelay = 0.2f;
  // More coin sounds than this playing keep a new one silent.
  static constexpr int kMaxOverlappingCoins = 5;

  // Set by the lobby music, cleared when a battle is over.
  static bool inMain;

  static void PlayBtnClick();
  static void PlayChessPutUp();
  static void PlayChessPutDown();
  static void PlayChessUpGrag01();
  static void PlayChessUpGrag02();
  static void PlayGetDrawCard();
  static void PlayDrawCardMove();
  // Plays nothing.
  static void PlayDrawCardFly();
  static void PlayDrawCardDown();
  static void PlayGetCoin();
  // The building-broken sound, for a building only (issoldiers false).
  static void PlayUnitDie(bool issoldiers);
  // Stops the sounds and the music, then the battle-title sound.
  static void MainINBattle();
  static void PlayMainSceneBackGround();
  // The battle music is put on silently; 0.2 s before the hit sound ends the battle music and its
  // attack track start together, unless the music changed meanwhile. Vibrates 0.2 s of real time
  // later when the profile's switch is on.
  static void PlayIslandHitBattleBg();
  // Cheer (victory) and the result jingle; one second after the jingle, the home-land music,
  // unless the lobby was entered or the music changed meanwhile.
  static void PlayBattleOver(bool iswin);
  // -1 restores the stored music volume on both music channels; any other value is applied to
  // both as it is and not stored.
  static void ChangeBackGroundVolum(float value);

  // The music channel's clip name, kNoClip without one.
  static std::string MusicClipName(const MusicMannager& manager);

  static void Describe(engine::TypeBuilder<MusicListener>& t);

 protected:
  // The click check (after this frame's UI events, so a pressed button is already selected).
  void Update() override;
};
