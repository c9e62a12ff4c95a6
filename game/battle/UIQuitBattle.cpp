/*
 * Binds the buttons of the quit confirmation while it is open and ends the pause on the way out.
 * All three buttons lead to Close, which calls Resume and unbinds them; OnDestroyed covers a
 * dialog that never got there. listening_ and resumed_ together tell whether a pause still has to
 * be ended.
 */
#include "game/battle/UIQuitBattle.h"

#include "engine/time/Time.h"
#include "game/battle/BattleBus.h"
#include "game/presentation/audio/MusicListener.h"
#include "game/shell/events/StateEventQuitBattle.h"

void UIQuitBattle::Show() {
  Com::Qarn::Dialogs::Dialog<>::Show();
  // Cleared on each show; left true from an earlier round, it would make OnDestroyed skip the
  // resume.
  resumed_ = false;
  Listen(true);
}

void UIQuitBattle::Open() {
  Com::Qarn::Dialogs::Dialog<>::Open();
}

void UIQuitBattle::Close() {
  Com::Qarn::Dialogs::Dialog<>::Close();
  Resume();
  Listen(false);
}

void UIQuitBattle::OnClickPositive() {
  // Goes out before Close, and so before Resume sets the time scale back to 1.
  EasyBattleSystem::detail::Publish(StateEventQuitBattle());
  MusicListener::ChangeBackGroundVolum(-1.0f);
  Close();
}

void UIQuitBattle::OnDestroyed() {
  // listening_ holds from Show to Close, so destroying a dialog that was never shown leaves time
  // and music alone.
  if (!resumed_ && listening_) Resume();
}

void UIQuitBattle::Resume() {
  resumed_ = true;
  MusicListener::ChangeBackGroundVolum(-1.0f);
  engine::Time::SetScale(1.0f);
}

void UIQuitBattle::Listen(bool add) {
  // A repeated Show must not add the handlers twice, or one click would run them twice.
  if (add == listening_) return;
  listening_ = add;
  const engine::Delegate<void()> positive(this, &UIQuitBattle::OnClickPositive);
  const engine::Delegate<void()> close(this, &UIQuitBattle::Close);
  if (add) {
    if (AnimatedButton* b = btnOk.Get()) b->onClick().Add(positive);
    if (AnimatedButton* b = btnNo.Get()) b->onClick().Add(close);
    if (AnimatedButton* b = btnClose.Get()) b->onClick().Add(close);
    return;
  }
  // Every handler of the three buttons goes.
  for (const engine::Ref<AnimatedButton>* button : {&btnOk, &btnNo, &btnClose}) {
    if (AnimatedButton* b = button->Get()) b->onClick().Clear();
  }
}

void UIQuitBattle::Describe(engine::TypeBuilder<UIQuitBattle>& t) {
  t.Base<Com::Qarn::Dialogs::Dialog<>>();
  t.Field("btnOk", &UIQuitBattle::btnOk);
  t.Field("btnNo", &UIQuitBattle::btnNo);
  t.Field("btnClose", &UIQuitBattle::btnClose);
  t.Method("OnClickPositive", &UIQuitBattle::OnClickPositive);
}
