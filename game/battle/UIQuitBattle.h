#pragma once
// The quit confirmation: the game stands still (time scale 0, music silent) while it is open;
// "OK" asks the battle to end, every way out restores time and music.

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/presentation/ui/AnimatedButton.h"
#include "game/shell/Dialog.h"

class UIQuitBattle : public Com::Qarn::Dialogs::Dialog<> {
 public:
  engine::Ref<AnimatedButton> btnOk;
  engine::Ref<AnimatedButton> btnNo;
  engine::Ref<AnimatedButton> btnClose;

  // Base show; "OK" to OnClickPositive, "No" and close to Close.
  void Show() override;
  void Open() override;
  // Base close; music and time scale back; the buttons unbound.
  void Close() override;
  // StateEventQuitBattle, music back, Close.
  void OnClickPositive();

  static void Describe(engine::TypeBuilder<UIQuitBattle>& t);

 protected:
  // A dialog destroyed without closing still gives time and music back.
  void OnDestroyed() override;

 private:
  void Resume();
  void Listen(bool add);

  bool listening_ = false;
  bool resumed_ = false;
};
