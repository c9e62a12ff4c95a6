/*
 * Turns game events into requests to the audio manager, which is looked up anew for each cue.
 * Simple cues pass through Play, while the scene cues first stop channels and then start music.
 * PlayIslandHitBattleBg and PlayBattleOver also leave an action for later, which compares the
 * remembered clip name with the current one before it starts music. inMain additionally tells the
 * battle-over action that the lobby has been entered. Update is separate and handles the button
 * click sound.
 */
#include "game/presentation/audio/MusicListener.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Lifecycle.h"
#include "engine/input/Input.h"
#include "engine/input/TouchPhase.h"
#include "engine/platform/Device.h"
#include "engine/tween/TweenApi.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/presentation/audio/MusicMannager.h"
#include "game/presentation/ui/AnimatedButton.h"
#include "game/shell/GameClient.h"
#include "game/storage/UserComponent.h"

bool MusicListener::inMain = false;

namespace {

// inMain is static and outlives any one component, so an engine reset has to clear it. The
// constant exists for the registration its initialiser performs.
const bool kResetHooked = engine::Lifecycle::OnReset([] { MusicListener::inMain = false; });

MusicMannager* Manager() {
  return MusicMannager::Instance().Get();
}

void Play(AudioType type) {
  if (MusicMannager* m = Manager()) m->PlaySound(type);
}

bool PressedThisFrame() {
  for (int button = 0; button < 3; ++button) {
    if (engine::Input::ButtonDown(button)) return true;
  }
  const int touches = engine::Input::TouchCount();
  // Of several touches, only the last in the list is examined.
  return touches > 0 && engine::Input::GetTouch(touches - 1).phase == engine::TouchPhase::Began;
}

}  // namespace

std::string MusicListener::MusicClipName(const MusicMannager& manager) {
  const engine::AudioSource* music = manager.GetNowType().Get();
  const engine::AudioClip* clip = music ? music->Clip().Get() : nullptr;
  return clip ? clip->Name() : std::string(kNoClip);
}

void MusicListener::PlayBtnClick() {
  Play(AudioType::ShortMusic_click1);
}
void MusicListener::PlayChessPutUp() {
  Play(AudioType::ShortMusic_ChessPutUp);
}
void MusicListener::PlayChessPutDown() {
  Play(AudioType::ShortMusic_ChestMove);
}
void MusicListener::PlayChessUpGrag01() {
  Play(AudioType::ShortMusic_ChessLevelUp1);
}
void MusicListener::PlayChessUpGrag02() {
  Play(AudioType::ShortMusic_ChessLevelUp2);
}
void MusicListener::PlayGetDrawCard() {
  Play(AudioType::ShortMusic_GetCard);
}
void MusicListener::PlayDrawCardMove() {
  Play(AudioType::ShortMusic_DrawCardMove);
}
void MusicListener::PlayDrawCardFly() {}
void MusicListener::PlayDrawCardDown() {
  Play(AudioType::ShortMusic_FlopCard);
}

void MusicListener::PlayGetCoin() {
  MusicMannager* m = Manager();
  if (!m) return;
  // The limit itself still passes: with five coin sounds playing a sixth starts, and with six the
  // request is dropped.
  if (m->GetAudioSoundsNum(AudioType::ShortMusic_GetCoin) <= kMaxOverlappingCoins) {
    m->PlaySound(AudioType::ShortMusic_GetCoin);
  }
}

void MusicListener::PlayUnitDie(bool issoldiers) {
  if (!issoldiers) Play(AudioType::ShortMusic_BuildingBroken);
}

void MusicListener::MainINBattle() {
  MusicMannager* m = Manager();
  if (!m) return;
  m->StopAllSound();
  m->StopMusic();
  m->PlaySound(AudioType::ShortMusic_DrawCardShow);
}

void MusicListener::PlayMainSceneBackGround() {
  // Set before the manager check, so a battle-over action still waiting sees the lobby in any
  // case.
  inMain = true;
  MusicMannager* m = Manager();
  if (!m) return;
  m->StopAllSound();
  m->StopMusic_Copy();
  // Without refresh, home music already set on the channel is not restarted; that is why only the
  // copy channel is stopped above.
  m->PlayMusic(AudioType::Music_Home_Background, false);
}

void MusicListener::PlayIslandHitBattleBg() {
  MusicMannager* m = Manager();
  if (!m) return;
  // Starting and at once stopping leaves the battle clip on the channel without sound. Its name,
  // read next, is the mark by which the later action recognises that no other music has taken
  // over.
  m->PlayMusic(AudioType::Music_Battle_Background, true);
  m->StopMusic();
  std::string battleMusic = MusicClipName(*m);
  // The wait is the clip length minus 0.2, so a hit sound of 1.5 s starts the music after 1.3 s.
  m->PlaySound(
      AudioType::ShortMusic_IslandHit,
      [battleMusic] {
        // Fetched again instead of captured, as the manager may be gone by the time the action
        // runs.
        MusicMannager* now = Manager();
        if (!now || MusicClipName(*now) != battleMusic) return;
        now->PlayMusic(AudioType::Music_Battle_Background, true);
        now->PlayMusic_Copy(AudioType::Music_Battle_Background_Attack, true);
      },
      -0.2f);
  const UserComponent* user = GameClient::User().Get();
  if (user && user->AccountInfo && user->VibrationSwitch()) {
    engine::tween::CallAfter(
        kIslandHitVibrationDelay, [] { engine::platform::Device::Vibrate(); }, engine::TimeBase::Unscaled);
  }
}

void MusicListener::PlayBattleOver(bool iswin) {
  // Cleared here so that a true value in the delayed action means the lobby was entered since.
  inMain = false;
  MusicMannager* m = Manager();
  if (!m) return;
  m->StopMusic();
  m->StopMusic_Copy();
  // Stopping does not take the clip off the channel, so this still names the last track. The
  // jingles play on sound channels and leave the name alone.
  std::string before = MusicClipName(*m);
  if (iswin) m->PlaySound(AudioType::ShortMusic_Cheer);
  m->PlaySound(
      iswin ? AudioType::Music_Game_Win : AudioType::Music_Game_Lose,
      [before] {
        MusicMannager* now = Manager();
        if (!now || MusicClipName(*now) != before || inMain) return;
        now->PlayMusic(AudioType::Music_HomeLandBg, true);
      },
      1.0f);
}

void MusicListener::ChangeBackGroundVolum(float value) {
  MusicMannager* m = Manager();
  if (!m) return;
  // Only exactly -1 selects the stored setting.
  if (value == -1.0f) {
    m->SetMusicVolume();
  } else {
    m->SetMusicVolumeByhand(value);
  }
}

void MusicListener::Update() {
  (void)kResetHooked;
  if (!PressedThisFrame()) return;
  engine::ui::EventSystem* events = engine::ui::EventSystem::Current().Get();
  if (!events) return;
  // With no touch the press came from a mouse button, for which -1 is passed.
  const int pointer = engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).id : -1;
  if (!events->IsPointerOverUI(pointer)) return;
  const engine::SceneObject* selected = events->Selected().Get();
  if (!selected) return;
  if (selected->GetComponent<engine::ui::Button>() || selected->GetComponent<AnimatedButton>()) PlayBtnClick();
}

void MusicListener::Describe(engine::TypeBuilder<MusicListener>& t) {
  t.Base<engine::Behaviour>();
}
