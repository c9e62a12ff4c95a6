/*
 * Runs the title as a chain in which each stage starts the next: Init resets the placement and
 * calls DisplayAnimation, the end of the mask tween calls UpAnimation, and the end of that
 * sequence runs endAction and destroys the object. Callers therefore call Init alone.
 */
#include "game/lobby/PlayStageTitle.h"

#include <utility>

#include "engine/log/Debug.h"
#include "engine/log/Format.h"
#include "engine/platform/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenApi.h"
#include "engine/tween/UiTweens.h"
#include "game/config/GameConfig.h"
#include "game/level/GameLevelModule.h"
#include "game/lobby/LobbyKit.h"
#include "game/presentation/audio/MusicListener.h"

void PlayStageTitle::Init(std::function<void()> _action, std::function<void()> _endAction) {
  action = std::move(_action);
  endAction = std::move(_endAction);
  if (const GameLevelModule* module = GameLevelModule::Running()) {
    LobbyKit::SetParameter(chapterText, "level", engine::Format("{0}", module->currentLevelId()));
  }
  engine::Transform& transform = GetTransform();
  // The reset must precede DisplayAnimation, which measures the rise from the current local y.
  transform.SetLocalPosition(engine::Vector3::Zero());
  transform.SetLocalScale(engine::Vector3::One());
  MusicListener::MainINBattle();
  DisplayAnimation();
}

void PlayStageTitle::DisplayAnimation() {
  engine::Transform& transform = GetTransform();
  engine::ui::RectTransform* maskRect = mask.Get();
  const float w = maskRect ? maskRect->Size().x : 0.0f;
  // A sixth of the screen height: 1920 pixels give a rise of 320 local units.
  const float rise = static_cast<float>(engine::platform::Screen::Height()) / 6.0f;
  engine::tween::MoveLocalY(transform, transform.LocalPosition().y + rise, kRiseSeconds)
      .Ease(engine::tween::Ease::OutQuad);
  // The mask's width drives both sides, so a width of 100 ends as an 800 by 800 square. Without a
  // mask the tween changes nothing, but its completion still leads on to UpAnimation.
  engine::tween::To([w] { return w; },
                    [this](float v) {
                      if (engine::ui::RectTransform* m = mask.Get()) m->SetSizeDelta({v, v});
                    },
                    kMaskGrowth * w, kMaskSeconds)
      .Ease(engine::tween::Ease::OutQuad)
      .LinkTo(*this)
      .OnComplete([this] { UpAnimation(); });
}

void PlayStageTitle::UpAnimation() {
  const GameConfig* config = GameConfig::Instance();
  const float d = config ? config->UIMainBtnAniDuration : GameConfig().UIMainBtnAniDuration;
  engine::Transform& transform = GetTransform();
  // Read when the mask is done, at 0.4 s of the 0.8 s rise. OutQuad has covered about 75% by then,
  // so a rise of 320 gives y near 240 and a flight target near 1640.
  const float y = transform.LocalPosition().y;
  engine::tween::Sequence sequence = engine::tween::NewSequence();
  // The hold also outlasts the remaining 0.4 s of the rise, so two tweens do not drive y together.
  sequence.Interval(kHoldSeconds);
  sequence.Callback([this] {
    if (action) {
      // Called through a copy, so the callback may destroy this title without ending the function
      // that is running.
      const std::function<void()> run = action;
      run();
    }
  });
  sequence.Append(engine::tween::MoveLocalY(transform, y + kFlyUp, d).Ease(engine::tween::Ease::Linear));
  sequence.Join(engine::tween::Scale(transform, kFlyScale, d).Ease(engine::tween::Ease::Linear));
  if (engine::ui::CanvasGroup* group = CanvasGroup.Get()) {
    sequence.Join(engine::tween::Fade(*group, 0.0f, d).Ease(engine::tween::Ease::Linear));
  }
  sequence.LinkTo(*this).OnComplete([this] {
    if (endAction) {
      const std::function<void()> end = endAction;
      end();
    }
    engine::Destroy(GetSceneObject());
  });
}

void PlayStageTitle::Describe(engine::TypeBuilder<PlayStageTitle>& t) {
  t.Base<engine::Behaviour>();
  t.Field("chapterText", &PlayStageTitle::chapterText);
  t.Field("mask", &PlayStageTitle::mask);
  t.Field("CanvasGroup", &PlayStageTitle::CanvasGroup);
}
